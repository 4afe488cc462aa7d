/*
 * Offers the five lists by name to the field helpers, through a static table that outlives the
 * returned span.
 */
#include "core/LevelType.h"

#include <array>

std::span<const RecordField<LevelType>> LevelType::Fields() {
  static const std::array<RecordField<LevelType>, 5> kFields{{
      {"boomLevel", &LevelType::boomLevel},
      {"cageLevel", &LevelType::cageLevel},
      {"sleepLevel", &LevelType::sleepLevel},
      {"eggLevel", &LevelType::eggLevel},
      {"lockStandLevel", &LevelType::lockStandLevel},
  }};
  return kFields;
}
