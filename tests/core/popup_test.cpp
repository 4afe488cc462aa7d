// The box stack: draw orders from the place in the stack, the pop-the-top close rule, close
// callbacks once per deactivation, the back action's guards, saved boxes, the appear tween, and a
// controller handle that reads empty once its object is gone.
#include "core/BaseBox.h"
#include "core/BoxController.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

#include <map>

// Outside the unnamed namespace, so that its class name reads as a box's id does.
class PopupTestBox : public engine::Behaviour<PopupTestBox, BaseBox> {};

namespace {

using TestBox = PopupTestBox;

class TestScene : public engine::Behaviour<TestScene, BaseScene> {
 public:
  int escapes = 0;
  void OnEscapeWhenStackBoxEmpty() override { ++escapes; }
};

class Popups : public ::testing::Test {
 protected:
  void SetUp() override { controller = &engine.createObject("Controller").addComponent<BoxController>(); }
  // A box kind: 'P' a popup with a canvas, 'p' a popup without one, 'N' not a popup, 'S' never stacked.
  TestBox& makeBox(char kind, std::string name) {
    engine::GameObject& object = engine.createObject(std::move(name));
    object.setActive(false);
    if (kind == 'P') object.addComponent<engine::Canvas>();
    TestBox& box = object.addComponent<TestBox>();
    box.isPopup = kind == 'P' || kind == 'p';
    box.isNotStack = kind == 'S';
    return box;
  }
  static int order(const TestBox& box) { return box.popupCanvas ? box.popupCanvas->sortingOrder : -1; }
  std::vector<std::string> stackNames() const {
    std::vector<std::string> names;
    for (const auto& entry : controller->Stack()) names.push_back(entry ? entry->gameObject().name() : "(gone)");
    return names;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(1.f / 60);
  }
  engine::Engine engine;
  BoxController* controller = nullptr;
};

TEST_F(Popups, DrawOrdersComeFromThePlaceInTheStack) {
  struct Case {
    std::string kinds;
    std::vector<int> orders;  // per box; -1 for no canvas
    std::vector<int> afterClosingTop;
  };
  const std::vector<Case> cases{
      {"PPP", {20, 60, 100}, {20, 60, 100}},  // the closed top keeps its last order
      {"PNP", {20, -1, 60}, {20, -1, 60}},
      {"PpP", {20, -1, 60}, {20, -1, 60}},
  };
  for (const auto& c : cases) {
    std::vector<TestBox*> boxes;
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      boxes.push_back(&makeBox(c.kinds[i], c.kinds + std::to_string(i)));
      boxes.back()->Show();
    }
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(order(*boxes[i]), c.orders[i]) << c.kinds << " box " << i;
    EXPECT_EQ(controller->IsShowingPopup(), true);
    boxes.back()->Close();
    EXPECT_FALSE(boxes.back()->gameObject().activeSelf());
    EXPECT_EQ(controller->Stack().size(), boxes.size() - 1);
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(order(*boxes[i]), c.afterClosingTop[i]) << c.kinds;
    while (!controller->IsEmptyStackBox()) controller->Remove();
  }
  // A popup's canvas is on the "Popup" layer at plane distance 5.
  TestBox& popup = makeBox('P', "popup");
  popup.Show();
  EXPECT_EQ(popup.popupCanvas->sortingLayerName, "Popup");
  EXPECT_EQ(popup.popupCanvas->planeDistance, 5);
  EXPECT_EQ(popup.GetIDPopup(), "PopupTestBox");
}

TEST_F(Popups, CloseAlwaysPopsTheTopAndHidesTheClosedBox) {
  int emptied = 0;
  controller->actionStackEmty = [&] { ++emptied; };
  TestBox& a = makeBox('P', "a");
  TestBox& b = makeBox('P', "b");
  TestBox& loose = makeBox('S', "loose");
  a.Show();
  b.Show();
  a.Show();  // already open: nothing more is pushed
  loose.Show();
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"a", "b"}));

  loose.Close();  // never stacked: the stack stays
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"a", "b"}));
  a.Close();  // not on top: b's entry goes, a is hidden, b stays visible without an entry
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"a"}));
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_TRUE(b.gameObject().activeSelf());
  EXPECT_EQ(emptied, 0);
  b.gameObject().setActive(false);  // hidden without Close: a's entry stays
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"a"}));
  b.Close();
  EXPECT_EQ(emptied, 1);
  b.Close();  // empty stack: hidden, no stack-empty action
  EXPECT_EQ(emptied, 1);
}

TEST_F(Popups, CloseCallbacksRunOncePerDeactivation) {
  int boxClosed = 0;
  int anyClosed = 0;
  controller->actionOnClosedOneBox = [&] { ++anyClosed; };
  TestBox& box = makeBox('P', "box");
  box.Show();
  box.OnCloseBox = [&] { ++boxClosed; };
  box.Close();
  box.Show();
  box.Close();
  EXPECT_EQ(boxClosed, 1);
  EXPECT_EQ(anyClosed, 2);

  // Destroying a box runs its close callback once, not once more when the destroy disables it.
  box.Show();
  box.OnCloseBox = [&] { ++boxClosed; };
  box.DestroyBox();
  frames(1);
  EXPECT_EQ(boxClosed, 2);
  EXPECT_EQ(anyClosed, 3);
}

TEST_F(Popups, TheBackActionClosesTheTopOnlyWhenAllowed) {
  TestScene& scene = engine.createObject("Scene").addComponent<TestScene>();
  TestBox& box = makeBox('P', "box");
  box.Show();
  controller->ProcessBackBtn();  // isLoadingShow is set from creation on
  EXPECT_TRUE(box.gameObject().activeSelf());
  controller->isLoadingShow = false;
  controller->isLockEscape = true;
  controller->ProcessBackBtn();
  EXPECT_TRUE(box.gameObject().activeSelf());
  controller->isLockEscape = false;
  controller->ProcessBackBtn();
  EXPECT_FALSE(box.gameObject().activeSelf());
  // Nothing open: saved boxes reopen first, the scene script hears of it only when none ran.
  controller->ProcessBackBtn();
  EXPECT_EQ(scene.escapes, 1);
  int reopened = 0;
  controller->AddBoxSave("TestBox", [&] { ++reopened; });
  controller->AddBoxSave("TestBox", [&] { reopened += 100; });  // the first action stays
  controller->ProcessBackBtn();
  EXPECT_EQ(reopened, 1);
  EXPECT_EQ(scene.escapes, 1);
  controller->RemoveBoxSave("TestBox");
  EXPECT_FALSE(controller->OpenBoxSave());
  // The back key itself is ignored.
  box.Show();
  engine::Input::pressKey(engine::Key::Escape);
  frames(2);
  engine::Input::releaseKey(engine::Key::Escape);
  frames(2);
  EXPECT_TRUE(box.gameObject().activeSelf());
}

TEST_F(Popups, TheAppearTweenRunsOnRealTime) {
  TestBox& box = makeBox('P', "box");
  engine::GameObject& panel = engine.createObject("mainPanel", &box.gameObject());
  box.mainPanel = &panel.addComponent<engine::RectTransform>();
  engine::Time::setTimeScale(0);  // an ad on screen
  box.Show();
  EXPECT_EQ(panel.transform().localScale().x, 0);
  frames(15);
  EXPECT_GT(panel.transform().localScale().x, 0.5f);
  frames(20);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1);
  engine::Time::setTimeScale(1);
  // A box whose panel animates by itself gets no tween.
  TestBox& still = makeBox('P', "still");
  engine::GameObject& stillPanel = engine.createObject("mainPanel", &still.gameObject());
  still.mainPanel = &stillPanel.addComponent<engine::RectTransform>();
  still.isAnim = false;
  still.Show();
  EXPECT_EQ(stillPanel.transform().localScale().x, 1);
}

TEST_F(Popups, ABoxCarriesOnWhenItsControllerIsGone) {
  TestBox& box = makeBox('P', "box");
  box.Show();
  engine::destroy(controller->gameObject());
  frames(1);
  EXPECT_FALSE(BoxController::Instance);
  box.Close();  // nothing to pop: hidden anyway
  EXPECT_FALSE(box.gameObject().activeSelf());
  box.Show();  // the scene gets a controller of its own
  ASSERT_TRUE(BoxController::Instance);
  EXPECT_EQ(BoxController::Instance->Stack().size(), 1u);
  EXPECT_EQ(order(box), 20);
}

TEST_F(Popups, FactoriesInstantiateTheirTemplateOnce) {
  engine::Resources::registerTemplate("UI/Popups/TestBox", [](engine::GameObject& root) {
    root.setActive(false);
    root.addComponent<engine::Canvas>();
    root.addComponent<TestBox>().isPopup = true;
  });
  engine::Ref<TestBox> instance;
  TestBox* first = LoadBoxOnce(instance, "UI/Popups/TestBox");
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->gameObject().activeSelf());  // shown by Show, not by loading
  EXPECT_TRUE(controller->IsEmptyStackBox());
  EXPECT_EQ(LoadBoxOnce(instance, "UI/Popups/TestBox"), first);
  engine::Ref<TestBox> missing;
  EXPECT_EQ(LoadBoxOnce(missing, "UI/Popups/NoSuchBox"), nullptr);
  EXPECT_FALSE(missing);

  // The asynchronous fetch hands the box over on a later frame through its callbacks only.
  std::vector<std::string> calls;
  controller->GetBoxAsync(
      {}, [&](BaseBox&) { calls.push_back("first"); }, [&](BaseBox&) { calls.push_back("loaded"); },
      "UI/Popups/TestBox");
  EXPECT_TRUE(calls.empty());
  frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "loaded"}));
  controller->GetBoxAsync(
      first, [&](BaseBox&) { calls.push_back("first"); }, [&](BaseBox&) { calls.push_back("loaded"); },
      "UI/Popups/TestBox");
  EXPECT_EQ(calls.size(), 3u);
  controller->GetBoxAsync(
      {}, nullptr, [&](BaseBox&) { calls.push_back("loaded"); }, "UI/Popups/NoSuchBox");
  frames(2);
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
