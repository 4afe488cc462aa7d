/*
 * Checks how a camera maps world units to screen pixels and back, which camera counts as the main
 * one, and when a sprite is in view. The fixture fixes the screen at 540 x 960 before the test
 * body runs, since a camera's scale and view width follow from the screen size and its half
 * height. Cameras and sprites live in the fixture's engine, while the main camera is looked up
 * through static calls.
 */
#include "engine/render/camera.h"

#include "engine/input/screen.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Cameras : public ::testing::Test {
 protected:
  void SetUp() override { Screen::setSize(540, 960); }
  // The camera sits at z -10, so a point at world z 0 gets screen depth 10. The half height of 5
  // gives a view 10 units tall.
  Camera& addCamera(const char* name, Vec2 position, float halfHeight = 5) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition({position, -10});
    Camera& camera = o.addComponent<Camera>();
    camera.setOrthographicSize(halfHeight);
    return camera;
  }
  Engine engine;
};

TEST_F(Cameras, WorldAndScreenPointsConvertBothWays) {
  Camera& camera = addCamera("cam", {2, 3});
  // 960 pixels over 10 units, and 540 pixels wide: 5.625 units.
  EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 96);
  const Rect view = camera.viewRect();
  EXPECT_FLOAT_EQ(view.x, 2 - 2.8125f);
  EXPECT_FLOAT_EQ(view.y, -2);
  EXPECT_FLOAT_EQ(view.width, 5.625f);
  EXPECT_FLOAT_EQ(view.height, 10);

  struct Case {
    Vec3 world;
    Vec3 screen;
  };
  // Screen y runs downwards, so the view's top left corner is pixel (0, 0). For (2.5, 2), half a
  // unit right of centre is 270 + 48 = 318 and one unit down is 480 + 96 = 576.
  for (const Case& c : {Case{{2, 3, 0}, {270, 480, 10}}, Case{{view.x, view.yMax(), 0}, {0, 0, 10}},
                        Case{{view.xMax(), view.y, 5}, {540, 960, 15}}, Case{{2.5f, 2, 0}, {318, 576, 10}}}) {
    const Vec3 s = camera.worldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    const Vec3 back = camera.screenToWorldPoint(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    EXPECT_NEAR(back.z, c.world.z, 1e-4f);
  }
}

TEST_F(Cameras, MainIsTheTaggedOneElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = addCamera("first", {0, 0});
  Camera& tagged = addCamera("tagged", {0, 0});
  EXPECT_EQ(Camera::main(), &first);
  tagged.gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.setEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&first});
}

TEST_F(Cameras, AViewThatIsNotDrawnCountsForVisibilityButIsNeverMain) {
  Camera& view = addCamera("view", {100, 0});
  view.gameObject().setTag("MainCamera");
  view.setDrawn(false);
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& screen = addCamera("screen", {0, 0});
  EXPECT_EQ(Camera::main(), &screen);
  GameObject& o = engine.createObject("sprite");
  auto& renderer = o.addComponent<SpriteRenderer>();
  renderer.setSprite(SpriteLibrary::roundedRect("Test/Square", {.width = 100, .height = 100, .radius = 0}));
  // The sprite is far outside the view of "screen", so only the undrawn camera can make it
  // visible.
  o.transform().setPosition({100, 0, 0});
  EXPECT_TRUE(renderer.isVisible());
}

TEST_F(Cameras, VisibleMeansInViewOfAnyEnabledCamera) {
  addCamera("near", {0, 0});
  Camera& far = addCamera("far", {100, 0});
  GameObject& o = engine.createObject("sprite");
  auto& renderer = o.addComponent<SpriteRenderer>();
  renderer.setSprite(SpriteLibrary::roundedRect("Test/Square", {.width = 100, .height = 100, .radius = 0}));
  o.transform().setPosition({100, 4.9f, 0});  // only the far camera sees it, by its edge
  EXPECT_TRUE(renderer.isVisible());
  far.setEnabled(false);
  EXPECT_FALSE(renderer.isVisible());
  o.transform().setPosition({3.3f, 0, 0});  // the near view ends at x 2.8125; the sprite reaches 0.5 left
  EXPECT_TRUE(renderer.isVisible());
  // At a tenth of its size the sprite's left edge moves from 2.8 to 3.25, past the view's end.
  o.transform().setLocalScale({0.1f, 0.1f, 1});
  EXPECT_FALSE(renderer.isVisible());
  // Full size again, so the disabled renderer is the one reason left for it to be invisible.
  o.transform().setLocalScale({1, 1, 1});
  renderer.setEnabled(false);
  EXPECT_FALSE(renderer.isVisible());
}

}  // namespace
}  // namespace engine
