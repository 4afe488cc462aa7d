// A template copy must carry every setting of every component. Each case sets all of a type's
// settings off their defaults, copies the object and reads the settings back from both.
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/liquid_surface.h"
#include "engine/render/material.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/sound/sound.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using Settings = std::vector<std::string>;

// std::to_string writes six decimals, so a difference smaller than that is lost. Settings should
// be moved well away from their defaults.
std::string show(float v) { return std::to_string(v); }
std::string show(int v) { return std::to_string(v); }
std::string show(bool v) { return v ? "true" : "false"; }
// The quotes keep an empty string visible in a failure message. Pass a std::string here, not a
// literal: a const char* would rather convert to bool and pick the overload above.
std::string show(const std::string& v) { return '"' + v + '"'; }
std::string show(Vec2 v) { return show(v.x) + "," + show(v.y); }
std::string show(Color c) { return show(c.r) + "," + show(c.g) + "," + show(c.b) + "," + show(c.a); }
// Every point ends with a semicolon, so both the number of points and their order show in the
// text.
std::string show(const std::vector<Vec2>& points) {
  std::string s;
  for (Vec2 p : points) s += show(p) + ";";
  return s;
}
// Shared assets are compared by address: the copy has to point to the same sprite, material or
// clip, and an equal duplicate would count as a difference.
template <class T>
std::string show(const std::shared_ptr<T>& p) {
  std::ostringstream out;
  out << static_cast<const void*>(p.get());
  return out.str();
}
// Scoped enums do not convert to int by themselves, so they are written as their number. The
// constraint keeps this template away from other types.
template <class E>
requires std::is_enum_v<E> std::string show(E e) { return std::to_string(static_cast<int>(e)); }
// Turns the fields into texts in the order given. The index in a failure message is the position
// in this list, counted from 0.
template <class... Fields>
Settings settings(const Fields&... fields) {
  return {show(fields)...};
}

// One component type with its own type hidden behind two functions, so that a single loop can test
// them all.
struct Case {
  const char* type;
  // Adds the component to the object, with every setting off its default.
  std::function<void(GameObject&)> addOffDefault;
  // The settings of the object's component, or of a default one when the object has none.
  std::function<Settings(GameObject&)> read;
};

// Wraps functions written for T into ones that take an object. The lambdas capture them by value,
// because the parameters are gone once this returns.
template <class T>
Case make(const char* type, std::function<void(T&)> setAll, std::function<Settings(const T&)> read) {
  return {type, [setAll](GameObject& o) { setAll(o.addComponent<T>()); },
          [read](GameObject& o) {
            // An object without the component falls through to a fresh T, which is how the empty
            // object yields the defaults.
            if (const T* c = o.getComponent<T>()) return read(*c);
            return read(T{});
          }};
}

// Builds the table on the first call and returns the same one afterwards. The assets are static so
// that the lambdas can use them without a capture, and so that original and copy can be compared
// by address.
const std::vector<Case>& cases() {
  static const auto sprite = SpriteLibrary::circle("Test/CopyDot", {.diameter = 8});
  static const auto material = std::make_shared<Material>("Test/Copy");
  static const auto physicsMaterial = std::make_shared<PhysicsMaterial2D>(0.1f, 0.9f);
  static const auto clip = std::make_shared<AudioClip>("Test/Copy", std::vector<float>{0.f});
  // The setter and the reader of an entry belong together. A setting that is read but not set
  // fails the check against the defaults; one missing from the reader is not checked at all, so a
  // new setting must be added to both.
  static const std::vector<Case> all = {
      make<SpriteRenderer>(
          "SpriteRenderer",
          [](SpriteRenderer& r) {
            r.setSprite(sprite);
            r.setSharedMaterial(material);
            // Four different channels, so a lost or swapped one shows up in the text.
            r.setColor({0.1f, 0.2f, 0.3f, 0.4f});
            r.setFlipX(true);
            r.setFlipY(true);
            r.setSortingLayerName("Popup");
            r.setSortingOrder(7);
          },
          [](const SpriteRenderer& r) {
            return settings(r.sprite(), r.sharedMaterial(), r.color(), r.flipX(), r.flipY(), r.sortingLayerName(),
                            r.sortingOrder());
          }),
      make<Camera>(
          "Camera",
          [](Camera& c) {
            c.setOrthographicSize(3);
            c.setBackgroundColor(Color::white());
            c.setDepth(2);
            // Settings switched to false are those that default to true; the test fails if that
            // default changes.
            c.setDrawn(false);
          },
          [](const Camera& c) { return settings(c.orthographicSize(), c.backgroundColor(), c.depth(), c.drawn()); }),
      make<LiquidSurface>(
          "LiquidSurface",
          [](LiquidSurface& l) {
            l.setThreshold(0.9f);
            l.setSpread(3);
            l.setCellPixels(8);
          },
          [](const LiquidSurface& l) { return settings(l.threshold(), l.spread(), l.cellPixels()); }),
      make<SoundSource>(
          "SoundSource",
          [](SoundSource& s) {
            // Only setters run here and play() is never called, so the one-sample clip just serves
            // as an address to compare.
            s.setClip(clip);
            s.setLoop(true);
            s.setVolume(0.5f);
            s.setPitch(1.5f);
            s.setMute(true);
          },
          [](const SoundSource& s) { return settings(s.clip(), s.loop(), s.volume(), s.pitch(), s.mute()); }),
      make<Rigidbody>(
          "Rigidbody",
          [](Rigidbody& b) {
            b.setBodyType(BodyType::Kinematic);
            b.setGravityScale(0.5f);
            b.setDrag(2);
            b.setAngularDrag(3);
            b.setFixedRotation(true);
            b.sharedMaterial = physicsMaterial;
          },
          [](const Rigidbody& b) {
            return settings(b.bodyType(), b.gravityScale(), b.drag(), b.angularDrag(), b.fixedRotation(),
                            b.sharedMaterial);
          }),
      make<CircleCollider>(
          "CircleCollider",
          [](CircleCollider& c) {
            c.setRadius(2);
            // The two coordinates differ, so a copy that mixed up x and y would be noticed.
            c.setOffset({1, 2});
            c.setIsTrigger(true);
            c.setDensity(3);
            c.setSharedMaterial(physicsMaterial);
          },
          [](const CircleCollider& c) {
            return settings(c.radius(), c.offset(), c.isTrigger(), c.density(), c.sharedMaterial());
          }),
      make<BoxCollider>(
          "BoxCollider",
          [](BoxCollider& c) {
            c.setSize({2, 3});
            c.setOffset({1, 2});
            c.setIsTrigger(true);
            c.setDensity(3);
            c.setSharedMaterial(physicsMaterial);
          },
          [](const BoxCollider& c) {
            return settings(c.size(), c.offset(), c.isTrigger(), c.density(), c.sharedMaterial());
          }),
      make<PolygonCollider>(
          "PolygonCollider",
          [](PolygonCollider& c) {
            // Three corners that are not in one line, so they form a real triangle.
            c.setPoints({{0, 0}, {1, 0}, {0, 1}});
            c.setIsTrigger(true);
            c.setDensity(3);
            c.setSharedMaterial(physicsMaterial);
          },
          [](const PolygonCollider& c) {
            return settings(c.points(), c.isTrigger(), c.density(), c.sharedMaterial());
          }),
      make<EdgeCollider>(
          "EdgeCollider",
          [](EdgeCollider& c) {
            c.setPoints({{0, 0}, {1, 1}, {2, 0}});
            c.setIsTrigger(true);
            c.setDensity(3);
            c.setSharedMaterial(physicsMaterial);
          },
          [](const EdgeCollider& c) { return settings(c.points(), c.isTrigger(), c.density(), c.sharedMaterial()); }),
      make<Image>(
          "Image",
          [](Image& i) {
            i.sprite = sprite;
            i.type = ImageType::Filled;
            i.fillMethod = FillMethod::Radial360;
            i.fillOrigin = 2;
            i.fillClockwise = false;
            i.preserveAspect = true;
            // A quarter lies strictly between empty and full, so it cannot be mistaken for either
            // end.
            i.setFillAmount(0.25f);
            i.color = Color::black();
            i.raycastTarget = false;
          },
          [](const Image& i) {
            return settings(i.sprite, i.type, i.fillMethod, i.fillOrigin, i.fillClockwise, i.preserveAspect,
                            i.fillAmount(), i.color, i.raycastTarget);
          }),
      make<Text>(
          "Text",
          [](Text& t) {
            t.text = "Drink it!";
            t.fontSize = 60;
            t.alignment = TextAlign::Left;
            t.verticalAlignment = VerticalAlign::Top;
            t.color = Color::black();
          },
          [](const Text& t) { return settings(t.text, t.fontSize, t.alignment, t.verticalAlignment, t.color); }),
      make<Canvas>(
          "Canvas",
          [](Canvas& c) {
            // These settings are plain fields without setters, so the values read from the
            // original are exactly the ones assigned.
            c.renderMode = RenderMode::ScreenSpaceCamera;
            c.planeDistance = 10;
            c.sortingLayerName = "Popup";
            c.sortingOrder = 3;
            c.overrideSorting = true;
            c.scaleMode = ScaleMode::Fit;
            c.matchWidthOrHeight = 1;
          },
          [](const Canvas& c) {
            return settings(c.renderMode, c.planeDistance, c.sortingLayerName, c.sortingOrder, c.overrideSorting,
                            c.scaleMode, c.matchWidthOrHeight);
          }),
      make<CanvasGroup>(
          "CanvasGroup",
          [](CanvasGroup& g) {
            g.alpha = 0.5f;
            g.interactable = false;
            g.blocksRaycasts = false;
          },
          [](const CanvasGroup& g) { return settings(g.alpha, g.interactable, g.blocksRaycasts); }),
      make<Slider>(
          "Slider",
          [](Slider& s) {
            s.minValue = 1;
            s.maxValue = 5;
            s.wholeNumbers = true;
            // Set after the range and the whole-number switch. As 3 is whole and lies between 1
            // and 5, it stays 3 even if the slider clamps or rounds.
            s.setValue(3);
            s.interactable = false;
            s.normalColor = Color::black();
            s.pressedScale = 0.5f;
          },
          [](const Slider& s) {
            return settings(s.minValue, s.maxValue, s.wholeNumbers, s.value(), s.interactable, s.normalColor,
                            s.pressedScale);
          }),
      make<Toggle>(
          "Toggle", [](Toggle& t) { t.setIsOn(true); }, [](const Toggle& t) { return settings(t.isOn()); }),
  };
  return all;
}

// For each type, reads the settings three times: from the object just set, from a default
// component and from the copy. The first two must differ in every place and the first and last
// must match in every place.
TEST(ComponentCopy, ATemplateCopyKeepsEverySettingOfEveryComponent) {
  Engine engine;
  PhysicsSystem physics(engine);
  // Never gets a component, so each reader falls back to a default one.
  GameObject& empty = engine.createObject("empty");
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.type);
    GameObject& original = engine.createObject(c.type);
    // Done before the component is added, so that it is never active on this object.
    original.setActive(false);  // settings only: no shapes, no sounds
    c.addOffDefault(original);
    const Settings set = c.read(original);
    const Settings defaults = c.read(empty);
    // Stops here on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(set.size(), defaults.size());
    // Guards the test itself: a setting left at its default would match in the copy even if
    // copying had dropped it.
    for (size_t i = 0; i < set.size(); ++i) EXPECT_NE(set[i], defaults[i]) << "setting " << i << " is at its default";
    // Compares the whole lists, so a single lost setting fails the case, and the trace names the
    // component type.
    EXPECT_EQ(c.read(engine.instantiate(original)), set);
  }
}

}  // namespace
}  // namespace engine
