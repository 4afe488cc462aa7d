// Kills a process that saves the local storage at random moments of its saving, again and again,
// and checks what each next start finds: every completed save is there, whole, and temporaries of
// the killed saves do not pile up. Drives the program built from local_storage_writer.cpp.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kill_harness {

struct Report {
  int kills = 0;
  int confirmedSaves = 0;       // "saved" lines read from the killed writers
  int killedMidSave = 0;        // kills that left a temporary behind
  int leftoverTemporaries = 0;  // at the end, after one more start
  std::string problem;          // empty when nothing was lost or torn
};

class Writer {
 public:
  Writer(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
  }
  ~Writer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  pid_t pid() const { return pid_; }

  // The next whole line of its output, waiting at most `limit`; nothing at the end of its output.
  std::optional<std::string> line(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (const size_t newline = buffer_.find('\n'); newline != std::string::npos) {
        std::string text = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        return text;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd ready{out_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) return std::nullopt;
      char chunk[4096];
      const ssize_t got = ::read(out_, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(got));
    }
  }

  // Kills it and returns every line it wrote before it died.
  std::vector<std::string> kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    std::vector<std::string> lines;
    while (auto text = line(std::chrono::milliseconds(0))) lines.push_back(*text);
    return lines;
  }

  // Waits for a normal end; its exit status.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
};

// Names in the folder that look like the temporaries of a save of `saveName`, except those of `owner`.
inline std::vector<std::string> temporaries(const std::filesystem::path& folder, const std::string& saveName,
                                            pid_t owner = 0) {
  std::vector<std::string> found;
  const std::string own = saveName + ".tmp-" + std::to_string(owner) + "-";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(saveName + ".tmp-") && !(owner > 0 && name.starts_with(own))) found.push_back(name);
  }
  return found;
}

// `kills` rounds: start the writer, check what it loaded, let it save for a random moment of up to
// maxDelay, kill it. Then one more start that only loads, and a look at the folder.
inline Report run(const std::string& program, const std::filesystem::path& folder, const std::string& saveName,
                  int kills, size_t blobBytes, std::chrono::microseconds maxDelay, unsigned seed) {
  Report report;
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delay(0, maxDelay.count());
  int confirmed = 0;  // the newest generation a writer said it saved
  const auto checkLoad = [&](Writer& writer, int round) {
    std::optional<std::string> loaded = writer.line(std::chrono::seconds(30));
    while (loaded && !loaded->starts_with("loaded ")) loaded = writer.line(std::chrono::seconds(30));  // log lines
    std::istringstream words(loaded.value_or(""));
    std::string verb, state;
    int generation = -1;
    words >> verb >> generation >> state;
    std::ostringstream problem;
    if (verb != "loaded")
      problem << "start " << round << " said \"" << loaded.value_or("nothing") << "\"";
    else if (state != "whole")
      problem << "start " << round << " found generation " << generation << " torn";
    else if (generation < confirmed)
      problem << "start " << round << " found generation " << generation << ", but " << confirmed << " was saved";
    else if (auto left = temporaries(folder, saveName, writer.pid()); !left.empty())
      problem << "start " << round << " left " << left.size() << " temporaries of earlier saves, such as " << left[0];
    report.problem = problem.str();
    return report.problem.empty();
  };

  for (int round = 0; round < kills; ++round) {
    Writer writer(program, {folder.string(), std::to_string(blobBytes)});
    if (!checkLoad(writer, round)) return report;
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    for (const std::string& text : writer.kill()) {
      int generation = 0;
      if (std::sscanf(text.c_str(), "saved %d", &generation) == 1) {
        confirmed = std::max(confirmed, generation);
        ++report.confirmedSaves;
      }
    }
    ++report.kills;
    if (!temporaries(folder, saveName).empty()) ++report.killedMidSave;
  }
  Writer last(program, {folder.string(), std::to_string(blobBytes), "--load-only"});
  if (!checkLoad(last, kills)) return report;
  if (last.wait() != 0) report.problem = "the last start did not end normally";
  report.leftoverTemporaries = static_cast<int>(temporaries(folder, saveName).size());
  return report;
}

}  // namespace kill_harness
