// Shared by the storage tests: a throw-away folder, and a way to make writes fail that works even
// when the tests run as root (where read-only permissions stop nothing).
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// A fresh empty folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("vondrake-storage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Sorted names of what is directly inside, to spot leftover temporaries.
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) result.push_back(entry.path().filename());
    std::sort(result.begin(), result.end());
    return result;
  }

 private:
  std::filesystem::path path_;
};

// While it lives no file of this process can grow (RLIMIT_FSIZE 0, enforced for root too), so
// writes fail with EFBIG as on a full disk. SIGXFSZ is ignored so the failure is an error code.
class NoFileGrowth {
 public:
  NoFileGrowth() {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit none = saved_;
    none.rlim_cur = 0;
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~NoFileGrowth() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  NoFileGrowth(const NoFileGrowth&) = delete;
  NoFileGrowth& operator=(const NoFileGrowth&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

// While it lives no file can be created in the folder: its mode is 0555 and, for root (whom modes
// do not stop), it is made immutable where the file system allows. creationError() is the errno
// that creating a file there gets, 0 when it still works (the test should then skip).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
    ::chmod(folder_.c_str(), 0555);
    if (::geteuid() == 0) setImmutable(true);
    const std::filesystem::path probe = folder_ / ".probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    creationError_ = fd < 0 ? errno : 0;
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
    }
  }
  ~ReadOnlyFolder() {
    if (::geteuid() == 0) setImmutable(false);
    ::chmod(folder_.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  int creationError() const { return creationError_; }

 private:
  void setImmutable(bool on) {
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }

  std::filesystem::path folder_;
  int creationError_ = 0;
};

// Things that can stand where the game keeps one of its own files and that it must not read: each
// would stall start-up, send the read or a new file outside the folder, or fill the memory.
struct Intruder {
  const char* name;
  std::function<void(const std::filesystem::path& at, std::uintmax_t cap)> place;
};

inline std::vector<Intruder> intruders() {
  namespace fs = std::filesystem;
  return {
      {"a FIFO", [](const fs::path& at, std::uintmax_t) { ::mkfifo(at.c_str(), 0644); }},
      {"a link to an endless device", [](const fs::path& at, std::uintmax_t) { fs::create_symlink("/dev/zero", at); }},
      {"a dangling link",
       [](const fs::path& at, std::uintmax_t) { fs::create_symlink(at.parent_path() / "elsewhere", at); }},
      {"a file over the cap",
       [](const fs::path& at, std::uintmax_t cap) {
         // Sparse: as large as it says without taking the disk space.
         const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT, 0644);
         (void)!::ftruncate(fd, static_cast<off_t>(cap + 1));
         ::close(fd);
       }},
  };
}

// A process id that is certainly not running: a child that has already ended and been reaped.
inline pid_t endedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

}  // namespace engine::testing
