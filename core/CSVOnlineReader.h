// Comma-separated tables: one sheet of an online spreadsheet downloaded as CSV, CSV text split into
// rows keyed by the header line's column names, and records filled from such a row by field name.
// Only the level-type leftovers (GetTypeLevel) use it.
#pragma once

#include "core/RecordFields.h"
#include "core/baselib/TypeName.h"
#include "engine/http/http.h"
#include "engine/log/log.h"
#include "sdk/task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSVOnlineReader {
 public:
  // Column name to cell text.
  using Row = std::map<std::string, std::string, std::less<>>;
  using Table = std::vector<Row>;

  // Stripped from both ends of every header name (both readers) and every value (ReadNew).
  static constexpr std::string_view TRIM_CHARS = "\"\r";
  // The pattern reader's separators: each character of a set ends a field or a line on its own.
  static constexpr std::string_view SPLIT_RE = ",";
  static constexpr std::string_view LINE_SPLIT_RE = "\n\r";

  // The deployment entry holding the spreadsheet service's root address: https://, or plain
  // http:// to this machine only.
  static constexpr const char* kRootAddressEntry = "spreadsheet_root_url";
  // A level sheet is a few kilobytes; a larger reply is not a sheet of ours.
  static constexpr size_t kMaxSheetBytes = size_t{4} << 20;
  // The engine's time-outs and the cap above; tests shorten them.
  static inline engine::HttpOptions DownloadOptions{.maxBodyBytes = kMaxSheetBytes};

  // Downloads sheet `gid` of the document `sheet` as CSV on a worker and ends the task on the main
  // thread, on a later frame, with ReadNew of the body. It fails, and its table is empty, when the
  // root address is missing or not allowed, the transfer fails or times out, the status is not
  // 2xx (an error page is not a table) or the body is over kMaxSheetBytes; an error line then
  // names the sheet. The document id, which lets anyone read the sheet, appears in the log only
  // as "present, length N".
  static sdk::Task<Table> ReadGSheet(std::string_view sheet, int32_t gid);

  // The tokenising reader: quotes understood (a field in quotes may hold commas and line feeds,
  // two quotes stand for one), surplus fields dropped, CRLF line ends read cleanly. Each line after
  // the header is a row, a trailing line feed making one more row with its first column empty.
  static Table ReadNew(std::string_view data);
  // The pattern reader: lines split at every line feed and carriage return, fields at every comma,
  // quotes taken literally; blank lines and lines whose first field is empty are skipped. Absent
  // text (a missing asset) logs "[ReadData] Read data null"; text of one line gives no rows.
  static Table Read(const std::optional<std::string>& data);

  // A new record filled from the row.
  template <NamedRecord T>
  static T Create(const Row& row) {
    T record{};
    Populate(record, row);
    return record;
  }

  // Writes each field the record lists whose name is a column of the row, read with the field's
  // type (see ParseCell). A cell that does not read is logged and skipped. Logs the record's type
  // and any "extend_data" note of the row.
  template <NamedRecord T>
  static T& Populate(T& record, const Row& row) {
    engine::log::info("{}", ShortName(TypeName<T>()));
    for (const RecordField<T>& field : T::Fields()) {
      const auto cell = row.find(field.name);
      if (cell == row.end()) continue;
      std::visit(
          [&](auto member) {
            using Value = std::remove_reference_t<decltype(record.*member)>;
            std::string why;
            if (std::optional<Value> value = ParseCell<Value>(cell->second, why))
              record.*member = std::move(*value);
            else
              engine::log::info("{}.{} not read: {}", ShortName(TypeName<T>()), field.name, why);
          },
          field.member);
    }
    if (const auto note = row.find("extend_data"); note != row.end() && !note->second.empty())
      engine::log::info("{}", note->second);
    return record;
  }

 private:
  // "Outer::Record" -> "Record".
  static std::string ShortName(const std::string& typeName);
};
