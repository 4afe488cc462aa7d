// What every local stand-in for an outside service is built on:
// - the services settings file (--services FILE), one JSON object with a section per service, which
//   each stand-in reads for itself through a SettingsReader declared in its own .cpp;
// - the call record: every call into a stand-in and every callback out of it, in order, kept in
//   memory for tests and appended as JSON lines to "services-log.jsonl" in the data folder;
// - deliver(): a callback on a later frame through the main-thread queue, or late, twice, never or
//   on a worker thread where the settings say so.
// Keys, tokens and ids never reach the record: pass them through secret().
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

// ---- Settings ---------------------------------------------------------------------------------

// A settings file that cannot be read or holds a field it should not; the text names the file and
// the field ("services.json: consent.status: expected one of ...").
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// When and how a stand-in answers. In a section: "delay" (seconds of real time, default 0.2) and
// "delivery": "once" (default), "twice" (the same callback again a frame later), "never" (the
// answer is withheld), "worker" (run on a worker thread instead of the main thread).
// A late answer is a long delay.
struct Delivery {
  enum class Mode { Once, Twice, Never, Worker };
  double delaySeconds = 0.2;
  Mode mode = Mode::Once;
};

// One object of the settings file, as a service reads it. Every getter gives the fallback when the
// field is absent and throws SettingsError when it has the wrong type or range. After a service's
// reader has run, a field it never asked for is an error too ("unknown field"), so a misspelt
// setting is not silently ignored.
class SettingsSection {
 public:
  bool flag(std::string_view key, bool fallback) const;
  double number(std::string_view key, double fallback) const;
  double seconds(std::string_view key, double fallback) const;  // a number >= 0
  int integer(std::string_view key, int fallback) const;
  std::string text(std::string_view key, std::string fallback) const;
  // A text that must be one of `allowed`.
  std::string choice(std::string_view key, std::initializer_list<std::string_view> allowed, std::string fallback) const;
  // "delay" and "delivery" of this section, defaulting to `fallback`.
  Delivery delivery(Delivery fallback = {}) const;
  // A nested object (an empty section when absent), or a list of objects.
  SettingsSection section(std::string_view key) const;
  std::vector<SettingsSection> list(std::string_view key) const;
  // The field as it is (remote values and other free-form data); not checked further.
  const nlohmann::json* raw(std::string_view key) const;
  bool has(std::string_view key) const;
  // "file: service.field" for messages of the service's own checks.
  std::string where(std::string_view key) const;
  [[noreturn]] void fail(std::string_view key, std::string_view what) const;

  struct Tracking;  // the fields read so far, shared by a section and its nested ones

 private:
  friend class ServiceSettings;
  SettingsSection(const nlohmann::json* object, std::string path, std::shared_ptr<Tracking> tracking);
  const nlohmann::json* field(std::string_view key) const;

  const nlohmann::json* object_;  // null for an absent section
  std::string path_;              // "file: service" or "file: service.nested"
  std::shared_ptr<Tracking> tracking_;
  size_t entry_ = 0;  // this object's place in tracking_
};

class ServiceSettings {
 public:
  // The largest settings file that is read.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;

  // Reads the file and runs every service's reader on its section; on success the readers' results
  // replace the current settings. Throws SettingsError (naming the file and field) and keeps the
  // settings as they were: also for a file that is not a regular one (a link, FIFO or device),
  // over kMaxFileBytes or nested deeper than kMaxJsonDepth. Main thread, before the first engine
  // starts or between test runs.
  static void load(const std::filesystem::path& file);
  // The same from text; `source` names it in messages.
  static void loadText(std::string_view json, std::string_view source);
  // Back to the defaults (every reader on an empty section).
  static void reset();

  // Used by SettingsReader: `read` checks a section and returns the step that makes it current, so
  // that a file with an error anywhere changes nothing.
  using Reader = std::function<std::function<void()>(const SettingsSection&)>;
  static void addReader(std::string service, Reader read);

 private:
  static std::vector<std::function<void()>> readAll(const nlohmann::json* root, const std::string& source);
};

// One service's settings. Its reader registers while the program starts, from the stand-in's own
// .cpp, so a section counts once the game uses that stand-in (a file naming a service that nothing
// in the program reads is an error). Declare one at namespace scope in the stand-in's .cpp:
//   const sdk::SettingsReader<ConsentSettings> consentSettings("consent", &readConsentSettings);
// and read consentSettings() where needed. The reader builds the record from the section; with no
// file, or no section for the service, it sees an empty section, so its fallbacks are the defaults.
template <class T>
class SettingsReader {
 public:
  SettingsReader(std::string service, T (*read)(const SettingsSection&)) {
    ServiceSettings::addReader(std::move(service), [this, read](const SettingsSection& s) -> std::function<void()> {
      return [this, value = std::make_shared<T>(read(s))] { value_ = std::move(*value); };
    });
  }
  SettingsReader(const SettingsReader&) = delete;
  SettingsReader& operator=(const SettingsReader&) = delete;
  const T& operator()() const { return value_; }

 private:
  T value_{};
};

// ---- Call record ------------------------------------------------------------------------------

struct ServiceEvent {
  double time = 0;      // the engine's real seconds since start when recorded (0 without an engine)
  std::string service;  // "consent", "remote_config", ...
  // "call" into the stand-in, "callback" out of it, "withheld" (a callback that never comes), or
  // "note": what a stand-in or the game's services report of their own accord (a file that could
  // not be read or kept, the start-up chain's end)
  std::string kind;
  std::string operation;
  nlohmann::json arguments;  // an object; secrets as "present, length N"
  bool onWorker = false;     // recorded on a thread other than the main thread
};

class ServiceLog {
 public:
  // How many of the newest events are kept in memory; the file has them all.
  static constexpr size_t kEventsInMemory = 4096;

  // Any thread. An entry made on a worker carries the time it was made, on the frames' clock.
  static void call(std::string service, std::string operation, nlohmann::json arguments = nlohmann::json::object());
  static void callback(std::string service, std::string operation, nlohmann::json arguments = nlohmann::json::object());
  static void note(std::string service, std::string operation, nlohmann::json arguments = nlohmann::json::object());
  static void record(ServiceEvent event);
  // The newest events recorded since the last clear (at most kEventsInMemory), in order.
  static std::vector<ServiceEvent> events();
  static void clear();
  // From now on every event is also appended to `file` as one JSON line
  // {"time", "service", "kind", "operation", "arguments"[, "thread": "worker"]}; an empty path stops it.
  // A file that cannot be opened is logged once and the record stays in memory only. A line that
  // cannot be written (a full disk) is counted and said on standard error, where the engine's log,
  // off for most of a run, would not say it; the next line that can be written is preceded by a
  // note "service_log lines_lost" with their number.
  static void appendTo(const std::filesystem::path& file);
};

// How a key, token or id appears in the record: "present, length N", or "absent" when empty.
std::string secret(std::string_view value);

// ---- The process-wide instance of a service -------------------------------------------------

// What every service's defaultInstance() and install() share: the replacement a test installed,
// else the stand-in, made on first use. In the stand-in's .cpp:
//   Store& Store::defaultInstance() { return Installed<Store>::orStandIn(&LocalStore::instance); }
//   void Store::install(Store* replacement) { Installed<Store>::replacement = replacement; }
template <class Service>
struct Installed {
  static inline Service* replacement = nullptr;  // not owned; null: the stand-in

  template <class StandIn>
  static Service& orStandIn(StandIn& (*standIn)()) {
    if (replacement) return *replacement;
    return standIn();
  }
};

// ---- Answers on a later frame -----------------------------------------------------------------

// Runs `answer` as `how` says, never inside this call: after how.delaySeconds of real time (the
// engine's timers; at once when there is no engine) through the main-thread queue, so at the
// earliest on the next frame. Twice: the same answer again on the frame after. Worker: on a worker
// thread of the shared task pool. Never: recorded as "withheld" and dropped. Each run is recorded as
// a callback of `service`/`operation` with `arguments` just before the answer runs. Any thread.
void deliver(const Delivery& how, std::string service, std::string operation, nlohmann::json arguments,
             std::function<void()> answer);

// True on the thread that started the program (the one the frame loop runs on).
bool isMainThread();
// Runs `work` at once on the main thread, or hands it to the main-thread queue from any other, for
// wrappers whose SDK may call back on a worker.
void onMainThread(std::function<void()> work);

}  // namespace sdk
