// A headless engine with the UI system on a 540x960 screen, so one reference unit is half a
// window pixel. Helpers build canvases and elements from rects measured from the parent's top
// left in reference units, drive pointers in reference units, and journal button events.
#pragma once

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "recording_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {

inline constexpr float kFrame = 1.f / 60.f;
inline constexpr float kWindowPerReference = 0.5f;

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Screen::setSize(540, 960);
    Input::reset();
    engine.addSystem(ui);
  }
  ~UiTest() override { engine.removeSystem(ui); }

  GameObject& makeCanvas(std::string name, int order = 0, std::string layer = "Default") {
    GameObject& o = engine.createObject(std::move(name));
    o.addComponent<RectTransform>();
    Canvas& c = o.addComponent<Canvas>();
    c.sortingOrder = order;
    c.sortingLayerName = std::move(layer);
    return o;
  }

  // Anchored at the parent's top left: rect.x right of it, rect.y down from it.
  GameObject& box(std::string name, GameObject& parent, Rect rect, bool withImage = true) {
    GameObject& o = engine.createObject(std::move(name), &parent);
    RectTransform& rt = o.addComponent<RectTransform>();
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0, 1});
    rt.setAnchoredPosition({rect.x, -rect.y});
    rt.setSizeDelta({rect.width, rect.height});
    if (withImage) o.addComponent<Image>();
    return o;
  }

  Button& button(std::string name, GameObject& parent, Rect rect) {
    GameObject& o = box(name, parent, rect);
    Button& b = o.addComponent<Button>();
    watch(b, name);
    return b;
  }

  void watch(Button& b, const std::string& name) {
    b.onPress.addListener([this, name] { events.push_back(name + ":press"); });
    b.onRelease.addListener([this, name] { events.push_back(name + ":release"); });
    b.onClick.addListener([this, name] { events.push_back(name + ":click"); });
  }

  static Vec2 window(Vec2 reference) { return reference * kWindowPerReference; }
  void down(int id, Vec2 reference) { Input::pointerDown(id, window(reference)); }
  void moveTo(int id, Vec2 reference) { Input::pointerMove(id, window(reference)); }
  void up(int id, Vec2 reference) { Input::pointerUp(id, window(reference)); }
  void frame() { engine.frame(kFrame); }
  void tap(Vec2 reference, int id = 1) {
    down(id, reference);
    up(id, reference);
    frame();
  }
  // What the topmost hit is at a reference point, "" for nothing.
  std::string hitAt(Vec2 reference) {
    ui.layout();
    const GameObject* hit = ui.raycast(window(reference));
    return hit ? hit->name() : "";
  }
  std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

  Engine engine;
  UiSystem ui{engine};
  std::vector<std::string> events;
};

// Rects compared to a hundredth of a unit.
inline ::testing::AssertionResult near(const Rect& actual, const Rect& expected) {
  const float e = 0.01f;
  if (std::fabs(actual.x - expected.x) < e && std::fabs(actual.y - expected.y) < e &&
      std::fabs(actual.width - expected.width) < e && std::fabs(actual.height - expected.height) < e)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got {" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                       << actual.height << "}, expected {" << expected.x << ", " << expected.y << ", "
                                       << expected.width << ", " << expected.height << "}";
}

}  // namespace engine::testing
