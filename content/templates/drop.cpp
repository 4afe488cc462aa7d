// The drop: a small dynamic circle on the "Water" layer whose renderer the liquid is drawn from,
// with the components that end its life, mix its colour and tilt it.
#include "content/gameplay/gameplay_layout.h"
#include "content/templates/template_parts.h"
#include "content/templates/templates.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "game/DropColorMixer.h"
#include "game/DropDestroyer.h"
#include "game/TiltController.h"

#include <memory>
#include <string>

namespace content {

engine::SpritePtr dropSprite() {
  constexpr int kDiameter = 32;
  return engine::SpriteLibrary::drop(
      "drop", {.diameter = kDiameter, .pixelsPerUnit = static_cast<float>(kDiameter) / (2 * kDropRadius)});
}

engine::MaterialPtr liquidMaterial(std::string name, engine::Color color) {
  auto material = std::make_shared<engine::Material>(std::move(name));
  material->setColor(engine::kDropColorProperty, color);
  return material;
}

void registerDropTemplate() {
  engine::Resources::registerTemplate(std::string(kDropTemplate), [](engine::GameObject& root) {
    // Not "Water" until it has settled (its tilt controller tags it), so the level sensor does not
    // count the falling stream.
    root.setTag("Drop");
    root.setLayer(gameplay::kWaterLayer);
    auto& body = root.addComponent<engine::Rigidbody>();
    // Shared by every drop: the pipes write the pour's friction and bounciness into it.
    body.sharedMaterial = std::make_shared<engine::PhysicsMaterial2D>(0.f, 0.2f);
    root.addComponent<engine::CircleCollider>({.radius = kDropRadius});
    auto& renderer = root.addComponent<engine::SpriteRenderer>();
    renderer.setSprite(dropSprite());
    renderer.setSharedMaterial(liquidMaterial("Drop", engine::Color::white()));
    root.addComponent<DropDestroyer>();
    root.addComponent<DropColorMixer>();
    root.addComponent<TiltController>().ToppingType = ToppingType::Water;
  });
}

}  // namespace content
