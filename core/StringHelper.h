// The preference keys of the player profile, one constant each, so a key is spelled in one place.
// Two level resource path formats and a product-identifier part live here too.
#pragma once

// Saved values are found by these exact strings, so changing one leaves the old entry behind and
// its UseProfile getter returns the default again; renaming a constant has no such effect. A key
// says nothing of the kind of its value: whether an entry is a number, a flag, a date or a text is
// settled by the accessor that uses it.
class StringHelper {
 public:
  // The class is only a scope for constants, so creating an object of it is a compile error.
  StringHelper() = delete;

  static constexpr const char* ONOFF_SOUND = "ONOFF_SOUND";
  static constexpr const char* ONOFF_MUSIC = "ONOFF_MUSIC";
  static constexpr const char* ONOFF_VIBRATION = "ONOFF_VIBRATION";
  // Reads as true while absent, so an empty store counts as a first install until
  // GameController::SetUserProperties clears the flag.
  static constexpr const char* FIRST_TIME_INSTALL = "FIRST_TIME_INSTALL";
  static constexpr const char* VERSION_FIRST_INSTALL = "VERSION_FIRST_INSTALL";
  static constexpr const char* REMOVE_ADS = "REMOVE_ADS";
  static constexpr const char* CURRENT_LEVEL = "CURRENT_LEVEL";
  // An entry of its own beside CURRENT_LEVEL; GameController::awake copies that level into it at
  // start-up when the hub has a profile.
  static constexpr const char* CURRENT_LEVEL_PLAY = "CURRENT_LEVEL_PLAY";
  // With 12 in place of {0} the path becomes Levels/Level_12.
  static constexpr const char* PATH_CONFIG_LEVEL = "Levels/Level_{0}";           // resource path format, not a key
  static constexpr const char* PATH_CONFIG_LEVEL_TEST = "LevelsTest/Level_{0}";  // resource path format, not a key
  static constexpr const char* SALE_IAP = "_sale";                               // part of a product identifier
  static constexpr const char* RETENTION_D = "retent_type";
  static constexpr const char* DAYS_PLAYED = "days_played";
  static constexpr const char* PAYING_TYPE = "retent_type";  // one key with RETENTION_D
  static constexpr const char* LEVEL = "level";              // also an analytics parameter name
  // Holds a date as the decimal text of StoredDateTime, not as a number entry.
  static constexpr const char* LAST_TIME_OPEN_GAME = "LAST_TIME_OPEN_GAME";
  static constexpr const char* FIRST_TIME_OPEN_GAME = "FIRST_TIME_OPEN_GAME";
  static constexpr const char* CAN_SHOW_RATE = "CAN_SHOW_RATE";
  static constexpr const char* LAST_TIME_OPEN_ADS = "LAST_TIME_OPEN_ADS";
  static constexpr const char* IS_TUTED_RETURN = "IS_TUTED_RETURN";
  static constexpr const char* CURRENT_NUM_RETURN = "CURRENT_NUM_RETURN";
  // The key says STAND while the accessors that use it, CurrentNumAddBranch and its setter, say
  // Branch; both mean this one entry.
  static constexpr const char* CURRENT_NUM_ADD_STAND = "CURRENT_NUM_ADD_STAND";
  static constexpr const char* CURRENT_NUM_REMOVE_BOMB = "CURRENT_NUM_REMOVE_BOMB";
  static constexpr const char* CURRENT_NUM_REMOVE_CAGE = "CURRENT_NUM_REMOVE_CAGE";
  static constexpr const char* CURRENT_NUM_REMOVE_EGG = "CURRENT_NUM_REMOVE_EGG";
  static constexpr const char* CURRENT_NUM_REMOVE_SLEEP = "CURRENT_NUM_REMOVE_SLEEP";
  static constexpr const char* CURRENT_NUM_REMOVE_JAIL = "CURRENT_NUM_REMOVE_JAIL";
  static constexpr const char* IS_TUTED_BUY_STAND = "IS_TUTED_BUY_STAND";
  static constexpr const char* ACCUMULATION_REWARD = "ACCUMULATION_REWARD";
  static constexpr const char* CURRENT_BIRD_SKIN = "CURRENT_BIRD_SKIN";
  // Stored as a number, whereas CURRENT_BIRD_SKIN above is stored as text.
  static constexpr const char* CURRENT_BRANCH_SKIN = "CURRENT_BRANCH_SKIN";
  static constexpr const char* CURRENT_THEME = "CURRENT_THEME";
  static constexpr const char* OWNED_BIRD_SKIN = "OWNED_BIRD_SKIN";
  static constexpr const char* OWNED_BRANCH_SKIN = "OWNED_BRANCH_SKIN";
  // Reached through UseProfile::OwnedThemeSkin, whose name has the extra word Skin.
  static constexpr const char* OWNED_THEME = "OWNED_THEME";
  static constexpr const char* RANDOM_BIRD_SKIN_IN_SHOP = "RANDOM_BIRD_SKIN_IN_SHOP";
  static constexpr const char* RANDOM_BRANCH_IN_SHOP = "RANDOM_BRANCH_IN_SHOP";
  static constexpr const char* RANDOM_THEME_IN_SHOP = "RANDOM_THEME_IN_SHOP";
  static constexpr const char* RANDOM_BIRD_SKIN_SALE_WEEKEND_1 = "RANDOM_BIRD_SKIN_SALE_WEEKEND_1";
  static constexpr const char* CURRENT_RANDOM_BIRD_SKIN = "CURRENT_RANDOM_BIRD_SKIN";
  static constexpr const char* CURRENT_RANDOM_BRANCH_SKIN = "CURRENT_RANDOM_BRANCH_SKIN";
  static constexpr const char* CURRENT_RANDOM_THEME = "CURRENT_RANDOM_THEME";
  static constexpr const char* NUM_SHOWED_ACCUMULATION_REWARD_RANDOM = "NUM_SHOWED_ACCUMULATION_REWARD_RANDOM";
  static constexpr const char* NUMBER_OF_ADS_IN_DAY = "NUMBER_OF_ADS_IN_DAY";
  static constexpr const char* NUMBER_OF_ADS_IN_PLAY = "NUMBER_OF_ADS_IN_PLAY";
  static constexpr const char* IS_PACK_PURCHASED_ = "IS_PACK_PURCHASED_";
  static constexpr const char* IS_PACK_ACTIVATED_ = "IS_PACK_ACTIVATED_";
  static constexpr const char* LAST_TIME_PACK_ACTIVE_ = "LAST_TIME_PACK_ACTIVE_";
  static constexpr const char* LAST_TIME_PACK_SHOW_HOME_ = "LAST_TIME_PACK_SHOW_HOME_";
  static constexpr const char* STARTER_PACK_IS_COMPLETED = "STARTER_PACK_IS_COMPLETED";
  static constexpr const char* LAST_TIME_RESET_SALE_PACK_SHOP = "LAST_TIME_RESET_SALE_PACK_SHOP";
  static constexpr const char* LAST_TIME_ONLINE = "LAST_TIME_ONLINE";
  // Stored the other way round: 0 or no entry means a new user, 1 means no longer new.
  static constexpr const char* NEW_USER = "new_user";
  static constexpr const char* CURRENT_ID_MINI_GAME = "current_id_mini_game";
  // Receives the answer of the consent flow through GameController::HandleConsentResult. The
  // spelling is part of the key, so it has to stay for existing profiles to be read.
  static constexpr const char* IS_TRACKED_PREMISSION = "is_tracked_premission";
  static constexpr const char* IS_ACCEPT_TRACKED_PREMISSION = "is_accept_tracked_premission";
  static constexpr const char* EVENT_FARM_BUILDING_PROGRESS_DATA = "EVENT_FARM_BUILDING_PROGRESS_DATA";
  static constexpr const char* EVENT_FARM_REWARD_CLAIMABLE = "EVENT_FARM_REWARD_CLAIMABLE";
  static constexpr const char* EVENT_FARM_ZONE_CLAIMED_DATA = "EVENT_FARM_ZONE_CLAIMED_DATA";
};
