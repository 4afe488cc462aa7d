/*
 * Fetches a spreadsheet sheet as CSV and turns CSV text into rows keyed by the header's names.
 * ReadGSheet builds the address from the deployment entry, starts the transfer and lets its
 * callback fail the task or complete it with ReadNew's table. Read is a second, simpler parser for
 * text already at hand; it shares only the trimming with ReadNew.
 */
#include "core/CSVOnlineReader.h"

#include "core/DeploymentSettings.h"
#include "engine/http/url.h"
#include "engine/tasks/main_thread.h"
#include "sdk/stand_in.h"

#include <utility>

namespace {

// Cuts quotes and carriage returns at the ends only; spaces stay, and so does a quote in the
// middle.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(CSVOnlineReader::TRIM_CHARS);
  // Text made up only of trimmed characters ends here; substr would throw on npos.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(CSVOnlineReader::TRIM_CHARS);
  return std::string(text.substr(first, last - first + 1));
}

// Every piece between separators, empty ones included: "a,,b" is three pieces, "" one.
std::vector<std::string_view> SplitAtAny(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t end = text.find_first_of(separators); end != std::string_view::npos;
       end = text.find_first_of(separators, start)) {
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // When the text ends in a separator, start equals its size, which substr accepts: "a," gives "a"
  // and an empty piece.
  pieces.push_back(text.substr(start));
  return pieces;
}

// The sheet as log lines name it: its gid, and the document id only by its length.
std::string SheetName(std::string_view documentId, int32_t gid) {
  return "sheet gid " + std::to_string(gid) + " (document id " + sdk::secret(documentId) + ")";
}

}  // namespace

sdk::Task<CSVOnlineReader::Table> CSVOnlineReader::ReadGSheet(std::string_view sheet, int32_t gid) {
  sdk::Task<Table> table;
  const std::string sheetName = SheetName(sheet, gid);
  // Ends the task on a later frame, as the download's answer would.
  auto refuse = [table, sheetName](const std::string& why) {
    engine::log::error("Could not read {}: {}; its table is empty", sheetName, why);
    engine::MainThread::post([table, why]() mutable { table.fail(why); });
  };

  std::string root = DeploymentSettings::Get(kRootAddressEntry);
  // The path added below starts with its own slash. A root of just "/" becomes empty here and is
  // refused as missing.
  if (root.ends_with('/')) root.pop_back();
  if (root.empty()) {
    refuse(std::string("deployment.json has no \"") + kRootAddressEntry + "\" for the spreadsheet service");
    return table;
  }
  if (!engine::isHttpsOrLoopbackHttp(root)) {
    refuse(std::string("the deployment entry \"") + kRootAddressEntry +
           "\" must be an https:// address (plain http only to this machine)");
    return table;
  }

  const std::string gidText = engine::urlEncoded(std::to_string(gid));
  auto address = [&](const std::string& documentId) {
    return root + "/spreadsheets/d/" + documentId + "/export?format=csv&id=" + documentId + "&gid=" + gidText;
  };
  // The same address with the document id masked; this form goes to the log, the real one only to
  // the request.
  const std::string shown = address("{document id " + sdk::secret(sheet) + "}");
  engine::log::info("Load:\n{}", shown);

  // A copy, so that setting logAs leaves the shared DownloadOptions unchanged.
  engine::HttpOptions options = DownloadOptions;
  options.logAs = shown;
  engine::httpGetText(
      address(engine::urlEncoded(sheet)),
      [table, sheetName](engine::HttpResult result) mutable {
        if (!result.ok) {
          engine::log::error("Could not read {}: {}; its table is empty", sheetName, result.error);
          table.fail(std::move(result.error));
          return;
        }
        table.complete(ReadNew(result.body));
      },
      std::move(options));
  return table;
}

CSVOnlineReader::Table CSVOnlineReader::ReadNew(std::string_view data) {
  std::string text(data);
  text += '\n';  // so a last line without a line end is read too

  std::vector<std::string> columns;
  Table table;
  Row row;
  std::string field;
  size_t fieldIndex = 0;
  bool inQuotes = false;
  bool headerLine = true;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // Two quotes in a row add one and leave inQuotes as it is. An empty quoted field also passes
      // here; the one quote it leaves is trimmed off later.
      if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        inQuotes = !inQuotes;
      }
      continue;
    }
    if (inQuotes || (c != ',' && c != '\n')) {
      field += c;
      continue;
    }
    // The first line fills columns, later ones look their names up by position. Trimming also
    // removes the carriage return that a CRLF line end leaves on the last field.
    if (headerLine)
      columns.push_back(Trimmed(field));
    else if (fieldIndex < columns.size())
      row.try_emplace(columns[fieldIndex], Trimmed(field));  // the first of two same-named columns wins
    field.clear();
    if (c == ',') {
      ++fieldIndex;
      continue;
    }
    if (!headerLine) table.push_back(std::move(row));
    // A moved-from map has no guaranteed content, so the next row starts from a fresh one.
    row = {};
    fieldIndex = 0;
    headerLine = false;
  }
  return table;
}

CSVOnlineReader::Table CSVOnlineReader::Read(const std::optional<std::string>& data) {
  if (!data) {
    engine::log::error("[ReadData] Read data null");
    return {};
  }
  const std::vector<std::string_view> lines = SplitAtAny(*data, LINE_SPLIT_RE);
  if (lines.size() < 2) return {};
  const std::vector<std::string_view> header = SplitAtAny(lines[0], SPLIT_RE);
  Table table;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> values = SplitAtAny(lines[i], SPLIT_RE);
    // SplitAtAny returns at least one piece, so front() exists. The empty line found between the
    // two characters of a CRLF is dropped here too.
    if (values.front().empty()) continue;
    Row row;
    // Stops at the shorter line: surplus cells are dropped, and columns without a cell are absent
    // from the row, not empty.
    for (size_t j = 0; j < header.size() && j < values.size(); ++j)
      row.insert_or_assign(Trimmed(header[j]), std::string(values[j]));  // a later same-named column wins
    table.push_back(std::move(row));
  }
  return table;
}

std::string CSVOnlineReader::ShortName(const std::string& typeName) {
  const size_t colons = typeName.rfind("::");
  return colons == std::string::npos ? typeName : typeName.substr(colons + 2);
}
