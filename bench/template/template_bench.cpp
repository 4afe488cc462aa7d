// What opening each of the template's boxes and effects costs a frame, on the developer page
// "Template", against the same page idle. A box is opened on a frame the player is watching, so
// the question is not its average cost but whether that frame, and the ones after it while the box
// pops in, still fit in 16.7 ms (60 Hz): a box may cost at most one frame over it, and a burst of
// 20 fly icons none.
//
// Each case runs in a fresh child process: the first scene ("Loading", which builds the hub), then
// the page, 2 s of frames to settle (the banner, the consent answer), kIdleFrames idle frames, then
// one tap on the case's button and the frames after it. Templates are built on their first load
// and procedural sprites painted on first use, then kept for the process, so only a fresh process
// shows what the player pays on a box's first appearance, which is the frame at risk. The idle
// frames just before the tap, in the same process, are the yardstick: this machine's load moves
// absolute times by 2-3x, and both figures move together. The burst of 20 icons is sent by the
// call the page's fly button makes (which sends 5), inside the timed frame.
//
// A frame is the whole frame: input, updates, routines and tweens, drawing (world, then UI) and
// showing, at 540 x 960 on the headless target. The software target stands in for the phone's
// screen; a window's renderer draws the UI on the GPU.
//
// Counters, each the median over the case's processes (iterations):
//   open_ms      the tap's frame (the box built, laid out and drawn for the first time)
//   open_ratio   open_ms over idle_med of the same process, which the load moves least
//   over16       frames over 16.7 ms among the tap's frame and the frames after it
//   over16_worst the most frames over 16.7 ms in any one process
//   after_med, after_max   the frames after the tap's frame (kAfterFrames, or kBurstFrames for
//                the icon bursts: until the last icon has landed)
//   idle_med, idle_max     the kIdleFrames idle frames before the tap, in the same process
//   sprites      procedural sprites first painted in the tap's frame
// The case "idle" taps nothing: its "tap's frame" is one more idle frame.
// Also: bench_template --pictures DIR writes what each case shows 20 frames after its tap.
#include "bench/support/child_run.h"
#include "bench/template/template_stage.h"
#include "engine/render/sprite_library.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSettleFrames = 120;
constexpr int kIdleFrames = 120;
constexpr int kAfterFrames = 90;
// 20 icons leave 0.04 s apart, pop for 0.3 s and fly for 1 s: 2.1 s, and some to spare.
constexpr int kBurstFrames = 150;
constexpr int kPictureFrame = 20;
constexpr double kBudgetMs = 1000.0 / 60;

const char* g_pictures = nullptr;  // --pictures DIR

struct Case {
  enum class Act { Nothing, Tap, FlyIcons };
  std::string name;
  Act act;
  int icons = 0;  // FlyIcons only
  int framesAfter = kAfterFrames;
};

// What a child sends back: every timed frame, or why it could not run.
struct ChildReport {
  std::array<double, kIdleFrames> idle{};
  double opening = 0;
  std::array<double, kBurstFrames> after{};
  int afterCount = 0;
  int sprites = 0;
  char error[256] = {};
};

void fail(ChildReport& report, const std::string& why) {
  std::snprintf(report.error, sizeof report.error, "%s", why.c_str());
}

// The case's run, in the child.
void runCase(const Case& c, const std::filesystem::path& folder, ChildReport& report) {
  bench_template::Stage stage(folder);
  for (int i = 0; i < kSettleFrames; ++i) stage.frame();
  if (!stage.onTemplatePage()) return fail(report, "the page \"Template\" did not open");
  for (double& ms : report.idle) ms = stage.frame();

  std::string why;
  if (c.act == Case::Act::Tap && !stage.tap(c.name, &why)) return fail(report, why);
  const size_t spritesBefore = engine::SpriteLibrary::size();
  bool sent = true;
  report.opening = stage.frame([&] {
    if (c.act == Case::Act::FlyIcons) sent = stage.flyIcons(c.icons);
  });
  if (!sent) return fail(report, "the page has no fly button, target or effects");
  report.sprites = static_cast<int>(engine::SpriteLibrary::size() - spritesBefore);

  for (report.afterCount = 0; report.afterCount < c.framesAfter; ++report.afterCount) {
    report.after[report.afterCount] = stage.frame();
    if (g_pictures && report.afterCount + 1 == kPictureFrame &&
        !stage.screenshot(std::filesystem::path(g_pictures) / (c.name + ".png"), &why))
      return fail(report, "could not write the picture: " + why);
  }
}

// One run of the case in a child process; nothing, with the reason, when it failed.
std::optional<ChildReport> runInChild(const Case& c, std::string& why) {
  auto report = bench_support::runInChild<ChildReport>(
      "bench_template",
      [&](const char* folder, ChildReport& into) {
        runCase(c, folder, into);
        return true;
      },
      why);
  if (report && report->error[0]) {
    why = report->error;
    return std::nullopt;
  }
  return report;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double maximum(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void measureCase(benchmark::State& state, const Case& c) {
  std::vector<double> opening, openRatio, over16, afterMedian, afterMax, idleMedian, idleMax, sprites;
  for (auto _ : state) {
    std::string why;
    const auto report = runInChild(c, why);
    if (!report) {
      state.SkipWithError((c.name + ": " + why).c_str());
      return;
    }
    const std::vector<double> after(report->after.begin(), report->after.begin() + report->afterCount);
    const std::vector<double> idle(report->idle.begin(), report->idle.end());
    state.SetIterationTime(report->opening / 1000);
    opening.push_back(report->opening);
    openRatio.push_back(report->opening / median(idle));
    over16.push_back(
        static_cast<double>((report->opening > kBudgetMs) +
                            std::count_if(after.begin(), after.end(), [](double ms) { return ms > kBudgetMs; })));
    afterMedian.push_back(median(after));
    afterMax.push_back(maximum(after));
    idleMedian.push_back(median(idle));
    idleMax.push_back(maximum(idle));
    sprites.push_back(report->sprites);
  }
  state.counters["open_ms"] = median(opening);
  state.counters["open_ratio"] = median(openRatio);
  state.counters["over16"] = median(over16);
  state.counters["over16_worst"] = maximum(over16);
  state.counters["after_med"] = median(afterMedian);
  state.counters["after_max"] = median(afterMax);
  state.counters["idle_med"] = median(idleMedian);
  state.counters["idle_max"] = median(idleMax);
  state.counters["sprites"] = median(sprites);
}

std::vector<Case> cases() {
  std::vector<Case> all{{"idle", Case::Act::Nothing}};
  for (const char* button : {"initStoreBtn", "showShopBtn", "restoreBtn", "showConfirmYesBtn", "showConfirmYesNoBtn",
                             "showConfirmCloseBtn", "showRateBtn", "showTrackingBtn", "showWaitingBtn", "showRewardBtn",
                             "showRewardManyBtn", "showRewardSmallBtn", "showCongratulationBtn", "flyTextBtn"})
    all.push_back({button, Case::Act::Tap});
  all.push_back({"flyIconsBtn", Case::Act::Tap, 0, kBurstFrames});
  all.push_back({"flyIcons20", Case::Act::FlyIcons, 20, kBurstFrames});
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  // This process only forks: it never starts the game (or SDL) itself.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--pictures") == 0 && i + 1 < argc) {
      g_pictures = argv[++i];
      std::filesystem::create_directories(g_pictures);
      continue;
    }
    args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  for (const Case& c : cases())
    benchmark::RegisterBenchmark(("BM_TemplateOpen/" + c.name).c_str(), measureCase, c)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
