// The toppings: candies that sink into the liquid and ice cubes that float on it. They collide with
// the cups and with each other and pass through the drops (see the layers in gameplay_layout.h).
#include "content/gameplay/gameplay_layout.h"
#include "content/templates/template_parts.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "game/CheckSinkIn.h"
#include "game/TiltController.h"

#include <string>
#include <string_view>

namespace content {
namespace {

enum class Look { Round, Star, Heart, Ice, Block };

struct ToppingDesign {
  std::string_view name;
  ToppingType type;
  Look look;
  int size;  // sprite pixels, 100 to a world unit
  engine::Color color;
};

constexpr engine::Color rgb(unsigned value) { return engine::Color::fromRgb(value); }

constexpr ToppingDesign kToppings[] = {
    {"Ice1", ToppingType::Ice, Look::Ice, 48, {0.82f, 0.93f, 1.f, 0.6f}},
    {"Ice2", ToppingType::Ice, Look::Ice, 40, {0.8f, 0.95f, 1.f, 0.55f}},
    {"Ice3", ToppingType::Ice, Look::Ice, 56, {0.86f, 0.92f, 1.f, 0.6f}},
    {"Candy1", ToppingType::Candy, Look::Round, 36, rgb(0xE63946)},
    {"Candy2", ToppingType::Candy, Look::Star, 44, rgb(0xFFC300)},
    {"Candy3", ToppingType::Candy, Look::Heart, 40, rgb(0xFF6FB5)},
    {"Jelly1", ToppingType::Candy, Look::Round, 40, {0.45f, 0.85f, 0.35f, 0.85f}},
    {"Jelly2", ToppingType::Candy, Look::Heart, 40, {1.f, 0.55f, 0.2f, 0.85f}},
    {"Bubble1", ToppingType::Candy, Look::Round, 26, rgb(0x3B2418)},
    {"Fruit1", ToppingType::Candy, Look::Round, 46, rgb(0xFF9F1C)},
    {"Fruit2", ToppingType::Candy, Look::Heart, 42, rgb(0xD62839)},
    {"Chocolate1", ToppingType::Candy, Look::Block, 38, rgb(0x5C3A21)},
};

// Upward push of a floating ice cube per unit of its mass (world units per second squared): more than
// the tilt's gravity of 20, so the cube rises while its trigger touches settled liquid and sinks
// back a little once it rises out of it: it bobs at the surface.
constexpr float kIceLiftPerMass = 28;

const ToppingDesign* find(std::string_view name) {
  for (const ToppingDesign& d : kToppings)
    if (d.name == name) return &d;
  return nullptr;
}

engine::SpritePtr makeSprite(const ToppingDesign& d) {
  const std::string key = "topping/" + std::string(d.name);
  switch (d.look) {
    case Look::Ice:
      return engine::SpriteLibrary::iceCube(key, {.size = d.size, .tint = d.color});
    case Look::Block:
      return engine::SpriteLibrary::roundedRect(
          key, {.width = d.size, .height = d.size, .radius = d.size * 0.18f, .fill = d.color,
                .outline = d.color * 0.7f, .outlineWidth = 2});
    case Look::Round:
    case Look::Star:
    case Look::Heart: {
      const auto shape = d.look == Look::Round  ? engine::CandyShape::Round
                         : d.look == Look::Star ? engine::CandyShape::Star
                                                : engine::CandyShape::Heart;
      return engine::SpriteLibrary::candy(key, {.shape = shape, .size = d.size, .color = d.color});
    }
  }
  return nullptr;
}

void buildTopping(const ToppingDesign& d, engine::GameObject& root) {
  const float size = static_cast<float>(d.size) / 100;
  root.setLayer(gameplay::kToppingLayer);
  root.addComponent<engine::Rigidbody>();
  float mass = 0;
  if (d.look == Look::Ice || d.look == Look::Block) {
    auto& box = root.addComponent<engine::BoxCollider>({.size = {0.9f * size, 0.9f * size}});
    mass = box.density() * box.size().x * box.size().y;
  } else {
    root.addComponent<engine::CircleCollider>({.radius = 0.44f * size});
  }
  auto& renderer = root.addComponent<engine::SpriteRenderer>();
  renderer.setSprite(makeSprite(d));
  renderer.setSortingOrder(gameplay::kToppingOrder);
  auto& tilt = root.addComponent<TiltController>();
  tilt.ToppingType = d.type;
  if (d.type != ToppingType::Ice) return;
  // The cube floats while this trigger on its lower half touches settled liquid.
  tilt.ForceStrength = kIceLiftPerMass * mass;
  engine::GameObject& sensor = engine::GameObject::create("SinkSensor", &root);
  sensor.setLayer(gameplay::kToppingSensorLayer);
  sensor.transform().setLocalPosition({0, -0.22f * size, 0});
  sensor.addComponent<engine::BoxCollider>({.size = {0.8f * size, 0.4f * size}, .isTrigger = true});
  tilt.SetCheckSinkIn(&sensor.addComponent<CheckSinkIn>());
}

}  // namespace

engine::SpritePtr toppingSprite(const std::string& name) {
  const ToppingDesign* d = find(name);
  return d ? makeSprite(*d) : nullptr;
}

void registerToppingTemplates() {
  for (const ToppingDesign& d : kToppings)
    engine::Resources::registerTemplate("Prefabs/Toppings/" + std::string(d.name),
                                        [&d](engine::GameObject& root) { buildTopping(d, root); });
}

}  // namespace content
