// SQLite side of the preferences store: opening and checking the file, loading it whole, and
// writing the pending changes in one transaction.
//
// Journal: rollback journal (journal_mode=DELETE) with synchronous=FULL rather than WAL. Both keep
// every commit atomic, so a killed process or a power cut leaves either the old or the new
// preferences; on the next open SQLite rolls a leftover journal back. WAL's gains (readers beside
// a writer, cheaper frequent commits) buy nothing for one thread saving now and then, while at
// rest it keeps committed data in "-wal"/"-shm" files that must travel with the database: a file
// copied or moved on its own could lose recent changes. With DELETE the database is one file
// whenever no save is running.
#include "engine/storage/prefs_store.h"

#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

static_assert(sizeof(int) == sizeof(std::int32_t), "preferences store 32-bit ints");

// Marks the file as ours, so that any other SQLite database found at the path counts as damaged.
constexpr std::int32_t kApplicationId = 0x566E4450;  // "VnDP"
constexpr int kSchemaVersion = 1;
// How long a save or open waits for another process's lock before giving up (real milliseconds).
// Short, because it blocks the main thread.
constexpr int kBusyTimeoutMs = 200;

// Kinds as stored in the "kind" column. Floats are stored as their 32-bit pattern in an INTEGER
// (0..2^32-1): a REAL column would turn NaN into NULL, the bit pattern round-trips every float.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };

std::string describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  text += " (SQLite code " + std::to_string(rc);
  // The OS error is only fresh for failures that came from the file system.
  const int primary = rc & 0xff;
  const bool fromFiles = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL;
  if (const int os = db && fromFiles ? sqlite3_system_errno(db) : 0; os != 0)
    text += std::string(", OS: ") + std::strerror(os);
  return text + ")";
}

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

enum class Standing {
  Usable,   // a regular file of ours to open, possibly just created empty
  Refused,  // something else stands at the path: moved aside like a damaged file
  Failed,   // the file cannot be created: why holds the OS's reason
};

// Looks at the path before SQLite opens it, which would follow a symbolic link (creating the
// database wherever a dangling one points), read on from a FIFO or device, and, when it cannot
// create the file, report the error of its read-only retry ("No such file or directory")
// rather than the real one. A missing file is created here, empty, so the real error is known.
Standing checkFile(const fs::path& file, std::string& why) {
  struct stat info;
  if (::lstat(file.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode))
      why = "it is a symbolic link, and preferences are kept only in a file of their own";
    else if (!S_ISREG(info.st_mode))
      why = "it is not a regular file (a folder, FIFO, device or socket)";
    else if (static_cast<std::uintmax_t>(info.st_size) > PrefsStore::kMaxFileBytes)
      why = "it is " + std::to_string(info.st_size) + " bytes, over the cap of " +
            std::to_string(PrefsStore::kMaxFileBytes);
    else
      return Standing::Usable;
    return Standing::Refused;
  }
  if (errno != ENOENT) {
    why = std::string("cannot look at it: ") + std::strerror(errno);
    return Standing::Failed;
  }
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return Standing::Failed;
  }
  ::close(fd);
  return Standing::Usable;
}

}  // namespace

class PrefsStore::Database {
 public:
  ~Database() {
    for (sqlite3_stmt* statement : {upsert, remove, clear}) sqlite3_finalize(statement);
    sqlite3_close_v2(db);
  }

  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // First column of the first row of `sql` as an integer; 0 when there is no row.
  int queryInt(const char* sql, std::int64_t& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(statement);
      out = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
      rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_finalize(statement);
    return rc;
  }

  // Steps a prepared statement to its end and resets it for the next use; SQLITE_OK when done.
  int run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // Owned; closed by the destructor. Statements are prepared once after the file checked out.
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* clear = nullptr;
};

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) {}

PrefsStore::~PrefsStore() { save(); }

std::unique_ptr<PrefsStore> PrefsStore::open(const fs::path& file) {
  std::unique_ptr<PrefsStore> store(new PrefsStore(file));
  std::error_code ec;
  const bool existed = fs::symlink_status(file, ec).type() != fs::file_type::not_found;
  const auto cannotCreate = [&](const std::string& why) {
    engine::log::error(
        "cannot create preferences file {}: {}; this session keeps preferences in memory only "
        "— make the data folder writable or pass --data-dir",
        file.string(), why);
    return std::move(store);
  };

  std::string why;
  const Standing standing = checkFile(file, why);
  if (standing == Standing::Failed) return cannotCreate(why);
  if (standing == Standing::Usable) {
    const Connect first = store->connect(why);
    if (first == Connect::Ok) return store;
    if (first == Connect::Busy) {
      engine::log::error(
          "preferences file {} is held by another process ({}); this session keeps preferences "
          "in memory only and will not save them — close the other copy of the game",
          file.string(), why);
      return store;
    }
    if (!existed) return cannotCreate(why);
  }

  std::string aside;
  std::string moveError;
  if (!moveAside(file, &aside, &moveError)) {
    engine::log::error(
        "preferences file {} is damaged ({}) and could not be moved aside: {}; this session keeps "
        "preferences in memory only — move the file away by hand",
        file.string(), why, moveError);
    return store;
  }
  engine::log::error(
      "preferences file {} was damaged ({}); moved it aside to {} and started with empty "
      "preferences",
      file.string(), why, aside);

  store->values_.clear();
  if (checkFile(file, why) != Standing::Usable || store->connect(why) != Connect::Ok)
    engine::log::error(
        "cannot create a fresh preferences file {}: {}; this session keeps preferences in memory "
        "only — make the data folder writable or pass --data-dir",
        file.string(), why);
  return store;
}

PrefsStore::Connect PrefsStore::connect(std::string& why) {
  auto database = std::make_unique<Database>();
  int rc =
      sqlite3_open_v2(file_.c_str(), &database->db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
  const auto failed = [&](std::string reason) {
    why = std::move(reason);
    return isBusy(rc) ? Connect::Busy : Connect::Failed;
  };
  if (rc != SQLITE_OK) return failed(describe(database->db, rc));
  Database& d = *database;
  sqlite3_extended_result_codes(d.db, 1);
  sqlite3_busy_timeout(d.db, kBusyTimeoutMs);

  // The first read: a file of random bytes fails here with "file is not a database".
  std::int64_t objects = 0;
  if ((rc = d.queryInt("SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) return failed(describe(d.db, rc));
  if ((rc = d.exec("PRAGMA journal_mode=DELETE")) != SQLITE_OK) return failed(describe(d.db, rc));
  if ((rc = d.exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return failed(describe(d.db, rc));

  if (objects == 0) {
    // A new (or empty) file: make it ours in one transaction so a crash cannot leave half a schema.
    const std::string schema =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
        " WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion) +
        ";"
        "COMMIT;";
    if ((rc = d.exec(schema.c_str())) != SQLITE_OK) {
      const std::string reason = describe(d.db, rc);
      if (!sqlite3_get_autocommit(d.db)) d.exec("ROLLBACK");
      return failed(reason);
    }
  } else {
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    if ((rc = d.queryInt("PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (rc = d.queryInt("PRAGMA user_version", version)) != SQLITE_OK)
      return failed(describe(d.db, rc));
    if (applicationId != kApplicationId || version != kSchemaVersion)
      return failed("not a preferences database of this game: application id " + std::to_string(applicationId) +
                    ", schema version " + std::to_string(version));

    // quick_check reads every page, so damage deep in the file is found now, not at a later save.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(d.db, "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      rc = SQLITE_OK;
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK) return failed(describe(d.db, rc));
    if (verdict != "ok") return failed("integrity check: " + verdict);

    sqlite3_stmt* load = nullptr;
    rc = sqlite3_prepare_v2(d.db, "SELECT key, kind, value FROM prefs", -1, &load, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(load)) == SQLITE_ROW) {
      rc = SQLITE_OK;
      if (sqlite3_column_type(load, 0) != SQLITE_TEXT) continue;  // unreachable by our own writes
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(load, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(load, 0)));
      const std::int64_t kind = sqlite3_column_int64(load, 1);
      const int type = sqlite3_column_type(load, 2);
      const std::int64_t number = type == SQLITE_INTEGER ? sqlite3_column_int64(load, 2) : -1;
      if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
        values_.emplace(std::move(key), static_cast<std::int32_t>(number));
      } else if (kind == static_cast<int>(Kind::Float) && number >= 0 && number <= UINT32_MAX) {
        values_.emplace(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
      } else if (kind == static_cast<int>(Kind::Text) && type == SQLITE_TEXT) {
        values_.emplace(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(load, 2)),
                                                    static_cast<size_t>(sqlite3_column_bytes(load, 2))));
      } else {
        engine::log::warn(
            "preferences file {}: key \"{}\" holds a value that is not of its kind {}; it reads "
            "as absent until it is set again",
            file_.string(), key, kind);
      }
    }
    const std::string reason = describe(d.db, rc);
    sqlite3_finalize(load);
    if (rc != SQLITE_DONE) {
      values_.clear();
      return failed(reason);
    }
  }

  const auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
    return sqlite3_prepare_v3(d.db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  };
  if ((rc = prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", d.upsert)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM prefs WHERE key = ?1", d.remove)) != SQLITE_OK ||
      (rc = prepare("DELETE FROM prefs", d.clear)) != SQLITE_OK) {
    values_.clear();
    return failed(describe(d.db, rc));
  }
  db_ = std::move(database);
  return Connect::Ok;
}

bool PrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int PrefsStore::getInt(std::string_view key, int def) const {
  const auto it = values_.find(key);
  const auto* value = it == values_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
  return value ? *value : def;
}

float PrefsStore::getFloat(std::string_view key, float def) const {
  const auto it = values_.find(key);
  const auto* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return value ? *value : def;
}

std::string PrefsStore::getString(std::string_view key, std::string_view def) const {
  const auto it = values_.find(key);
  const auto* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value ? *value : std::string(def);
}

void PrefsStore::setInt(std::string_view key, int value) { set(key, std::int32_t{value}); }
void PrefsStore::setFloat(std::string_view key, float value) { set(key, value); }
void PrefsStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void PrefsStore::set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Same kind and same bits (so NaN equals itself, -0 differs from 0) is not a change.
    const auto* oldFloat = std::get_if<float>(&it->second);
    const auto* newFloat = std::get_if<float>(&value);
    const bool same = oldFloat && newFloat
                          ? std::bit_cast<std::uint32_t>(*oldFloat) == std::bit_cast<std::uint32_t>(*newFloat)
                          : it->second == value;
    if (same) return;
    it->second = std::move(value);
  }
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefsStore::deleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefsStore::deleteAll() {
  if (values_.empty() && dirty_.empty()) return;
  values_.clear();
  dirty_.clear();
  clearAll_ = true;
}

bool PrefsStore::save() {
  if (!hasUnsavedChanges()) return true;
  if (!db_) {
    engine::log::error(
        "preferences are kept in memory only this session ({} could not be used at start); "
        "changes will be lost at quit",
        file_.string());
    return false;
  }
  std::string why;
  if (!writePending(why)) {
    engine::log::error(
        "cannot save preferences to {}: {}; the changes stay in memory and the next save tries "
        "again — free disk space, make the folder writable or close the program holding the file",
        file_.string(), why);
    return false;
  }
  dirty_.clear();
  clearAll_ = false;
  return true;
}

bool PrefsStore::writePending(std::string& why) {
  Database& d = *db_;
  // IMMEDIATE takes the write lock up front, so a locked file fails here before any work.
  int rc = d.exec("BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && clearAll_) rc = d.run(d.clear);
  for (auto key = dirty_.begin(); rc == SQLITE_OK && key != dirty_.end(); ++key) {
    const auto it = values_.find(*key);
    if (it == values_.end()) {
      sqlite3_bind_text(d.remove, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
      rc = d.run(d.remove);
      continue;
    }
    // Bound values only: keys and texts come from the player and the game and are never SQL.
    sqlite3_stmt* upsert = d.upsert;
    sqlite3_bind_text(upsert, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
      sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Int));
      sqlite3_bind_int64(upsert, 3, *i);
    } else if (const auto* f = std::get_if<float>(&it->second)) {
      sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Float));
      sqlite3_bind_int64(upsert, 3, std::bit_cast<std::uint32_t>(*f));
    } else {
      const auto& text = std::get<std::string>(it->second);
      sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Text));
      sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    rc = d.run(upsert);
  }
  if (rc == SQLITE_OK) rc = d.exec("COMMIT");
  if (rc == SQLITE_OK) return true;
  why = describe(d.db, rc);
  // Some errors (disk full, I/O) already rolled back; a busy COMMIT leaves the transaction open.
  if (!sqlite3_get_autocommit(d.db)) d.exec("ROLLBACK");
  return false;
}

}  // namespace engine
