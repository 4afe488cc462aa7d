// The player profile: everything that must survive a restart (sound switches, level, remove-ads
// flag, ad counters, consent flags, first-open, last-open and last-ad dates). Every value lives in
// the engine's preferences store and nothing is cached: each getter reads its key, each setter
// writes it and saves the store at once (all but SetNewUser). Bools are stored as 1 and 0 and read
// as true only for 1; dates in the StoredDateTime text form, a missing or unreadable date reading
// as now minus one day, which is then stored. Getters are named after the property, setters
// Set<Property>. Main thread only.
#pragma once

#include "engine/datetime/date_time.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>
#include <string_view>

class UseProfile : public engine::Behaviour<UseProfile> {
 public:
  // Interstitials asked to show in this run; not stored. Reset by the hub at start-up.
  static inline int32_t NumberOfAdsInPlay = 0;

  static int32_t CurrentLevel();  // "CURRENT_LEVEL", 1
  static void SetCurrentLevel(int32_t value);
  static bool IsRemoveAds();  // "REMOVE_ADS", false
  static void SetIsRemoveAds(bool value);
  static bool IsFirstTimeInstall();  // "FIRST_TIME_INSTALL", true
  static void SetIsFirstTimeInstall(bool value);
  static engine::DateTime FirstTimeOpenGame();  // "FIRST_TIME_OPEN_GAME"
  static void SetFirstTimeOpenGame(engine::DateTime value);
  static engine::DateTime LastTimeOpenGame();  // "LAST_TIME_OPEN_GAME"
  static void SetLastTimeOpenGame(engine::DateTime value);
  // RetentionD and PayingType share the key "retent_type" (default 0); only RetentionD stores a
  // negative value as 0.
  static int32_t RetentionD();
  static void SetRetentionD(int32_t value);
  static int32_t PayingType();
  static void SetPayingType(int32_t value);
  static int32_t DaysPlayed();  // "days_played", 1
  static void SetDaysPlayed(int32_t value);
  static int32_t NumberOfAdsInDay();  // "NUMBER_OF_ADS_IN_DAY", 0
  static void SetNumberOfAdsInDay(int32_t value);
  static engine::DateTime LastTimeOpenAds();  // "LAST_TIME_OPEN_ADS"
  static void SetLastTimeOpenAds(engine::DateTime value);
  static bool IsTrackedPremission();  // "is_tracked_premission", false: the user's consent to ads
  static void SetIsTrackedPremission(bool value);
  static bool IsAcceptTracker();  // "is_accept_tracked_premission", false
  static void SetIsAcceptTracker(bool value);
  static bool CanShowRate();  // "CAN_SHOW_RATE", true
  static void SetCanShowRate(bool value);
  static engine::DateTime LastTimeOnline();  // "LAST_TIME_ONLINE"
  static void SetLastTimeOnline(engine::DateTime value);
  static bool StarterPackIsCompleted();  // "STARTER_PACK_IS_COMPLETED", false
  static void SetStarterPackIsCompleted(bool value);
  static engine::DateTime LastTimeResetSalePackShop();  // "LAST_TIME_RESET_SALE_PACK_SHOP"
  static void SetLastTimeResetSalePackShop(engine::DateTime value);

  // Picture locks keyed by the caller's id itself: locked unless 1 is stored under it.
  static void SetLockPic(std::string_view id);
  static bool GetLockPic(std::string_view id);

  // Instance properties, reached through the hub's profile component.
  bool OnSound() const;  // "ONOFF_SOUND", true; the setter also sets the effect volume to 1 or 0
  void SetOnSound(bool value);
  bool OnMusic() const;  // "ONOFF_MUSIC", true; the setter also sets the music volume to 0.7 or 0
  void SetOnMusic(bool value);
  bool OnVibration() const;  // "ONOFF_VIBRATION", true; the setter also switches the haptics
  void SetOnVibration(bool value);
  int32_t CurrentLevelPlay() const;  // "CURRENT_LEVEL_PLAY", 1
  void SetCurrentLevelPlay(int32_t value);
  // "new_user", stored inverted (0 for true) and absent reads as true. The setter does not save:
  // the value reaches the disk with the next save of the store.
  bool NewUser() const;
  void SetNewUser(bool value);

  // Template items this game does not use; each reads and writes its key, no side effects. The
  // CurrentNum... defaults come from remote configuration on every read.
  bool IsTutedReturn() const;
  void SetIsTutedReturn(bool value);
  bool IsTutedBuyStand() const;
  void SetIsTutedBuyStand(bool value);
  int32_t CurrentNumReturn() const;
  void SetCurrentNumReturn(int32_t value);
  int32_t CurrentNumAddBranch() const;
  void SetCurrentNumAddBranch(int32_t value);
  int32_t CurrentNumRemoveBomb() const;
  void SetCurrentNumRemoveBomb(int32_t value);
  int32_t CurrentNumRemoveCage() const;
  void SetCurrentNumRemoveCage(int32_t value);
  int32_t CurrentNumRemoveEgg() const;
  void SetCurrentNumRemoveEgg(int32_t value);
  int32_t CurrentNumRemoveSleep() const;
  void SetCurrentNumRemoveSleep(int32_t value);
  int32_t CurrentNumRemoveJail() const;
  void SetCurrentNumRemoveJail(int32_t value);
  std::string CurrentBirdSkin() const;
  void SetCurrentBirdSkin(std::string_view value);
  std::string OwnedBirdSkin() const;
  void SetOwnedBirdSkin(std::string_view value);
  std::string RandomBirdSkinInShop() const;
  void SetRandomBirdSkinInShop(std::string_view value);
  std::string RandomBirdSkinSaleWeekend1() const;
  void SetRandomBirdSkinSaleWeekend1(std::string_view value);
  int32_t CurrentBranchSkin() const;
  void SetCurrentBranchSkin(int32_t value);
  std::string OwnedBranchSkin() const;
  void SetOwnedBranchSkin(std::string_view value);
  std::string RandomBranchInShop() const;
  void SetRandomBranchInShop(std::string_view value);
  int32_t CurrentTheme() const;
  void SetCurrentTheme(int32_t value);
  std::string OwnedThemeSkin() const;
  void SetOwnedThemeSkin(std::string_view value);
  std::string RandomThemeInShop() const;
  void SetRandomThemeInShop(std::string_view value);
  std::string CurrentRandomBird() const;
  void SetCurrentRandomBird(std::string_view value);
  int32_t CurrentRandomBranch() const;
  void SetCurrentRandomBranch(int32_t value);
  int32_t CurrentRandomTheme() const;
  void SetCurrentRandomTheme(int32_t value);
  int32_t NumShowedAccumulationRewardRandom() const;
  void SetNumShowedAccumulationRewardRandom(int32_t value);
};
