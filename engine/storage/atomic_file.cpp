// POSIX implementation of the atomic writer: write-to-temporary, fsync, rename, fsync folder.
#include "engine/storage/atomic_file.h"

#include "engine/log/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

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

fs::path folderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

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

}  // namespace

bool writeFileAtomically(const fs::path& path, std::string_view bytes, std::string* error) {
  // pid + counter make the name unique among our own writers; O_EXCL guards against anything else.
  static std::atomic<unsigned> counter{0};
  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = path;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    setError(error, "cannot write " + path.string() + ": cannot create temporary " + temporary.string() +
                        ": " + osError(errno));
    return false;
  }

  const char* step = nullptr;
  int cause = 0;
  const auto failed = [&](const char* what) {
    step = what;
    cause = errno;
  };
  if (!writeAll(fd, bytes)) failed("writing");
  else if (::fsync(fd) != 0) failed("syncing");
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

std::optional<std::string> readWholeFile(const fs::path& path, std::string* error, ReadFailure* failure) {
  const auto fail = [&](ReadFailure why) -> std::optional<std::string> {
    const int cause = errno;
    setError(error, "cannot read " + path.string() + ": " + osError(cause));
    if (failure) *failure = why;
    return std::nullopt;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno == ENOENT ? ReadFailure::Missing : ReadFailure::Io);

  std::string content;
  struct stat info;
  if (::fstat(fd, &info) == 0 && info.st_size > 0) content.reserve(static_cast<size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int cause = errno;
      ::close(fd);
      errno = cause;
      return fail(ReadFailure::Io);
    }
    content.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return content;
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
