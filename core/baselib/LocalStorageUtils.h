// The base library's local storage: the two platform folders, a typed facade over the engine's
// preferences store (BuildIn), and a file-backed typed key-value store (Custom) kept in
// "NorvuSDK_LocalStorage.dat" in the data folder, read once by Init and rewritten whole in the
// background, at most once per save period, whenever it changed.
#pragma once

#include "core/baselib/LocalStorageFormat.h"
#include "core/baselib/TypeName.h"
#include "engine/datetime/date_time.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// A record that Custom::SetObject can keep: it writes itself to bytes and reads itself back.
template <class T>
concept LocalStorageRecord = requires(const T& value, std::string_view bytes) {
  { value.Serialize() } -> std::convertible_to<std::string>;
  { T::Deserialize(bytes) } -> std::same_as<std::optional<T>>;
};

class LocalStorageUtils {
 public:
  // A getter of Custom asked for another kind than the key holds (a usage error of the caller).
  class ConversionError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Caches the two folders, then runs Custom::InitCustomType(). Main thread.
  static void Init();
  // The engine's data folder and the content folder as cached by Init; empty before.
  static const std::string& PersistentDataPath() { return persistentDataPath; }
  static const std::string& StreamingAssetsPath() { return streamingAssetsPath; }

  // Straight to the engine's preferences store; nothing reaches the disk until Save() or the
  // engine's own save. Main thread only.
  class BuildIn {
   public:
    static void Save();
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // Stored as 1 or 0; reads true exactly when the stored integer is 1.
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    template <class T>
    requires std::is_enum_v<T>
    static void SetEnum(std::string_view key, T value) { SetInt(key, static_cast<int32_t>(value)); }
    template <class T>
    requires std::is_enum_v<T>
    static T GetEnum(std::string_view key, T defaultValue) {
      return static_cast<T>(GetInt(key, static_cast<int32_t>(defaultValue)));
    }
    // Stored as the tick count in decimal, without the kind; reads back unspecified. Text that is
    // not a tick count in the valid range reads as the default.
    static void SetDateTime(std::string_view key, engine::DateTime value);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);
  };

  // The file-backed store. Every operation holds the store's one lock; the saver runs on workers
  // of engine::TaskPool::shared() under that lock, so any thread may call these, and a caller may
  // wait for a save in progress.
  //
  // Each set or delete is whole on its own, but a group of them is not: a background save can
  // come between two sets and write the first without the second, and a process killed then keeps
  // only the first. There is no batch; nothing of the game needs two keys to change together.
  //
  // Besides the saver, the store saves once, on the calling thread, when the application pauses
  // and when it quits, so nothing set before a normal exit is lost.
  class Custom {
   public:
    static constexpr const char* SaveName = "NorvuSDK_LocalStorage.dat";
    // The largest store file that is read or written (64 MiB). A larger file is refused like a
    // damaged one; a save that would write a larger one fails and keeps the old file.
    static constexpr size_t MaxFileBytes = size_t{64} << 20;

    // Stops a saver started earlier, loads the file and starts the saver (first check at once,
    // then one each period of BaseLibConfig asyncInterval x 5 ms; 2.5 s by default).
    static void InitCustomType();
    // Replaces the map with the file's. A missing file gives an empty store; an unreadable or
    // damaged one (or one from a newer version, or anything but a regular file of at most
    // MaxFileBytes: a symbolic link, a FIFO, a device) is moved aside, kept, and the store starts
    // empty, with an error in the log that tells an I/O failure from bad content. Temporaries of
    // saves killed in earlier runs are removed first.
    static void Load();
    // Writes the whole map to the file in one atomic step. False, logged, when that fails; the
    // map stays intact and the saver tries again next period.
    static bool Save();

    static bool HasKey(std::string_view key);
    // Counts as a change even when the key is absent.
    static void DeleteKey(std::string_view key);

    static void SetInt(std::string_view key, int32_t value) { Set(key, value); }
    static void SetFloat(std::string_view key, float value) { Set(key, value); }
    static void SetDouble(std::string_view key, double value) { Set(key, value); }
    static void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    static void SetBool(std::string_view key, bool value) { Set(key, value); }
    static void SetDateTime(std::string_view key, engine::DateTime value) { Set(key, value); }
    template <class T>
    requires std::is_enum_v<T>
    static void SetEnum(std::string_view key, T value) {
      Set(key, LocalStorageEnum{TypeName<T>(), static_cast<int64_t>(value),
                                std::is_same_v<std::underlying_type_t<T>, int32_t>});
    }
    template <LocalStorageRecord T>
    static void SetObject(std::string_view key, const T& value) {
      Set(key, LocalStorageObject{TypeName<T>(), std::string(value.Serialize())});
    }

    // The stored value, or the default when the key is absent. A key holding another kind throws
    // ConversionError (the integer getter also takes an enumeration value of 32-bit underlying type).
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static double GetDouble(std::string_view key, double defaultValue = 0);
    static std::string GetString(std::string_view key, std::string defaultValue = "");
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);
    template <class T>
    requires std::is_enum_v<T>
    static T GetEnum(std::string_view key, T defaultValue) {
      const std::optional<LocalStorageValue> stored = Find(key);
      if (!stored) return defaultValue;
      if (const auto* e = std::get_if<LocalStorageEnum>(&*stored); e && e->type == TypeName<T>()) {
        return static_cast<T>(e->value);
      }
      if (const auto* i = std::get_if<int32_t>(&*stored); i && std::is_same_v<std::underlying_type_t<T>, int32_t>) {
        return static_cast<T>(*i);
      }
      throw WrongKind(key, *stored, TypeName<T>());
    }
    template <LocalStorageRecord T>
    static T GetObject(std::string_view key, T defaultValue) {
      const std::optional<LocalStorageValue> stored = Find(key);
      if (!stored) return defaultValue;
      if (const auto* o = std::get_if<LocalStorageObject>(&*stored); o && o->type == TypeName<T>()) {
        if (std::optional<T> value = T::Deserialize(o->bytes)) return std::move(*value);
        throw ConversionError("Local storage key '" + std::string(key) + "' holds a " + o->type +
                              " that does not read back; set it again to replace it");
      }
      throw WrongKind(key, *stored, TypeName<T>());
    }

   private:
    static void Set(std::string_view key, LocalStorageValue value);
    static std::optional<LocalStorageValue> Find(std::string_view key);
    static ConversionError WrongKind(std::string_view key, const LocalStorageValue& stored, std::string_view asked);
    template <class T>
    static T GetKind(std::string_view key, T defaultValue, std::string_view kind);
  };

 private:
  static inline std::string persistentDataPath;
  static inline std::string streamingAssetsPath;
};
