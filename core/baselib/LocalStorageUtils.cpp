// The file-backed store and its saver. The saver's clock is a small thread that sleeps one period
// at a time and hands each period's save to the shared task pool, so no pool worker is parked for
// the whole run; the save itself runs on a worker under the store's lock, as every operation does.
#include "core/baselib/LocalStorageUtils.h"

#include "core/baselib/BaseLibConfig.h"
#include "core/baselib/PathUtils.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/storage/atomic_file.h"
#include "engine/tasks/task_pool.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct Store {
  std::mutex lock;  // the store's one lock: cache, counters, path and the file
  LocalStorageMap cache;
  uint64_t saveCount = 0;      // grows with every set and delete
  uint64_t lastSaveCount = 0;  // saveCount as the last completed save wrote it
  std::filesystem::path savePath;
  bool lastSaveFailed = false;  // so a run of failures is logged once, and its end too
};

// One save of the whole map; the caller holds the store's lock from the write to the counter update.
bool SaveLocked(Store& s) {
  std::string why;
  const std::string bytes = LocalStorageFormat::Encode(s.cache);
  // A file over the cap would be refused at the next start, losing everything in it.
  const bool fits = bytes.size() <= LocalStorageUtils::Custom::MaxFileBytes;
  if (!fits)
    why = "the store has grown to " + std::to_string(bytes.size()) + " bytes, over the cap of " +
          std::to_string(LocalStorageUtils::Custom::MaxFileBytes) + "; the file on disk keeps its last save";
  if (!fits || !engine::writeFileAtomically(s.savePath, bytes, &why)) {
    if (!s.lastSaveFailed) {
      engine::log::error(
          "Local storage could not be saved ({}); the values stay in memory and saving is retried "
          "every period",
          why);
    }
    s.lastSaveFailed = true;
    return false;
  }
  if (s.lastSaveFailed) engine::log::info("Local storage saved again to {}", s.savePath.string());
  s.lastSaveFailed = false;
  s.lastSaveCount = s.saveCount;
  return true;
}

bool SaveStore(Store& s) {
  std::lock_guard<std::mutex> hold(s.lock);
  return SaveLocked(s);
}

// A save when something changed since the last completed one; true when the file is up to date.
// The check and the save share one hold of the lock: a save made by the game in between would
// otherwise be written a second time, after the game may have moved on to the file.
bool SaveIfChanged(Store& s) {
  std::lock_guard<std::mutex> hold(s.lock);
  if (s.saveCount == s.lastSaveCount) return true;
  return SaveLocked(s);
}

// Wakes every period and queues one save check on the pool (never more than one at a time).
class Saver {
 public:
  Saver(std::shared_ptr<Store> store, std::chrono::milliseconds period)
      : store_(std::move(store)), period_(period), thread_([this] { Run(); }) {}
  ~Saver() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Saver(const Saver&) = delete;
  Saver& operator=(const Saver&) = delete;

 private:
  void Run() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (!stopping_) {
      if (!checkQueued_->exchange(true)) {
        // The task owns what it touches, so it may still run after this saver is gone.
        engine::TaskPool::shared().run(
            [store = store_, queued = checkQueued_] {
              queued->store(false);
              SaveIfChanged(*store);
            },
            "local storage save");
      }
      wake_.wait_for(hold, period_, [this] { return stopping_; });
    }
  }

  std::shared_ptr<Store> store_;
  std::chrono::milliseconds period_;
  std::shared_ptr<std::atomic<bool>> checkQueued_ = std::make_shared<std::atomic<bool>>(false);
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

struct Runtime {
  // The pool is made first so that it is torn down after the saver that queues work on it.
  Runtime() { engine::TaskPool::shared(); }
  std::shared_ptr<Store> store = std::make_shared<Store>();
  std::unique_ptr<Saver> saver;  // replaced only from InitCustomType (main thread)
};

Runtime& runtime() {
  static Runtime instance;
  return instance;
}

Store& store() { return *runtime().store; }

const char* KindName(const LocalStorageValue& value) {
  static constexpr const char* names[] = {"int", "float", "double", "string", "bool", "date-time", "enum", "object"};
  return names[value.index()];
}

engine::PrefsStore& Prefs() { return engine::Engine::current().prefs(); }

}  // namespace

void LocalStorageUtils::Init() {
  engine::Engine& engine = engine::Engine::current();
  persistentDataPath = engine.dataFolder().string();
  streamingAssetsPath = engine::Resources::contentFolder().string();
  Custom::InitCustomType();
  // The saver may be up to a period behind: a pause or a quit writes what it has not yet.
  engine.setSaveHook("local storage", [] { SaveIfChanged(store()); });
}

void LocalStorageUtils::BuildIn::Save() { Prefs().save(); }
bool LocalStorageUtils::BuildIn::HasKey(std::string_view key) { return Prefs().hasKey(key); }
void LocalStorageUtils::BuildIn::DeleteKey(std::string_view key) { Prefs().deleteKey(key); }
void LocalStorageUtils::BuildIn::SetInt(std::string_view key, int32_t value) { Prefs().setInt(key, value); }
int32_t LocalStorageUtils::BuildIn::GetInt(std::string_view key, int32_t defaultValue) {
  return Prefs().getInt(key, defaultValue);
}
void LocalStorageUtils::BuildIn::SetFloat(std::string_view key, float value) { Prefs().setFloat(key, value); }
float LocalStorageUtils::BuildIn::GetFloat(std::string_view key, float defaultValue) {
  return Prefs().getFloat(key, defaultValue);
}
void LocalStorageUtils::BuildIn::SetString(std::string_view key, std::string_view value) {
  Prefs().setString(key, value);
}
std::string LocalStorageUtils::BuildIn::GetString(std::string_view key, std::string_view defaultValue) {
  return Prefs().getString(key, defaultValue);
}
void LocalStorageUtils::BuildIn::SetBool(std::string_view key, bool value) { Prefs().setInt(key, value ? 1 : 0); }
bool LocalStorageUtils::BuildIn::GetBool(std::string_view key, bool defaultValue) {
  return Prefs().getInt(key, defaultValue ? 1 : 0) == 1;
}
void LocalStorageUtils::BuildIn::SetDateTime(std::string_view key, engine::DateTime value) {
  Prefs().setString(key, std::to_string(value.ticks()));
}
engine::DateTime LocalStorageUtils::BuildIn::GetDateTime(std::string_view key, engine::DateTime defaultValue) {
  // A missing key reads as a text that never parses.
  const std::string text = Prefs().getString(key, "Get Failed");
  int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
  return engine::DateTime::fromTicks(ticks).value_or(defaultValue);
}

void LocalStorageUtils::Custom::InitCustomType() {
  Runtime& r = runtime();
  r.saver.reset();
  {
    std::lock_guard<std::mutex> hold(r.store->lock);
    r.store->savePath = PathUtils::GetPersistentDataFullPath(SaveName);
  }
  Load();
  const std::shared_ptr<BaseLibConfig> loaded = BaseLibConfig::Instance();
  int32_t interval = loaded ? loaded->asyncInterval : BaseLibConfig().asyncInterval;
  if (interval < 1) {
    engine::log::warn(
        "Local storage: asyncInterval {} would make the saver spin; saving every 5 ms instead. "
        "Set asyncInterval to 1 or more",
        interval);
    interval = 1;
  }
  r.saver = std::make_unique<Saver>(r.store, std::chrono::milliseconds(int64_t{interval} * 5));
}

void LocalStorageUtils::Custom::Load() {
  Store& s = store();
  std::lock_guard<std::mutex> hold(s.lock);
  s.cache.clear();
  std::string why;
  engine::ReadFailure failure = engine::ReadFailure::Missing;
  const std::optional<std::string> bytes = engine::readDataFile(s.savePath, MaxFileBytes, &why, &failure);
  if (!bytes && failure == engine::ReadFailure::Missing) return;
  std::string problem;
  if (!bytes) {
    problem = failure == engine::ReadFailure::Io ? "could not be read (I/O error: " + why + ")"
                                                 : "was not taken (" + why + ")";
  } else {
    LocalStorageFormat::Decoded decoded = LocalStorageFormat::Decode(*bytes);
    if (decoded.map) {
      s.cache = std::move(*decoded.map);
      return;
    }
    problem = "holds bad content (" + decoded.problem + ")";
  }
  std::string keptAs, moveError;
  if (engine::moveAside(s.savePath, &keptAs, &moveError)) {
    engine::log::error("Local storage file {} {}; it is kept as {} and the store starts empty", s.savePath.string(),
                       problem, keptAs);
  } else {
    engine::log::error(
        "Local storage file {} {} and could not be moved aside ({}); the store starts empty and the "
        "next save replaces the file",
        s.savePath.string(), problem, moveError);
  }
}

bool LocalStorageUtils::Custom::Save() { return SaveStore(store()); }

bool LocalStorageUtils::Custom::HasKey(std::string_view key) {
  Store& s = store();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.cache.find(key) != s.cache.end();
}

void LocalStorageUtils::Custom::DeleteKey(std::string_view key) {
  Store& s = store();
  std::lock_guard<std::mutex> hold(s.lock);
  if (const auto it = s.cache.find(key); it != s.cache.end()) s.cache.erase(it);
  ++s.saveCount;
}

void LocalStorageUtils::Custom::Set(std::string_view key, LocalStorageValue value) {
  Store& s = store();
  std::lock_guard<std::mutex> hold(s.lock);
  s.cache.insert_or_assign(std::string(key), std::move(value));
  ++s.saveCount;
}

std::optional<LocalStorageValue> LocalStorageUtils::Custom::Find(std::string_view key) {
  Store& s = store();
  std::lock_guard<std::mutex> hold(s.lock);
  const auto it = s.cache.find(key);
  if (it == s.cache.end()) return std::nullopt;
  return it->second;
}

LocalStorageUtils::ConversionError LocalStorageUtils::Custom::WrongKind(std::string_view key,
                                                                        const LocalStorageValue& stored,
                                                                        std::string_view asked) {
  std::string held = KindName(stored);
  if (const auto* e = std::get_if<LocalStorageEnum>(&stored)) held += " of " + e->type;
  if (const auto* o = std::get_if<LocalStorageObject>(&stored)) held += " of " + o->type;
  return ConversionError("Local storage key '" + std::string(key) + "' holds a " + held + ", not a " +
                         std::string(asked) + "; read it with the getter of its kind");
}

template <class T>
T LocalStorageUtils::Custom::GetKind(std::string_view key, T defaultValue, std::string_view kind) {
  std::optional<LocalStorageValue> stored = Find(key);
  if (!stored) return defaultValue;
  if (T* value = std::get_if<T>(&*stored)) return std::move(*value);
  throw WrongKind(key, *stored, kind);
}

int32_t LocalStorageUtils::Custom::GetInt(std::string_view key, int32_t defaultValue) {
  const std::optional<LocalStorageValue> stored = Find(key);
  if (!stored) return defaultValue;
  if (const auto* i = std::get_if<int32_t>(&*stored)) return *i;
  if (const auto* e = std::get_if<LocalStorageEnum>(&*stored); e && e->int32Underlying) {
    return static_cast<int32_t>(e->value);
  }
  throw WrongKind(key, *stored, "int");
}

float LocalStorageUtils::Custom::GetFloat(std::string_view key, float defaultValue) {
  return GetKind(key, defaultValue, "float");
}
double LocalStorageUtils::Custom::GetDouble(std::string_view key, double defaultValue) {
  return GetKind(key, defaultValue, "double");
}
std::string LocalStorageUtils::Custom::GetString(std::string_view key, std::string defaultValue) {
  return GetKind(key, std::move(defaultValue), "string");
}
bool LocalStorageUtils::Custom::GetBool(std::string_view key, bool defaultValue) {
  return GetKind(key, defaultValue, "bool");
}
engine::DateTime LocalStorageUtils::Custom::GetDateTime(std::string_view key, engine::DateTime defaultValue) {
  return GetKind(key, defaultValue, "date-time");
}
