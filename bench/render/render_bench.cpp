// What a frame of drawing costs headless at the phone's 540 x 960: the gameplay world with a settled
// cup of the game's own drops, its liquid alone, and loose sprites (cups and toppings, half of them
// turned). Also the CPU half of the liquid alone, and what one drop's renderer with its own material
// takes in memory. The game's start-up, sprites included, is bench_startup's.
#include "bench/gameplay/gameplay_stage.h"
#include "content/art/cups.h"
#include "content/art/toppings.h"
#include "engine/render/camera.h"
#include "engine/render/liquid_field.h"
#include "engine/render/liquid_surface.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;

namespace art = content::art;

constexpr int kFullCup = 2600;       // the largest cup's whole capacity (some spill)
constexpr int kWideCupDrops = 3000;  // more than the largest cup holds: the cup is widened for it

// The real GamePlay scene in the largest cup, poured to `drops` and settled, drawn by the game's
// renderer (the world only; the UI has its own cases in bench_gameplay). With `liquidOnly` every
// sprite but the drops and the liquid's surface is hidden, so only the liquid and the clear are left.
// Counters: median_ms and p99_ms per frame drawn; drops = live drops drawn. BENCH_PICTURES=DIR saves each case's
// picture there.
void settledCup(benchmark::State& state, bool liquidOnly) {
  const int drops = static_cast<int>(state.range(0));
  bench_gameplay::Stage stage(bench_gameplay::kLargestCupDrink, bench_gameplay::Stage::Drawing::World);
  if (drops > kFullCup) stage.widenCup();
  stage.fillTo(drops);
  if (liquidOnly) {
    const SpriteRenderer* surface = LiquidSurface::active() ? LiquidSurface::active()->quad() : nullptr;
    const std::vector<SpriteRenderer*> shown = SpriteRenderer::enabledRenderers();
    for (SpriteRenderer* r : shown)
      if (r != surface && r->gameObject().layer() != Layers::kWater) r->setEnabled(false);
  }
  stage.renderer->render();  // every texture uploaded once
  if (const char* pictures = std::getenv("BENCH_PICTURES")) {
    std::string error;
    stage.renderer->screenshot(std::filesystem::path(pictures) /
                                   (std::string(liquidOnly ? "liquid-" : "cup-") + std::to_string(drops) + ".png"),
                               &error);
  }
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    stage.renderer->render();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["drops"] = stage.liveDrops();
}

void BM_FrameSettledCup(benchmark::State& state) { settledCup(state, false); }
void BM_FrameSettledLiquidOnly(benchmark::State& state) { settledCup(state, true); }
void settledCases(benchmark::internal::Benchmark* b) {
  // A fixed count, so the pour and the settling run once a case.
  b->ArgName("drops")->Arg(2000)->Arg(kFullCup)->Arg(kWideCupDrops)->Iterations(300)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FrameSettledCup)->Apply(settledCases);
BENCHMARK(BM_FrameSettledLiquidOnly)->Apply(settledCases);

SpritePtr topping(const std::string& name, art::ToppingLook look) {
  return SpriteLibrary::cached(name, [look](const std::string& own) {
    return art::drawTopping(
        own, look, 64, look == art::ToppingLook::Ice ? Color{0.82f, 0.93f, 1.f, 0.55f} : Color{0.95f, 0.3f, 0.45f, 1});
  });
}

// A camera showing 10 x 5.6 world units, 2 cups and 48 toppings, half of them turned.
class SpriteStage {
 public:
  SpriteStage() : render({.headless = true, .width = 540, .height = 960}) {
    GameObject& cameraObject = engine.createObject("Main Camera");
    cameraObject.transform().setPosition({0, 0, -10});
    cameraObject.addComponent<Camera>().setOrthographicSize(5);
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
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
      r.setSprite(i % 3 ? topping("Bench/Candy", art::ToppingLook::Round)
                        : topping("Bench/Ice", art::ToppingLook::Ice));
      r.setColor(i % 4 ? Color::white() : Color{1, 0.9f, 0.6f, 1});
      r.setSortingOrder(1);
    }
    render.render();  // uploads every texture once
  }

  Engine engine;
  RenderSystem render;
};

void BM_Frame50SpritesOnly(benchmark::State& state) {
  SpriteStage stage;
  for (auto _ : state) stage.render.render();
}
BENCHMARK(BM_Frame50SpritesOnly)->Unit(benchmark::kMillisecond);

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
