// A bare gameplay world for the drop and topping tests: physics, silent audio, a camera of size 5
// at the origin, the game manager with a ready sound manager, a level sensor, and a gameplay
// controller that only carries the shared flags (its object stays inactive, so it sets nothing up).
#pragma once

#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"
#include "engine/sound/sound.h"
#include "game/CheckWaterLevel.h"
#include "game/DropColorMixer.h"
#include "game/DropDestroyer.h"
#include "game/GameManager.h"
#include "game/GamePlayControl.h"
#include "game/MusicManager.h"
#include "game/TiltController.h"
#include "game/WaterSpawner.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_testing {

constexpr int kWaterLayer = engine::Layers::kWater;
constexpr int kToppingLayer = 8;  // passes through drops, as in the game
constexpr float kStep = 0.02f;    // one frame of this length is exactly one physics step

inline engine::SpritePtr DotSprite() { return engine::SpriteLibrary::circle("tests-dot", {.diameter = 10}); }

// The drop as the scene's template has it: the water layer, dynamic body with a shared physics material,
// circle collider, renderer, and the three drop components.
inline void BuildDrop(engine::GameObject& root) {
  root.setLayer(kWaterLayer);
  root.addComponent<engine::Rigidbody>().sharedMaterial = std::make_shared<engine::PhysicsMaterial2D>(0.f, 0.2f);
  root.addComponent<engine::CircleCollider>({.radius = 0.05f});
  auto& renderer = root.addComponent<engine::SpriteRenderer>();
  renderer.setSprite(DotSprite());
  root.addComponent<DropDestroyer>();
  root.addComponent<DropColorMixer>();
  root.addComponent<TiltController>();
}

inline engine::MaterialPtr DropMaterial(engine::Color color) {
  auto material = std::make_shared<engine::Material>("drop");
  material->setColor(engine::kDropColorProperty, color);
  return material;
}

class GameplayWorld : public ::testing::Test {
 protected:
  GameplayWorld() {
    engine::SceneManager::registerScene("GameplayTest", [] {});
    engine::Resources::registerTemplate("Tests/Drop", BuildDrop);
    engine::Input::setAcceleration({0, -1, 0});
    game.engine.start("GameplayTest");
    auto& root = game.engine.createObject("GameManager");
    manager = &root.addComponent<GameManager>();
    manager->SetCatalogues(DrinkData::FromJson(R"({"drinks": []})"), ToppingData::FromJson(R"({"toppings": []})"),
                           CupData::FromJson(R"({"cups": []})"));
    music = &MusicManager::CreateIn(root);
    manager->musicManager = music;
    game.engine.createObject("Main Camera").addComponent<engine::Camera>();

    auto& sensor = game.engine.createObject("CheckWaterLevel");
    level = &sensor.addComponent<CheckWaterLevel>();
    rayPoint = &game.engine.createObject("PointRayCast");
    rayPoint->transform().setPosition({0, -100, 0});  // far below everything unless a test moves it
    level->SetPointRayCast(rayPoint);

    auto& holder = game.engine.createObject("GamePlayControl");
    holder.setActive(false);
    control = &holder.addComponent<GamePlayControl>();
    control->checkWaterLevel = level;
    GamePlayControl::instance = control;

    engine::Physics2D::setLayerCollision(kToppingLayer, kWaterLayer, false);
    frames(1);  // the managers start
  }
  ~GameplayWorld() override { engine::Input::setAcceleration({0, -1, 0}); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) game.engine.frame(kStep);
  }
  engine::GameObject& DropTemplate() { return *game.engine.resources().loadTemplate("Tests/Drop"); }

  WaterSpawner& AddPipe(const std::string& name, engine::Vec2 at, engine::Color color = {1, 0, 0, 1}) {
    auto& object = game.engine.createObject(name);
    object.transform().setPosition({at.x, at.y, 0});
    auto& pipe = object.addComponent<WaterSpawner>();
    pipe.waterDropPrefab = &DropTemplate();
    pipe.dropMaterial = DropMaterial(color);
    return pipe;
  }

  int DropCount(const WaterSpawner& pipe) const {
    const engine::GameObject* drops = pipe.DropsParent().get();
    return drops ? drops->transform().childCount() : 0;
  }

  engine::testing::TempFolder folder;
  GameEngine game{folder.path()};
  engine::PhysicsSystem physics{game.engine};
  engine::AudioSystem audio{game.engine, false};
  GameManager* manager = nullptr;
  MusicManager* music = nullptr;
  CheckWaterLevel* level = nullptr;
  engine::GameObject* rayPoint = nullptr;
  GamePlayControl* control = nullptr;
};

}  // namespace game_testing
