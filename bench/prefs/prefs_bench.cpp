// How long the main thread stalls when many preferences change at once and are saved (the worst
// case at quit), and how long loading such a store takes at start.
#include "engine/log/log.h"
#include "engine/storage/prefs_store.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
constexpr int kWrites = 10000;

fs::path freshFolder() {
  static int counter = 0;
  const fs::path folder = fs::temp_directory_path() /
                          ("vondrake-bench-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// One mixed-kind write a key, all distinct keys.
void writeAll(engine::PrefsStore& store) {
  for (int i = 0; i < kWrites; ++i) {
    const std::string key = "key." + std::to_string(i);
    switch (i % 3) {
      case 0: store.setInt(key, i); break;
      case 1: store.setFloat(key, static_cast<float>(i) * 0.5f); break;
      default: store.setString(key, "value of " + key); break;
    }
  }
}

// Timed: the 10,000 writes in memory plus the one save that commits them (fsync included).
void BM_TenThousandWritesThenSave(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = freshFolder();
    auto store = engine::PrefsStore::open(folder / "prefs.sqlite3");
    state.ResumeTiming();
    writeAll(*store);
    if (!store->save()) state.SkipWithError("save failed");
    state.PauseTiming();
    store.reset();
    fs::remove_all(folder);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_TenThousandWritesThenSave)->Unit(benchmark::kMillisecond);

// Timed: opening (integrity check included) and loading a store of 10,000 values.
void BM_OpenTenThousandValues(benchmark::State& state) {
  const fs::path folder = freshFolder();
  const fs::path file = folder / "prefs.sqlite3";
  {
    auto store = engine::PrefsStore::open(file);
    writeAll(*store);
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::PrefsStore::open(file));
  fs::remove_all(folder);
}
BENCHMARK(BM_OpenTenThousandValues)->Unit(benchmark::kMillisecond);

}  // namespace
