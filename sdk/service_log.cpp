// The record of what the game told each stand-in and what came back: one lock around the list and
// the open log file, since workers record too.
#include "sdk/stand_in.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/storage/atomic_file.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace sdk {
namespace {

// Static initialisation runs on the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

struct Log {
  std::mutex mutex;
  std::vector<ServiceEvent> events;
  std::FILE* file = nullptr;  // appended to, opened as a data file
  double lastMainTime = 0;    // what a worker's entry is stamped with
};

Log& state() {
  static Log instance;
  return instance;
}

nlohmann::json toJson(const ServiceEvent& e) {
  nlohmann::json line = {{"time", std::round(e.time * 1000) / 1000},
                         {"service", e.service},
                         {"kind", e.kind},
                         {"operation", e.operation},
                         {"arguments", e.arguments}};
  if (e.onWorker) line["thread"] = "worker";
  return line;
}

}  // namespace

void ServiceLog::record(ServiceEvent event) {
  Log& log = state();
  const bool onMain = isMainThread();
  const double now = onMain && engine::Engine::exists() ? engine::Engine::current().time().realtimeSinceStartup : 0;
  if (event.arguments.is_null()) event.arguments = nlohmann::json::object();
  std::lock_guard lock(log.mutex);
  if (onMain) log.lastMainTime = now;
  event.time = onMain ? now : log.lastMainTime;
  event.onWorker = !onMain;
  if (log.file) {
    // One line a write, flushed, so the record survives a crash.
    const std::string line = toJson(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    std::fwrite(line.data(), 1, line.size(), log.file);
    std::fflush(log.file);
  }
  log.events.push_back(std::move(event));
}

void ServiceLog::call(std::string service, std::string operation, nlohmann::json arguments) {
  record({.service = std::move(service),
          .kind = "call",
          .operation = std::move(operation),
          .arguments = std::move(arguments)});
}

void ServiceLog::callback(std::string service, std::string operation, nlohmann::json arguments) {
  record({.service = std::move(service),
          .kind = "callback",
          .operation = std::move(operation),
          .arguments = std::move(arguments)});
}

std::vector<ServiceEvent> ServiceLog::events() {
  Log& log = state();
  std::lock_guard lock(log.mutex);
  return log.events;
}

void ServiceLog::clear() {
  Log& log = state();
  std::lock_guard lock(log.mutex);
  log.events.clear();
}

void ServiceLog::appendTo(const std::filesystem::path& file) {
  Log& log = state();
  std::lock_guard lock(log.mutex);
  if (log.file) std::fclose(log.file);
  log.file = nullptr;
  if (file.empty()) return;
  std::string why;
  const int fd = engine::openDataFileForAppend(file, &why);
  if (fd >= 0) log.file = ::fdopen(fd, "a");
  if (!log.file) {
    if (fd >= 0) ::close(fd);
    engine::log::error("Cannot open the services log ({}); calls are recorded in memory only", why);
  }
}

bool isMainThread() { return std::this_thread::get_id() == kMainThread; }

std::string secret(std::string_view value) {
  return value.empty() ? "absent" : "present, length " + std::to_string(value.size());
}

}  // namespace sdk
