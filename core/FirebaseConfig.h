// The keys of the remote configuration service, exactly as they are published there.
#pragma once

// Pairs compile-time constants with the key texts that remote values are looked up by; it has no
// state and reads no value itself. The text has to match the published key character for
// character, including case, odd spellings and suffixes. A slip in it still compiles, and no check
// here catches it.
class FirebaseConfig {
 public:
  // The "_2" ending belongs to the key but not to the constant's name, here and in the next two,
  // so the key can't be rebuilt from the name.
  static constexpr const char* DELAY_SHOW_INITSTIALL = "delay_show_initi_ads_2";
  static constexpr const char* DELAY_SHOW_INITSTIALL_INGAME = "delay_show_initi_ads_ingame_2";
  static constexpr const char* DELAY_SHOW_GIFT_INGAME = "delay_show_gift_ingame_2";
  static constexpr const char* LEVEL_START_SHOW_INITSTIALL = "level_start_show_initstiall";
  static constexpr const char* SHOW_INTER_IN_GAME = "show_inter_in_game";
  static constexpr const char* NUMBER_PIC_SHOW_NATIVE_ADS = "number_pic_show_native_ads";
  static constexpr const char* LEVEL_START_SHOW_RATE = "level_start_show_rate";
  static constexpr const char* DEFAULT_NUM_ADD_BRANCH = "default_num_add_branch";
  static constexpr const char* DEFAULT_NUM_REMOVE_BOMB = "default_num_remove_bomb";
  static constexpr const char* DEFAULT_NUM_REMOVE_EGG = "default_num_remove_egg";
  static constexpr const char* DEFAULT_NUM_REMOVE_JAIL = "default_num_remove_jail";
  static constexpr const char* DEFAULT_NUM_REMOVE_SLEEP = "default_num_remove_sleep";
  static constexpr const char* DEFAULT_NUM_REMOVE_CAGE = "default_num_remove_cage";
  static constexpr const char* DEFAULT_NUM_RETURN = "default_num_return";
  static constexpr const char* NUM_RETURN_CLAIM_VIDEO_REWARD = "num_return_claim_video_reward";
  static constexpr const char* LEVEL_START_TUT_RETURN = "level_start_tut_return";
  static constexpr const char* LEVEL_START_TUT_BUY_STAND = "level_start_tut_buy_stand";
  static constexpr const char* ON_OFF_REMOVE_ADS = "on_off_remove_ads_2";
  static constexpr const char* MAX_LEVEL_SHOW_RATE = "max_level_show_rate";
  static constexpr const char* TEST_LEVEL_CAGE_BOOM = "test_level_cage_boom";
  // This key and the next differ only by the "on_off_" prefix; they are two separate entries, and
  // reading one says nothing about the other.
  static constexpr const char* ON_OFF_ACCUMULATION_REWARD_LEVEL_START = "on_off_accumulation_reward_level_start";
  static constexpr const char* ACCUMULATION_REWARD_LEVEL_START = "accumulation_reward_level_start";
  // Not a finished key until {0} is replaced: with 3 it becomes "accumulation_reward_end_level_3".
  static constexpr const char* ACCUMULATION_REWARD_END_LEVEL =
      "accumulation_reward_end_level_{0}";  // format with one placeholder
  static constexpr const char* ACCUMULATION_REWARD_TIME_SHOW_NEXT_BUTTON = "accumulation_reward_time_show_next_button";
  // A complete key of its own, though it is also what the format above gives for the text
  // "random".
  static constexpr const char* ACCUMULATION_REWARD_END_LEVEL_RANDOM = "accumulation_reward_end_level_random";
  static constexpr const char* MAX_TURN_ACCUMULATION_REWARD_END_LEVEL_RANDOM =
      "max_turn_accumulation_reward_end_level_random";
  static constexpr const char* ON_OFF_SALE_INAPP = "on_off_sale_inapp";
  static constexpr const char* LEVEL_UNLOCK_SALE_PACK = "level_unlock_sale_pack";
  static constexpr const char* LEVEL_UNLOCK_PREMIUM_PACK = "level_unlock_premium_pack";
  static constexpr const char* TIME_LIFE_STARTER_PACK = "time_life_starter_pack";
  static constexpr const char* TIME_LIFE_PREMIUM_PACK = "time_life_premium_pack";
  // A lookup through either constant asks for the same remote entry, so the two durations can't be
  // tuned apart. Giving this one its own text would make it depend on a different published key.
  static constexpr const char* TIME_LIFE_SALE_PACK = "time_life_premium_pack";  // one key with TIME_LIFE_PREMIUM_PACK
  static constexpr const char* TIME_LIFE_BIG_REMOVE_ADS_PACK = "time_life_big_remove_ads_pack";
  static constexpr const char* NUMBER_OF_ADS_IN_DAY_TO_SHOW_PACK = "number_of_ads_in_day_to_show_pack";
  static constexpr const char* NUMBER_OF_ADS_IN_PLAY_TO_SHOW_PACK = "number_of_ads_in_play_to_show_pack";
  // The closing underscore is part of the text. Here the constant's name ends in one too, while
  // TIME_DELAY_ACTIVE_SALE_PACK below has it only in the text.
  static constexpr const char* TIME_DELAY_SHOW_POPUP_SALE_PACK_ = "time_delay_show_popup_sale_pack_";
  static constexpr const char* TIME_DELAY_ACTIVE_SALE_PACK = "time_delay_active_sale_pack_";
  static constexpr const char* NUMBER_PAINTED_SHOW_INTER_IN_GAME = "number_painted_show_inter_in_game";
  static constexpr const char* REVIEW_IAP_VERSION = "review_iap_version";
  static constexpr const char* TIME_EVENT = "time_event";
  static constexpr const char* SHOW_APP_OPEN_FIRST_OPEN = "show_app_open_first_open";
  static constexpr const char* COOLDOWN_APP_OPEN_ADS = "cooldown_app_open_ads";
  static constexpr const char* COOLDOWN_INTER_BUTTON_CLICK =
      "cooldown_inter_button_click)";  // the closing parenthesis is part of the published key
  static constexpr const char* TOTAL_PIXEL_SHOW_INTER_1 = "total_pixel_show_inter_1";
  static constexpr const char* TOTAL_PIXEL_SHOW_INTER_2 = "total_pixel_show_inter_2";
  static constexpr const char* ENABLE_PIC_ADS = "enable_pic_ads";
  static constexpr const char* TIMER_BREAK_SHOW_ADS = "timer_break_show_ads";
  static constexpr const char* TIME_END_EVENT_HALLOWEEN = "time_end_event_halloween";
  // This key and the next three are upper-case, unlike those before them; lower-casing them for
  // uniformity would name different keys.
  static constexpr const char* ENABLE_SHOWINTER_BREAK_INGAME = "ENABLE_SHOWINTER_BREAK_INGAME";
  static constexpr const char* ENABLE_SHOWINTER_LEVEL_START = "ENABLE_SHOWINTER_LEVEL_START";
  static constexpr const char* ENABLE_EVENT_HALLOWEEN = "ENABLE_EVENT_HALLOWEEN";
  static constexpr const char* ENABLE_SHOWINTER_IN_INGAME = "ENABLE_SHOWINTER_IN_INGAME";
  // The two keys of this event differ in case, this one lower and ENABLE_EVENT_NOEL upper, just as
  // in the Halloween pair above.
  static constexpr const char* TIME_END_EVENT_NOEL = "time_end_event_noel";
  static constexpr const char* ENABLE_EVENT_NOEL = "ENABLE_EVENT_NOEL";
  // Lower-case again, although the ENABLE_ constants just above carry upper-case texts.
  static constexpr const char* ENABLE_ADMOB_BANNER = "enable_admob_banner";
  static constexpr const char* IS_SHOW_UMP = "is_show_ump";
  static constexpr const char* COOLDOWN_ADMOB_REFRESH = "cooldown_admob_refresh";
  static constexpr const char* MINIMUM_TIME_SHOW_COLLAPSE = "minimum_time_show_collapse";
  static constexpr const char* ENABLE_ALBUM = "enable_album";
};
