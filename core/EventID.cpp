/*
 * Turns an event number into its log name by indexing a table of 23 names, so members sharing a
 * number read alike: PLAYER_DEAD is 1 and gives "CAT_MOVE_ON_BOARD_BEGIN".
 */
#include "core/EventID.h"

#include <array>
#include <string_view>

namespace {

// Indexed by the event's number: numbers run from 0 without gaps.
constexpr std::array<std::string_view, 23> kNames{
    "MOVE_COMPLETED",
    "CAT_MOVE_ON_BOARD_BEGIN",
    "CAT_MOVE_ON_BOARD_COMPLETED",
    "NONE",
    "BUY_PRODUCT_SUCCESS_FIRST",
    "BUY_PRODUCT_SUCCESS",
    "CHANGE_LANGUAGE",
    "REMOVE_ADS",
    "FLY_OUT_RANDOM",
    "MINI_GAME_CONNECT_BIRD_EGG",
    "DOPAINT",
    "BUY_VIP_SUB",
    "CHANGE_VALUE_ITEM_BOMB",
    "CHANGE_VALUE_ITEM_WAND",
    "PAINTED_PIC",
    "PAINTED_AREA",
    "INIT_ADMOB_DONE",
    "EVENT_FARM_GIRL_BACKGROUND_CLICKED",
    "EVENT_FARM_PAN_DETECTION",
    "EVENT_FARM_ZOOM_DETECTION",
    "EVENT_FARM_LOCATE_BUTTON_CLICKED",
    "EVENT_FARM_GUIDE_MASK_BACKGROUND_CLICKED",
    "EVENT_FARM_GAMEPLAY_GUIDE_MASK_BACKGROUND_CLICKED",
};

}  // namespace

std::string EventName(EventID id) {
  const auto value = static_cast<int32_t>(id);
  // The sign is tested before the cast, since a negative number would become a huge index. 22 is
  // the last named number; 23 gives "23" and -1 gives "-1".
  if (value < 0 || static_cast<size_t>(value) >= kNames.size()) return std::to_string(value);
  return std::string(kNames[static_cast<size_t>(value)]);
}
