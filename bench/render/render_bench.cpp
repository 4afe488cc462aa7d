// What a frame of drawing costs headless at the phone's 540 x 960: the liquid (3000 drops in a cup),
// the sprites (cups and toppings, half of them turned), both together, and the start-up sprites.
// Also reports what one drop with its own material takes in memory.
#include "content/art/cups.h"
#include "content/art/icons.h"
#include "content/art/toppings.h"
#include "engine/render/camera.h"
#include "engine/render/liquid_field.h"
#include "engine/render/liquid_surface.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <random>
#include <string>

namespace {

using namespace engine;

namespace art = content::art;

constexpr int kWaterLayer = 4;

SpritePtr topping(const std::string& name, art::ToppingLook look) {
  return SpriteLibrary::cached(name, [look](const std::string& own) {
    return art::drawTopping(own, look, 64, look == art::ToppingLook::Ice ? Color{0.82f, 0.93f, 1.f, 0.55f}
                                                                         : Color{0.95f, 0.3f, 0.45f, 1});
  });
}

struct Scene {
  bool liquid = true;
  bool sprites = true;
  int drops = 3000;
};

// A camera showing 10 x 5.6 world units, a cup with 3000 drops in it, 2 cups and 48 toppings.
class Stage {
 public:
  explicit Stage(Scene scene) : render({.headless = true, .width = 540, .height = 960}) {
    GameObject& cameraObject = engine.createObject("Main Camera");
    cameraObject.transform().setPosition({0, 0, -10});
    cameraObject.addComponent<Camera>().setOrthographicSize(5);
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };

    if (scene.liquid) {
      GameObject& quad = engine.createObject("Liquid");
      auto& quadRenderer = quad.addComponent<SpriteRenderer>();
      quadRenderer.setSprite(SpriteLibrary::roundedRect("Bench/Quad", {}));
      quadRenderer.setSortingOrder(5);
      quadRenderer.material()->setFloat(kOpacityProperty, 0.85f);
      quad.addComponent<LiquidSurface>();
      const SpritePtr drop = SpriteLibrary::drop("Bench/Drop", {.diameter = 16});
      for (int i = 0; i < scene.drops; ++i) {
        GameObject& o = engine.createObject("drop");
        o.setLayer(kWaterLayer);
        o.transform().setPosition({uniform(-1.4f, 1.4f), uniform(-3.5f, 0), 0});
        auto& r = o.addComponent<SpriteRenderer>();
        r.setSprite(drop);
        r.material()->setColor(kDropColorProperty, i % 2 ? Color{0.9f, 0.3f, 0.2f, 1} : Color{1, 0.8f, 0.2f, 1});
      }
    }
    if (scene.sprites) {
      for (int i = 0; i < 2; ++i) {
        GameObject& cup = engine.createObject("cup");
        cup.transform().setPosition({i == 0 ? 0.f : 2.f, -2.f + 3.f * static_cast<float>(i), 0});
        auto& r = cup.addComponent<SpriteRenderer>();
        const auto shape = i == 0 ? art::CupShape::Glass : art::CupShape::Mug;
        r.setSprite(SpriteLibrary::cached(i == 0 ? "Bench/Glass" : "Bench/Mug",
                                          [&](const std::string& name) { return art::drawCup(name, {.shape = shape}); }));
        r.setSortingOrder(10);
      }
      for (int i = 0; i < 48; ++i) {
        GameObject& o = engine.createObject("topping");
        o.transform().setPosition({uniform(-2.5f, 2.5f), uniform(-4.5f, 4.5f), 0});
        if (i % 2) o.transform().setRotation(uniform(0, 360));
        auto& r = o.addComponent<SpriteRenderer>();
        r.setSprite(i % 3 ? topping("Bench/Candy", art::ToppingLook::Round) : topping("Bench/Ice", art::ToppingLook::Ice));
        r.setColor(i % 4 ? Color::white() : Color{1, 0.9f, 0.6f, 1});
        r.setSortingOrder(1);
      }
    }
    render.render();  // uploads every texture once
  }

  Engine engine;
  RenderSystem render;
};

void frame(benchmark::State& state, Scene scene) {
  Stage stage(scene);
  for (auto _ : state) stage.render.render();
}

void BM_Frame3000DropsAnd50Sprites(benchmark::State& state) { frame(state, {}); }
void BM_Frame3000DropsOnly(benchmark::State& state) { frame(state, {.sprites = false}); }
void BM_Frame50SpritesOnly(benchmark::State& state) { frame(state, {.liquid = false}); }
BENCHMARK(BM_Frame3000DropsAnd50Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame3000DropsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame50SpritesOnly)->Unit(benchmark::kMillisecond);
// The liquid of a full cup, as the gameplay scene has it.
void BM_Frame2000DropsOnly(benchmark::State& state) { frame(state, {.sprites = false, .drops = 2000}); }
BENCHMARK(BM_Frame2000DropsOnly)->Unit(benchmark::kMillisecond);

// The CPU half of the liquid alone: splatting 3000 drops and thresholding the field.
void BM_LiquidFieldSplat3000(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(135, 405), y(480, 816);
  std::vector<LiquidDrop> drops;
  for (int i = 0; i < 3000; ++i) drops.push_back({{x(random), y(random)}, 7.7f, Color{0.9f, 0.3f, 0.2f, 1}});
  LiquidField field;
  for (auto _ : state) {
    field.begin(540, 960, 4);
    for (const LiquidDrop& d : drops) field.splat(d, 2);
    benchmark::DoNotOptimize(field.resolve(0.5f, 1));
  }
}
BENCHMARK(BM_LiquidFieldSplat3000)->Unit(benchmark::kMicrosecond);

// Every procedural sprite the game makes at start-up, made once (the library caches by name).
void BM_StartupSprites(benchmark::State& state) {
  static int round = 0;  // fresh names every time, repetitions included
  for (auto _ : state) {
    const std::string tag = "Bench/Startup" + std::to_string(round++) + "/";
    for (art::CupShape shape : art::kCupShapes)
      SpriteLibrary::cached(tag + "Cup" + std::string(art::cupShapeName(shape)),
                            [&](const std::string& name) { return art::drawCup(name, {.shape = shape}); });
    for (art::IconKind kind : art::kIconKinds)
      art::icon(tag + "Icon" + std::to_string(static_cast<int>(kind)), {.kind = kind, .size = 96});
    for (art::ToppingLook look : {art::ToppingLook::Round, art::ToppingLook::Star, art::ToppingLook::Heart})
      topping(tag + "Candy" + std::string(art::toppingLookName(look)), look);
    topping(tag + "Ice", art::ToppingLook::Ice);
    SpriteLibrary::drop(tag + "Drop", {});
    SpriteLibrary::roundedRect(tag + "Button", {.width = 96, .height = 96, .radius = 24, .nineSlice = true});
    SpriteLibrary::roundedRect(
        tag + "Panel",
        {.width = 128, .height = 128, .radius = 32, .outline = Color::black(), .outlineWidth = 4, .nineSlice = true});
    SpriteLibrary::circle(tag + "Ring", {.fill = Color::clear(), .outline = Color::white(), .outlineWidth = 6});
    SpriteLibrary::gradient(tag + "Sky", {});
  }
}
BENCHMARK(BM_StartupSprites)->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap in use (malloc's own overhead included) for a drop's renderer with its own material copy,
// and for an object with only that renderer, averaged over 1000. The whole game drop, physics and
// contacts included, is bench_gameplay's BM_BytesPerDrop.
void BM_BytesPerDropRenderer(benchmark::State& state) {
  constexpr int kDrops = 1000;
  Engine engine;
  auto shared = std::make_shared<Material>("Liquid");
  shared->setColor(kDropColorProperty, Color::white());
  const SpritePtr sprite = SpriteLibrary::drop("Bench/Drop", {.diameter = 16});
  auto inUse = [] { return static_cast<double>(mallinfo2().uordblks); };
  for (auto _ : state) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < kDrops; ++i) objects.push_back(&engine.createObject("drop"));
    const double beforeRenderers = inUse();
    for (GameObject* o : objects) {
      auto& r = o->addComponent<SpriteRenderer>();
      r.setSprite(sprite);
      r.setSharedMaterial(shared);
      r.material()->setColor(kDropColorProperty, Color{1, 0, 0, 1});
    }
    const double renderers = (inUse() - beforeRenderers) / kDrops;
    const double beforeWhole = inUse();
    for (int i = 0; i < kDrops; ++i) {
      auto& r = engine.createObject("drop").addComponent<SpriteRenderer>();
      r.setSprite(sprite);
      r.setSharedMaterial(shared);
      r.material()->setColor(kDropColorProperty, Color{1, 0, 0, 1});
    }
    state.counters["renderer_and_material_bytes"] = renderers;
    state.counters["object_with_renderer_bytes"] = (inUse() - beforeWhole) / kDrops;
    state.counters["sizeof_renderer"] = sizeof(SpriteRenderer);
    state.counters["sizeof_material"] = sizeof(Material);
  }
}
BENCHMARK(BM_BytesPerDropRenderer)->Iterations(1);

}  // namespace
