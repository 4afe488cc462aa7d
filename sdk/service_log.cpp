// The record of what the game told each stand-in and what came back: one lock around the list and
// the open log file, since workers record too.
#include "sdk/stand_in.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/storage/atomic_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace sdk {
namespace {

// Static initialisation runs on the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();

struct Log {
  std::mutex mutex;
  std::deque<ServiceEvent> events;  // the newest kEventsInMemory
  int fd = -1;                      // appended to, opened as a data file
  std::filesystem::path file;
  size_t linesLost = 0;  // lines that could not be written since the last one that could
  bool torn = false;     // a failed write left part of a line in the file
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

// The whole of `bytes`, or false with errno set; *written says how much went before a failure.
bool writeAll(int fd, std::string_view bytes, size_t* written) {
  *written = 0;
  while (*written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + *written, bytes.size() - *written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    *written += static_cast<size_t>(n);
  }
  return true;
}

void keep(Log& log, ServiceEvent event) {
  log.events.push_back(std::move(event));
  if (log.events.size() > ServiceLog::kEventsInMemory) log.events.pop_front();
}

// Appends one event as a line, straight to the OS, so the record survives a crash. 0, or the OS
// error that stopped the write. Called with the lock held.
int append(Log& log, const ServiceEvent& event) {
  std::string line = toJson(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  if (log.torn) line.insert(line.begin(), '\n');  // ends the part a failed write left
  size_t written = 0;
  if (writeAll(log.fd, line, &written)) {
    log.torn = false;
    return 0;
  }
  log.torn = log.torn || written > 0;
  return errno;
}

}  // namespace

void ServiceLog::record(ServiceEvent event) {
  Log& log = state();
  const bool onMain = isMainThread();
  event.time = onMain ? (engine::Engine::exists() ? engine::Engine::current().time().realtimeSinceStartup : 0)
                      : engine::Time::realtimeOnAnyThread();
  event.onWorker = !onMain;
  if (event.arguments.is_null()) event.arguments = nlohmann::json::object();
  std::lock_guard lock(log.mutex);
  if (log.fd >= 0) {
    int failure = 0;
    if (log.linesLost > 0) {
      // Said first, in its place, once lines can be written again.
      const ServiceEvent lost{.time = event.time,
                              .service = "service_log",
                              .kind = "note",
                              .operation = "lines_lost",
                              .arguments = {{"count", log.linesLost}},
                              .onWorker = event.onWorker};
      failure = append(log, lost);
      if (failure == 0) {
        log.linesLost = 0;
        keep(log, lost);
      }
    }
    if (failure == 0) failure = append(log, event);
    // The engine's log is off for most of a run; standard error still reaches whoever started it.
    if (failure != 0 && log.linesLost++ == 0)
      std::fprintf(stderr, "services log: cannot write %s (%s); its lines are lost until writing works again\n",
                   log.file.c_str(), std::strerror(failure));
  }
  keep(log, std::move(event));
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

void ServiceLog::note(std::string service, std::string operation, nlohmann::json arguments) {
  record({.service = std::move(service),
          .kind = "note",
          .operation = std::move(operation),
          .arguments = std::move(arguments)});
}

std::vector<ServiceEvent> ServiceLog::events() {
  Log& log = state();
  std::lock_guard lock(log.mutex);
  return {log.events.begin(), log.events.end()};
}

void ServiceLog::clear() {
  Log& log = state();
  std::lock_guard lock(log.mutex);
  log.events.clear();
}

void ServiceLog::appendTo(const std::filesystem::path& file) {
  Log& log = state();
  std::lock_guard lock(log.mutex);
  if (log.fd >= 0) ::close(log.fd);
  log.fd = -1;
  log.file = file;
  log.linesLost = 0;
  log.torn = false;
  if (file.empty()) return;
  std::string why;
  log.fd = engine::openDataFileForAppend(file, &why);
  if (log.fd < 0) engine::log::error("Cannot open the services log ({}); calls are recorded in memory only", why);
}

bool isMainThread() { return std::this_thread::get_id() == kMainThread; }

std::string secret(std::string_view value) {
  return value.empty() ? "absent" : "present, length " + std::to_string(value.size());
}

}  // namespace sdk
