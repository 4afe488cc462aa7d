// The two CSV readers on the texts a sheet export can hold, reading records by field name, and
// the level sheet's rows.
#include "core/CSVOnlineReader.h"
#include "core/LevelType.h"
#include "core/ScanLevel.h"
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Row = CSVOnlineReader::Row;
using Table = CSVOnlineReader::Table;

// Both table-driven tests use this: `text` goes into a reader and `rows` is the whole table
// expected back. Rows are keyed by column name, so a column left out of a row is a different
// result from a column holding an empty text.
struct ReaderCase {
  const char* name;
  std::string text;
  Table rows;
};

// The text after the last line feed still counts as a line here. "a,b\n1,2\n" therefore ends in a
// row whose only field is empty: a becomes "" and b, having no field, is left out.
TEST(CsvReader, ReadNewUnderstandsQuotesAndLineEnds) {
  const ReaderCase cases[] = {
      {"last line without a line end", "a,b\n1,2", {{{"a", "1"}, {"b", "2"}}}},
      {"a trailing line feed makes a row with an empty first column",
       "a,b\n1,2\n",
       {{{"a", "1"}, {"b", "2"}}, {{"a", ""}}}},
      {"CRLF and a quoted comma", "a,b\r\n\"x, y\",2\r\n", {{{"a", "x, y"}, {"b", "2"}}, {{"a", ""}}}},
      {"doubled quotes stand for one", "a\n\"say \"\"hi\"\" twice\"", {{{"a", "say \"hi\" twice"}}}},
      {"a quoted line feed stays in the field", "a,b\n\"x\ny\",2", {{{"a", "x\ny"}, {"b", "2"}}}},
      {"surplus fields are dropped", "a\n1,2,3", {{{"a", "1"}}}},
      {"the first of two same-named columns wins", "a,a\n1,2", {{{"a", "1"}}}},
      {"a missing field leaves its column out", "a,b\n1", {{{"a", "1"}}}},
      {"a header alone has no rows", "a,b", {}},
  };
  for (const ReaderCase& c : cases) EXPECT_EQ(CSVOnlineReader::ReadNew(c.text), c.rows) << c.name;
}

// Read and ReadNew are not interchangeable. Read splits "1,2" in quotes at the comma, so a gets
// the quote and the 1 while the rest is surplus; ReadNew would keep the comma in the field. With
// two same-named columns Read keeps the later value, ReadNew the first.
TEST(CsvReader, ReadSplitsAtEveryLineEndAndComma) {
  const ReaderCase cases[] = {
      {"an empty line is skipped", "a,b\n\n1,2", {{{"a", "1"}, {"b", "2"}}}},
      {"CRLF leaves empty pieces, which are skipped", "a,b\r\n1,2\r\n", {{{"a", "1"}, {"b", "2"}}}},
      {"quotes are ordinary characters", "a\n\"1,2\"", {{{"a", "\"1"}}}},
      {"a header name is trimmed, a value is not", "\"a\",b\n\"1\",2", {{{"a", "\"1\""}, {"b", "2"}}}},
      {"a line whose first field is empty is skipped", "a,b\n,2\n1,2", {{{"a", "1"}, {"b", "2"}}}},
      {"surplus fields are dropped", "a\n1,2,3", {{{"a", "1"}}}},
      {"the later of two same-named columns wins", "a,a\n1,2", {{{"a", "2"}}}},
      {"one line gives no rows", "a,b", {}},
      {"empty text gives no rows", "", {}},
  };
  // The capture spans all the cases, so the check after the loop also shows that an empty text is
  // not reported as null.
  engine::log::Capture log;
  for (const ReaderCase& c : cases) EXPECT_EQ(CSVOnlineReader::Read(c.text), c.rows) << c.name;
  EXPECT_FALSE(log.contains("[ReadData] Read data null"));
  // An absent text gives an empty table just as "" does; only the error line tells the two apart.
  EXPECT_TRUE(CSVOnlineReader::Read(std::nullopt).empty());
  EXPECT_TRUE(log.contains("[ReadData] Read data null", engine::log::Level::Error));
}

// The defaults matter to the tests: a 0, a false or an empty list afterwards is read as "nothing
// was written".
struct Record {
  int32_t level = 0;
  float speed = 0;
  bool locked = false;
  std::string title;
  std::vector<int32_t> stages;
  int32_t unlisted = 0;  // not in Fields(): no row can reach it

  // The array is static because the returned span only points at it; a local array would be gone
  // by the time a caller walks the fields.
  static std::span<const RecordField<Record>> Fields() {
    static const std::array<RecordField<Record>, 5> kFields{{
        {"level", &Record::level},
        {"speed", &Record::speed},
        {"locked", &Record::locked},
        {"title", &Record::title},
        {"stages", &Record::stages},
    }};
    return kFields;
  }
};

TEST(CsvReader, PopulateWritesListedFieldsThatRead) {
  engine::log::Capture log;
  // extend_data matches no field of Record, yet its text is expected in the log at Info level,
  // beside the type's name.
  const Record first = CSVOnlineReader::Create<Record>({{"level", "7"}, {"extend_data", "note"}});
  EXPECT_EQ(first.level, 7);
  EXPECT_TRUE(log.contains("Record", engine::log::Level::Info));
  EXPECT_TRUE(log.contains("note", engine::log::Level::Info));

  // Numbers may carry surrounding spaces, a plus sign and an exponent: "+2.5e1" is 2.5 times 10,
  // so 25.
  const Record all = CSVOnlineReader::Create<Record>(
      {{"level", " -12 "}, {"speed", "+2.5e1"}, {"locked", "True"}, {"title", "Cage, hard"}, {"unlisted", "9"}});
  EXPECT_EQ(all.level, -12);
  EXPECT_EQ(all.speed, 25.f);
  EXPECT_TRUE(all.locked);
  EXPECT_EQ(all.title, "Cage, hard");
  EXPECT_EQ(all.unlisted, 0);

  // Each cell that does not read is logged and skipped; the others are still written.
  Record kept;
  // Starting from 3 rather than the default shows that an unreadable cell keeps the old value
  // instead of resetting it to 0.
  kept.level = 3;
  // A number must read as a whole: "1,5" is refused, not cut to 1. A list field is refused even
  // for the plain cell "1".
  CSVOnlineReader::Populate(
      kept,
      {{"level", "x"}, {"speed", "1,5"}, {"locked", "yes"}, {"stages", "1"}, {"title", "still read"}, {"unused", "7"}});
  EXPECT_EQ(kept.level, 3);
  EXPECT_EQ(kept.speed, 0.f);
  EXPECT_FALSE(kept.locked);
  EXPECT_TRUE(kept.stages.empty());
  EXPECT_EQ(kept.title, "still read");
  for (const char* field : {"Record.level", "Record.speed", "Record.locked", "Record.stages"})
    EXPECT_TRUE(log.contains(field, engine::log::Level::Info)) << field;
  Record big;
  // One more than the largest int32_t, 2147483647. The value neither wraps nor is clamped, so
  // level stays 0.
  CSVOnlineReader::Populate(big, {{"level", "2147483648"}});
  EXPECT_EQ(big.level, 0);
  EXPECT_TRUE(log.contains("out of range"));
}

// Setting reports success as a bool and converts nothing: the text "4" is refused for an int32_t
// field although Populate would parse the same cell.
TEST(CsvReader, FieldsAreReachedOnlyByTheirListedNameAndType) {
  Record record;
  EXPECT_TRUE(SetFieldValue(record, "level", int32_t{4}));
  EXPECT_EQ(std::get<int32_t>(GetFieldValue(record, "level")), 4);
  EXPECT_FALSE(SetFieldValue(record, "level", std::string("4")));  // another type: nothing written
  EXPECT_FALSE(SetFieldValue(record, "unlisted", int32_t{4}));
  EXPECT_EQ(record.level, 4);
  EXPECT_EQ(record.unlisted, 0);
  // An unlisted name reads as std::monostate, so std::get with a field type would throw here.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(GetFieldValue(record, "unlisted")));
  EXPECT_EQ(std::get<std::string>(GetFieldValue(Record{.title = "t"}, "title")), "t");

  LevelType types;
  types.cageLevel = {1, 2};
  EXPECT_EQ(std::get<std::vector<int32_t>>(GetFieldValue(types, "cageLevel")), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(std::get<int32_t>(GetFieldValue(ScanLevel{}, "LockStandLevel")), 0);
}

// The columns are read in a fixed order, and the first failure ends the reading without an
// exception. With Boom 3, CageLevel 4 and no Sleep Level, the Egg Level of 6 is never taken and
// the result is 3, 4, 0, 0, 0. Populate differs: it skips the bad cell and carries on.
TEST(CsvReader, ScanLevelStopsAtTheFirstColumnItCannotRead) {
  struct Case {
    const char* name;
    Row row;
    std::array<int32_t, 5> read;  // boomLevel, CageLevel, Sleep, Egg, LockStandLevel
  };
  const Case cases[] = {
      {"every column",
       {{"Boom", "1"}, {"CageLevel", "2"}, {"Sleep Level", "3"}, {"Egg Level", "4"}, {"LockStandLevel", "5"}},
       {1, 2, 3, 4, 5}},
      {"an unreadable cell", {{"Boom", "3"}, {"CageLevel", "x"}, {"Sleep Level", "5"}}, {3, 0, 0, 0, 0}},
      {"a missing column", {{"Boom", "3"}, {"CageLevel", "4"}, {"Egg Level", "6"}}, {3, 4, 0, 0, 0}},
      {"an empty cell", {{"Boom", ""}, {"CageLevel", "4"}}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ScanLevel scan(c.row);
    // The inner parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::array{scan.boomLevel, scan.CageLevel, scan.Sleep, scan.Egg, scan.LockStandLevel}), c.read)
        << c.name;
  }
}

}  // namespace
