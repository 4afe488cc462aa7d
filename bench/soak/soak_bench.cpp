// How much memory a long headless run gains per simulated minute: the game idles on the home menu
// while the services keep busy (the collapsible banner refreshed every 2 s, the app sent to the
// background and back every 10 s, each time showing an app-open ad), the run of a soak test in
// short (some 300 record entries a minute). Two runs, of kShortMinutes and kLongMinutes, each from
// an empty data folder; the figure is the difference of their peak resident sets over the
// difference of their lengths, so what every run holds anyway (the program, its sprites, the first
// scenes, the record's full list in memory) drops out. Measured: 257 KB a minute before the record
// was bounded, 8 after.
// VONDRAKE_SOAK_GAME names another build of the game to measure (an older one, for a comparison).
// Counters: peak_short_MB, peak_long_MB, growth_KB_per_minute, record_lines (of the long run).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kShortMinutes = 20;  // long enough to fill the record's list in memory
constexpr int kLongMinutes = 60;

constexpr const char* kServices = R"({
  "remote_config": {"values": {"cooldown_admob_refresh": 2, "minimum_time_show_collapse": 1,
                               "cooldown_app_open_ads": 5, "is_show_app_open_ads": true,
                               "enable_admob_banner": true}},
  "ads": {"collapsible_banner": {"delay": 0.1}, "app_open": {"delay": 0.1}}
})";

std::string game() {
  const char* other = std::getenv("VONDRAKE_SOAK_GAME");
  return other && *other ? other : VONDRAKE_GAME;
}

struct Run {
  double peakMegabytes = 0;
  size_t recordLines = 0;
};

// One headless run of `minutes` simulated minutes: the game in a child process, its peak resident
// set from the kernel's account of the child. Nothing when it did not end normally.
std::optional<Run> soak(int minutes) {
  char folder[] = "/tmp/bench_soak_XXXXXX";
  if (!mkdtemp(folder)) return std::nullopt;
  const fs::path root(folder);
  fs::create_directories(root / "data");
  std::ofstream(root / "services.json") << kServices;
  {
    // Home after the loading screen; then away and back every 10 s.
    std::ofstream script(root / "soak.script");
    for (int second = 20; second < minutes * 60; second += 10)
      script << "at " << second << " pause\nat " << second << ".5 resume\n";
  }
  const std::string seconds = std::to_string(minutes * 60);
  const pid_t child = fork();
  if (child == 0) {
    const std::string data = (root / "data").string(), services = (root / "services.json").string(),
                      script = (root / "soak.script").string();
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(game().c_str(), game().c_str(), "--headless", "--seconds", seconds.c_str(), "--data-dir", data.c_str(),
          "--services", services.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  const bool ended =
      child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  Run run{.peakMegabytes = usage.ru_maxrss / 1024.0};
  std::ifstream record(root / "data" / "services-log.jsonl");
  run.recordLines =
      static_cast<size_t>(std::count(std::istreambuf_iterator<char>(record), std::istreambuf_iterator<char>(), '\n'));
  std::error_code ec;
  fs::remove_all(root, ec);
  if (!ended) return std::nullopt;
  return run;
}

void BM_SoakMemoryGrowth(benchmark::State& state) {
  for (auto _ : state) {
    const auto shortRun = soak(kShortMinutes);
    const auto longRun = soak(kLongMinutes);
    if (!shortRun || !longRun) {
      state.SkipWithError(("a run of " + game() + " did not end normally").c_str());
      return;
    }
    state.counters["peak_short_MB"] = shortRun->peakMegabytes;
    state.counters["peak_long_MB"] = longRun->peakMegabytes;
    state.counters["growth_KB_per_minute"] =
        (longRun->peakMegabytes - shortRun->peakMegabytes) * 1024 / (kLongMinutes - kShortMinutes);
    state.counters["record_lines"] = static_cast<double>(longRun->recordLines);
  }
}
BENCHMARK(BM_SoakMemoryGrowth)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
