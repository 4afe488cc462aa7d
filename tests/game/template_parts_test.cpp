// The Template scene's parts as a scene recipe builds them: the topic toggles as one group sliding
// their panels, the markers hidden when the scene wakes, the drink item's parts and the level
// sheet button.
#include "content/template/template_parts.h"
#include "content/ui/ui_kit.h"
#include "core/GetTypeLevel.h"
#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "game/DrinkItem.h"
#include "game/Movement.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Builds one scene out of the shared part builders and checks the parts through their own
// controls. The scene recipe makes a canvas, gives each part a named slot object and runs the
// builder on that slot. SetUp then starts the scene and runs one frame, so a test meets parts that
// have already woken. The tests set toggles and invoke button events directly, without pointer
// input, and run more frames where the effect takes time to show.
class TemplateParts : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::setSize(540, 960);
    engine::SceneManager::registerScene("TemplatePartsTest", [] {
      engine::GameObject& canvas = content::ui::canvas("Canvas", true);
      engine::ui::element(canvas, "Topics", engine::ui::RectDef::fill({0, 960}));
      content::BuildTopicPanels(*canvas.transform().find("Topics"));
      for (const char* slot : {"Markers", "Drink", "Levels"})
        engine::ui::element(canvas, slot, engine::ui::RectDef::fill());
      content::BuildSelectionMarkers(*canvas.transform().find("Markers"));
      content::BuildDrinkItem(*canvas.transform().find("Drink"));
      content::BuildLevelTypesButton(*canvas.transform().find("Levels"));
      content::BuildMatchWidthCamera(canvas);
    });
    game_.engine.start("TemplatePartsTest");
    game_.frames(1);
  }
  // By name when active, else by path below the canvas.
  engine::GameObject& object(const char* nameOrPath) const {
    engine::GameObject* found = game_.engine.find(nameOrPath);
    if (!found) found = game_.engine.find("Canvas")->transform().find(nameOrPath);
    if (!found) ADD_FAILURE() << nameOrPath;
    return *found;
  }
  template <class T>
  T& component(const char* path) const {
    T* found = object(path).getComponent<T>();
    EXPECT_TRUE(found) << path;
    return *found;
  }

  engine::testing::TempFolder folder_;
  game_testing::GameEngine game_{folder_.path()};
};

TEST_F(TemplateParts, TopicTogglesWorkAsOneGroup) {
  const char* toggles[] = {"allTopicToggle", "topic1Toggle", "topic2Toggle", "topic3Toggle"};
  // Joins the names of the toggles that are on, in array order. Comparing the result with a single
  // name therefore proves two things at once: that toggle is on and the other three are off.
  auto onOnes = [&] {
    std::string on;
    for (const char* name : toggles)
      if (component<engine::Toggle>(name).isOn()) on += name;
    return on;
  };
  EXPECT_EQ(onOnes(), "allTopicToggle");
  component<engine::Toggle>("topic2Toggle").setIsOn(true);
  EXPECT_EQ(onOnes(), "topic2Toggle");
  // The panels slide over several frames, so the position is read only after 40 of them. The
  // expected x of 270 is half the 540 screen width set in SetUp.
  game_.frames(40);
  auto& movement = component<Movement>("TopicPanels");
  EXPECT_EQ(movement.parentState(), Movement::ParentState::Topic2);
  EXPECT_NEAR(Movement::PanelX(object("Topic2Panel")), 270, 0.01f);
  EXPECT_FALSE(movement.AllTopicPanel->activeSelf());

  component<engine::Toggle>("topic2Toggle").setIsOn(false);  // the one in front stays on
  EXPECT_EQ(onOnes(), "topic2Toggle");
  component<engine::Toggle>("allTopicToggle").setIsOn(true);
  game_.frames(40);
  EXPECT_EQ(movement.parentState(), Movement::ParentState::All);
  EXPECT_NEAR(Movement::PanelX(object("AllTopicPanel")), 270, 0.01f);
}

TEST_F(TemplateParts, SmallComponentsAreWiredAndWoken) {
  // The marks start inactive, so a lookup by name cannot be relied on. These paths begin below the
  // canvas, where object() looks when the engine's own search finds nothing.
  EXPECT_FALSE(object("Markers/selectToolBtn/objShow").activeSelf());
  EXPECT_FALSE(object("Markers/selectToggle/objSelect").activeSelf());
  component<engine::Button>("selectToolBtn").onPress.invoke();
  EXPECT_TRUE(object("Markers/selectToolBtn/objShow").activeSelf());
  component<engine::Toggle>("selectToggle").setIsOn(true);
  EXPECT_TRUE(object("Markers/selectToggle/objSelect").activeSelf());

  auto& drink = component<DrinkItem>("DrinkItem");
  EXPECT_EQ(drink.Drop1->name(), "Drop1");
  EXPECT_EQ(drink.Drop2->name(), "Drop2");
  EXPECT_EQ(drink.toppings.size(), 2u);

  // The camera keeps 10 world units across the screen width. One pixel is then 10 / 540 units, and
  // half the height is 480 pixels, which gives an orthographic size of about 8.89.
  EXPECT_FLOAT_EQ(component<engine::Camera>("MatchWidthCamera").orthographicSize(), 10.f / 540 * 0.5f * 960);

  // With no spreadsheet service in the deployment the load ends in an error line and no rows.
  engine::log::Capture log;
  component<engine::Button>("loadLevelTypesBtn").onClick.invoke();
  // The load does not have to finish inside the click, so two frames pass before the log and the
  // rows are read.
  game_.frames(2);
  EXPECT_TRUE(log.contains("Could not read sheet gid 0", engine::log::Level::Error)) << log.text();
  EXPECT_TRUE(component<GetTypeLevel>("loadLevelTypesBtn").lsScanLevels.empty());
}

}  // namespace
