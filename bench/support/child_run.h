// One measured run in a fresh child process, so nothing the game makes once and keeps for the
// process (sprites, sound clips, glyphs) is left over from an earlier run. The child gets its own
// temporary data folder and no stdout or stderr (the benchmark's report owns stdout, and the
// game's log would bury it), fills in a plain-data report and sends it back through a pipe.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>

namespace bench_support {

// Runs work(folder, report) in a child and returns the report it sent; nothing, with the reason in
// `why`, when the child could not start, failed, or work returned false. The child's report and
// whatever it made are left to its exit: the end of a run is not measured.
template <class Report, class Work>
std::optional<Report> runInChild(const char* name, Work work, std::string& why) {
  static_assert(std::is_trivially_copyable_v<Report>, "the report crosses a pipe as bytes");
  std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
  char* folder = pattern.data();
  if (!mkdtemp(folder)) {
    why = "no temporary folder";
    return std::nullopt;
  }
  int channel[2];
  if (pipe(channel) != 0) {
    why = "no pipe";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return std::nullopt;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    auto* report = new Report{};
    const bool done = work(folder, *report);
    _exit(done && write(channel[1], report, sizeof *report) == sizeof *report ? 0 : 1);
  }
  close(channel[1]);
  auto report = std::make_optional<Report>();
  size_t received = 0;
  while (child > 0 && received < sizeof *report) {
    const ssize_t n = read(channel[0], reinterpret_cast<char*>(&*report) + received, sizeof *report - received);
    if (n <= 0) break;
    received += static_cast<size_t>(n);
  }
  close(channel[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (received != sizeof *report || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = "the child process failed";
    return std::nullopt;
  }
  return report;
}

}  // namespace bench_support
