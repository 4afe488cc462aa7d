// The level numbers of another game's five kinds of level, collected from its level sheet.
#pragma once

#include "core/RecordFields.h"

#include <cstdint>
#include <span>
#include <vector>

struct LevelType {
  std::vector<int32_t> boomLevel;
  std::vector<int32_t> cageLevel;
  std::vector<int32_t> sleepLevel;
  std::vector<int32_t> eggLevel;
  std::vector<int32_t> lockStandLevel;

  static std::span<const RecordField<LevelType>> Fields();
};
