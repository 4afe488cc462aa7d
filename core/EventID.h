// The event bus's event numbers. Most come from other games of the template; this game posts
// BUY_PRODUCT_SUCCESS_FIRST and BUY_PRODUCT_SUCCESS, and its shop rows listen to CHANGE_LANGUAGE.
// Members that share a number are one event: a listener of PLAYER_DEAD hears
// CAT_MOVE_ON_BOARD_BEGIN.
#pragma once

#include <cstdint>
#include <string>

enum class EventID : int32_t {
  MOVE_COMPLETED = 0,
  CAT_MOVE_ON_BOARD_BEGIN = 1,
  CAT_MOVE_ON_BOARD_COMPLETED = 2,
  NONE = 3,
  PLAYER_DEAD = 1,
  PLAYER_RESPAWN = 2,
  DISABLE_OUTLINE_BIRD = 3,
  BUY_PRODUCT_SUCCESS_FIRST = 4,
  BUY_PRODUCT_SUCCESS = 5,
  CHANGE_LANGUAGE = 6,
  REMOVE_ADS = 7,
  FLY_OUT_RANDOM = 8,
  MINI_GAME_CONNECT_BIRD_EGG = 9,
  DOPAINT = 10,
  BUY_VIP_SUB = 11,
  CHANGE_VALUE_ITEM_BOMB = 12,
  CHANGE_VALUE_ITEM_WAND = 13,
  PAINTED_PIC = 14,
  PAINTED_AREA = 15,
  CHANGE_VALUE_ITEM_FIND = 13,
  CHANGE_VALUE_GEM = 14,
  CHANGE_VALUE_ITEM_PEN = 15,
  INIT_ADMOB_DONE = 16,
  EVENT_FARM_GIRL_BACKGROUND_CLICKED = 17,
  EVENT_FARM_PAN_DETECTION = 18,
  EVENT_FARM_ZOOM_DETECTION = 19,
  EVENT_FARM_LOCATE_BUTTON_CLICKED = 20,
  EVENT_FARM_GUIDE_MASK_BACKGROUND_CLICKED = 21,
  EVENT_FARM_GAMEPLAY_GUIDE_MASK_BACKGROUND_CLICKED = 22,
};

// The name the log shows for an event: the first member declared with its number
// ("CAT_MOVE_ON_BOARD_BEGIN" for 1); a number no member has reads as its decimal text.
std::string EventName(EventID id);
