// The toppings of the catalogue: candies that sink into the liquid and ice cubes that float on it.
// They collide with the cups and with each other and pass through the drops (see the layers in
// gameplay_layout.h).
#include "content/art/toppings.h"
#include "content/gameplay/gameplay_layout.h"
#include "content/templates/template_parts.h"
#include "content/templates/templates.h"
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

// Upward push of a floating ice cube per unit of its mass (world units per second squared): more than
// the tilt's gravity of 20, so the cube rises while its trigger touches settled liquid and sinks
// back a little once it rises out of it: it bobs at the surface.
constexpr float kIceLiftPerMass = 28;

std::vector<ToppingDesign>& designs() {
  static std::vector<ToppingDesign> registered;
  return registered;
}

std::string spriteName(std::string_view name) { return "topping/" + std::string(name); }

bool floats(const ToppingDesign& d) { return d.look == art::ToppingLook::Ice; }

void buildTopping(const ToppingDesign& d, engine::GameObject& root) {
  const float size = static_cast<float>(d.size) / 100;
  root.setLayer(gameplay::kToppingLayer);
  root.addComponent<engine::Rigidbody>();
  float mass = 0;
  if (d.look == art::ToppingLook::Ice || d.look == art::ToppingLook::Block) {
    auto& box = root.addComponent<engine::BoxCollider>({.size = {0.9f * size, 0.9f * size}});
    mass = box.density() * box.size().x * box.size().y;
  } else {
    root.addComponent<engine::CircleCollider>({.radius = 0.44f * size});
  }
  auto& renderer = root.addComponent<engine::SpriteRenderer>();
  renderer.setSprite(engine::SpriteLibrary::get(spriteName(d.name)));
  renderer.setSortingOrder(gameplay::kToppingOrder);
  auto& tilt = root.addComponent<TiltController>();
  tilt.ToppingType = floats(d) ? ToppingType::Ice : ToppingType::Candy;
  if (!floats(d)) return;
  // The cube floats while this trigger on its lower half touches settled liquid.
  tilt.ForceStrength = kIceLiftPerMass * mass;
  engine::GameObject& sensor = engine::GameObject::create("SinkSensor", &root);
  sensor.setLayer(gameplay::kToppingSensorLayer);
  sensor.transform().setLocalPosition({0, -0.22f * size, 0});
  sensor.addComponent<engine::BoxCollider>({.size = {0.8f * size, 0.4f * size}, .isTrigger = true});
  tilt.SetCheckSinkIn(&sensor.addComponent<CheckSinkIn>());
}

}  // namespace

std::span<const ToppingDesign> toppingDesigns() { return designs(); }

const ToppingDesign* findToppingDesign(std::string_view name) {
  for (const ToppingDesign& d : designs())
    if (d.name == name) return &d;
  return nullptr;
}

engine::SpritePtr toppingSprite(const std::string& name) {
  return findToppingDesign(name) ? engine::SpriteLibrary::get(spriteName(name)) : nullptr;
}

void registerToppingTemplates() {
  const auto catalogue = engine::Resources::loadText("data/ToppingData");
  designs() = catalogue ? readToppingDesigns(*catalogue) : std::vector<ToppingDesign>();
  for (const ToppingDesign& d : designs()) {
    engine::SpriteLibrary::define(
        spriteName(d.name), [d](const std::string& name) { return art::drawTopping(name, d.look, d.size, d.color); });
    engine::Resources::registerTemplate("Prefabs/Toppings/" + d.name,
                                        [d](engine::GameObject& root) { buildTopping(d, root); });
  }
}

}  // namespace content
