/*
 * Fills a level record from one sheet row by walking a table that pairs each column heading with a
 * member. Fields() is a separate table under the members' own names, so the sheet's "Sleep Level"
 * is the field "Sleep" there.
 */
#include "core/ScanLevel.h"

#include <array>

ScanLevel::ScanLevel(const CSVOnlineReader::Row& row) {
  struct Column {
    std::string_view name;
    int32_t ScanLevel::*field;
  };
  static constexpr std::array<Column, 5> kColumns{{
      {"Boom", &ScanLevel::boomLevel},
      {"CageLevel", &ScanLevel::CageLevel},
      {"Sleep Level", &ScanLevel::Sleep},
      {"Egg Level", &ScanLevel::Egg},
      {"LockStandLevel", &ScanLevel::LockStandLevel},
  }};
  for (const Column& column : kColumns) {
    const auto cell = row.find(column.name);
    if (cell == row.end()) return;
    std::string why;
    const std::optional<int32_t> value = ParseInt32Cell(cell->second, why);
    // Fields already read keep their values: with Boom 4, CageLevel 7 and Sleep Level "x", the
    // record ends as 4, 7, 0, 0, 0.
    if (!value) return;
    this->*column.field = *value;
  }
}

std::span<const RecordField<ScanLevel>> ScanLevel::Fields() {
  static const std::array<RecordField<ScanLevel>, 5> kFields{{
      {"boomLevel", &ScanLevel::boomLevel},
      {"CageLevel", &ScanLevel::CageLevel},
      {"Sleep", &ScanLevel::Sleep},
      {"Egg", &ScanLevel::Egg},
      {"LockStandLevel", &ScanLevel::LockStandLevel},
  }};
  return kFields;
}
