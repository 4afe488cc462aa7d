// POSIX implementation of the atomic writer: write-to-temporary, fsync, rename, fsync folder.
#include "engine/storage/atomic_file.h"

#include "engine/log/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string_view>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string osError(int code) { return std::strerror(code); }

void setError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// Makes the rename itself durable: without it a power cut can bring back the old directory entry.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || (::fsync(fd) != 0 && errno != EINVAL)) {
    engine::log::warn("cannot sync folder {}: {}; the new file is in place but may not survive a power cut",
                      folder.string(), osError(errno));
  }
  if (fd >= 0) ::close(fd);
}

bool pathTaken(const fs::path& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// When this process started, as file times count (taken when the program is loaded).
const timespec kProcessStart = [] {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}();

bool before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The writer's process id in a temporary's name "<target>.tmp-<pid>-<n>", or 0 when the name is not one.
pid_t temporaryOwner(std::string_view name) {
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  name.remove_prefix(mark + kTemporaryMark.size());
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return 0;
  pid_t pid = 0;
  unsigned counter = 0;
  const std::string_view pidText = name.substr(0, dash), counterText = name.substr(dash + 1);
  const auto [pidEnd, pidError] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
  const auto [end, error] = std::from_chars(counterText.data(), counterText.data() + counterText.size(), counter);
  if (pidError != std::errc() || pidEnd != pidText.data() + pidText.size() || error != std::errc() ||
      end != counterText.data() + counterText.size() || pid <= 0)
    return 0;
  return pid;
}

// The content of an open file, read to its end, or nullopt with errno set. More than maxBytes is
// an error (EFBIG), found without reading past the cap.
std::optional<std::string> readOpenFile(int fd, size_t maxBytes) {
  std::string content;
  struct stat info;
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    content.reserve(std::min(static_cast<size_t>(info.st_size), maxBytes));
  char buffer[64 * 1024];
  for (;;) {
    const size_t room = maxBytes - content.size();
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, room + 1));
    if (got == 0) return content;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (static_cast<size_t>(got) > room) {
      errno = EFBIG;
      return std::nullopt;
    }
    content.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

bool writeFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
  // pid + counter make the name unique among our own writers; O_EXCL guards against anything else.
  static std::atomic<unsigned> counter{0};
  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = path;
    temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    setError(error, "cannot write " + path.string() + ": cannot create temporary " + temporary.string() + ": " +
                        osError(errno));
    return false;
  }

  const char* step = nullptr;
  int cause = 0;
  const auto failed = [&](const char* what) {
    step = what;
    cause = errno;
  };
  if (!writeAll(fd, bytes))
    failed("writing");
  else if (::fsync(fd) != 0)
    failed("syncing");
  if (::close(fd) != 0 && !step) failed("closing");
  if (!step && ::rename(temporary.c_str(), path.c_str()) != 0) failed("renaming");
  if (step) {
    ::unlink(temporary.c_str());
    setError(error, "cannot write " + path.string() + ": " + step + " temporary " + temporary.string() +
                        " failed: " + osError(cause));
    return false;
  }
  // The old file is already replaced here, so a folder sync failure is only warned about:
  // reporting failure would make the caller believe the old content still stands.
  syncFolder(folderOf(path));
  return true;
}

std::optional<std::string> readWholeFile(const fs::path& path, std::string* error, ReadFailure* failure,
                                         size_t maxBytes) {
  const auto fail = [&](ReadFailure why) -> std::optional<std::string> {
    const int cause = errno;
    setError(error, "cannot read " + path.string() + ": " +
                        (why == ReadFailure::TooLarge ? "it is over the " + std::to_string(maxBytes) + " byte cap"
                                                      : osError(cause)));
    if (failure) *failure = why;
    return std::nullopt;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno == ENOENT ? ReadFailure::Missing : ReadFailure::Io);
  std::optional<std::string> content = readOpenFile(fd, std::min(maxBytes, std::string().max_size()));
  const int cause = errno;
  ::close(fd);
  errno = cause;
  return content ? content : fail(cause == EFBIG ? ReadFailure::TooLarge : ReadFailure::Io);
}

std::optional<std::string> readDataFile(const fs::path& path, size_t maxBytes, std::string* error,
                                        ReadFailure* failure) {
  const auto fail = [&](ReadFailure why, const std::string& what) -> std::optional<std::string> {
    setError(error, "cannot read " + path.string() + ": " + what);
    if (failure) *failure = why;
    return std::nullopt;
  };
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; it means nothing to a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    const int cause = errno;
    if (cause == ENOENT) return fail(ReadFailure::Missing, osError(cause));
    if (cause == ELOOP) return fail(ReadFailure::NotAFile, "it is a symbolic link, not a file of the game's own");
    return fail(ReadFailure::Io, osError(cause));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info;
  if (::fstat(fd, &info) != 0) return fail(ReadFailure::Io, osError(errno));
  // A folder fails as reading it would (an I/O error), as readWholeFile reports it.
  if (S_ISDIR(info.st_mode)) return fail(ReadFailure::Io, osError(EISDIR));
  if (!S_ISREG(info.st_mode))
    return fail(ReadFailure::NotAFile, S_ISFIFO(info.st_mode)
                                           ? "it is a FIFO, not a file of the game's own"
                                           : "it is a device or socket, not a file of the game's own");
  const auto tooLarge = [&] {
    return fail(ReadFailure::TooLarge, "it is over the " + std::to_string(maxBytes) + " byte cap for this file");
  };
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  std::optional<std::string> content = readOpenFile(fd, maxBytes);
  if (!content) return errno == EFBIG ? tooLarge() : fail(ReadFailure::Io, osError(errno));
  return content;
}

int openDataFileForAppend(const fs::path& path, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  std::string why;
  struct stat info;
  if (fd < 0)
    why = errno == ELOOP ? "it is a symbolic link, not a file of the game's own" : osError(errno);
  else if (::fstat(fd, &info) != 0)
    why = osError(errno);
  else if (!S_ISREG(info.st_mode))
    why = "it is a FIFO, device or socket, not a file of the game's own";
  else
    return fd;
  if (fd >= 0) ::close(fd);
  setError(error, "cannot append to " + path.string() + ": " + why);
  return -1;
}

int removeStaleTemporaries(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path entry = it->path();
    const pid_t owner = temporaryOwner(entry.filename().string());
    if (owner == 0 || owner == ::getpid()) continue;  // this process's own may be mid-write
    struct stat info;
    if (::lstat(entry.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !before(info.st_mtim, kProcessStart)) continue;
    // A live writer (another copy of the game on the same folder) is mid-save: leave its file alone.
    if (::kill(owner, 0) == 0 || errno == EPERM) continue;
    if (::unlink(entry.c_str()) == 0) {
      ++removed;
    } else {
      engine::log::warn("cannot remove the stale temporary {}: {}", entry.string(), osError(errno));
    }
  }
  if (ec) engine::log::warn("cannot look for stale temporaries in {}: {}", folder.string(), ec.message());
  return removed;
}

bool moveAside(const fs::path& path, std::string* newPath, std::string* error) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &utc);

  fs::path base = path;
  base += std::string(".damaged-") + stamp;
  fs::path target = base;
  // A name that is taken is skipped, never overwritten: an earlier damaged file is just as precious.
  for (int n = 1; pathTaken(target); ++n) {
    if (n > 1000) {
      setError(error, "cannot move " + path.string() + " aside: every name like " + base.string() +
                          "-N is taken; move the old damaged files elsewhere");
      return false;
    }
    target = base;
    target += "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    setError(error, "cannot move " + path.string() + " aside to " + target.string() + ": " + osError(errno));
    return false;
  }
  if (newPath) *newPath = target.string();
  return true;
}

}  // namespace engine
