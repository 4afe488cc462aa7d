// One row of another game's level sheet: the level numbers of its five kinds of level.
#pragma once

#include "core/CSVOnlineReader.h"
#include "core/RecordFields.h"

#include <cstdint>
#include <span>

struct ScanLevel {
  int32_t boomLevel = 0;
  int32_t CageLevel = 0;
  int32_t Sleep = 0;
  int32_t Egg = 0;
  int32_t LockStandLevel = 0;

  ScanLevel() = default;
  // Reads the columns "Boom", "CageLevel", "Sleep Level", "Egg Level" and "LockStandLevel", in
  // that order, as whole numbers; the first missing or unreadable one ends the reading, so it and
  // the fields after it stay 0.
  explicit ScanLevel(const CSVOnlineReader::Row& row);

  static std::span<const RecordField<ScanLevel>> Fields();
};
