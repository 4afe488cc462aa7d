// The game's preferences (settings, progress flags, small counters) as named values that must
// survive a crash or a killed process: all kept in memory, written to an SQLite file on save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace engine {

// Threading: every call, including open, save and the destructor, is made from the main thread.
// Nothing here locks, and the SQLite connection is opened without its own mutex for that reason.
class PrefsStore {
 public:
  // The largest preferences file that is opened (64 MiB); every value is loaded into memory.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

  // Never fails. A file that cannot be opened or read, or holds something other than our
  // preferences, is moved aside (kept as "<file>.damaged-<time>") and a fresh empty one takes its
  // place; both paths are logged as an error. So is anything but a regular file of at most
  // kMaxFileBytes at the path: a symbolic link (never followed, so the database cannot end up
  // outside the data folder), a FIFO, a device, a folder. When even that fails, or another
  // process holds the file, the store keeps its values in memory only and logs an error naming
  // the OS's reason. Every value is loaded here; reads never touch the disk.
  static std::unique_ptr<PrefsStore> open(const std::filesystem::path& file);

  // Saves what is still unsaved (logged when that fails).
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A key holding a value of another kind reads as absent: getInt on a text key gives `def`.
  bool hasKey(std::string_view key) const;
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string_view def = "") const;

  // Each replaces both the value and its kind.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes every change since the last successful save in one transaction. On failure (disk
  // full, read-only folder, file locked by another process) logs an error and returns false; the
  // values stay in memory and the next save tries again with everything still pending. With
  // nothing pending it touches nothing and returns true. In memory-only mode it returns false.
  bool save();

  bool hasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }
  // True when open could not get a usable file: nothing will be written this session.
  bool inMemoryOnly() const { return db_ == nullptr; }
  const std::filesystem::path& file() const { return file_; }

 private:
  class Database;  // the SQLite connection and its prepared statements, in prefs_store.cpp
  enum class Connect { Ok, Busy, Failed };
  using Value = std::variant<std::int32_t, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };

  explicit PrefsStore(std::filesystem::path file);
  Connect connect(std::string& why);
  bool writePending(std::string& why);
  void set(std::string_view key, Value value);

  std::filesystem::path file_;
  std::unique_ptr<Database> db_;  // null in memory-only mode
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
  // Keys whose row may differ from values_: written when present there, deleted when absent.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
  bool clearAll_ = false;  // deleteAll since the last save: empty the table before the dirty keys
};

}  // namespace engine
