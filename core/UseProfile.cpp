/*
 * Gives typed access to the player profile, with each value read from and written to the engine's
 * preference store instead of being cached in fields. The small helpers at the top turn flags into
 * integers and dates into text, and the accessors below add the key and the default. Setters built
 * on SetInt or SetText save at once. Reading has no side effect except for dates, where a missing
 * or unreadable entry is replaced during the read. The sound, music and vibration setters also
 * apply the new setting to the running game.
 */
#include "core/UseProfile.h"

#include "core/FirebaseConfig.h"
#include "core/Haptics.h"
#include "core/StoredDateTime.h"
#include "core/StringHelper.h"
#include "core/baselib/UnbiasedTime.h"
#include "engine/scene/engine.h"
#include "game/GameManager.h"
#include "game/MusicManager.h"
#include "services/RemoteConfigController.h"

namespace {

// Looked up on each call, so no reference to a store is held from one engine instance to another.
engine::PrefsStore& Prefs() { return engine::Engine::current().prefs(); }

int32_t GetInt(const char* key, int32_t def) { return Prefs().getInt(key, def); }
// Saves after each single write, so a change does not depend on a later save; setting many values
// in a row therefore saves as many times.
void SetInt(const char* key, int32_t value) {
  Prefs().setInt(key, value);
  Prefs().save();
}
// Flags are stored as integers and only 1 counts as true, so a stray 2 reads as false. The default
// is turned into 1 or 0 to pass through the same comparison.
bool GetBool(const char* key, bool def) { return Prefs().getInt(key, def ? 1 : 0) == 1; }
void SetBool(const char* key, bool value) { SetInt(key, value ? 1 : 0); }
std::string GetText(const char* key) { return Prefs().getString(key, ""); }
void SetText(const char* key, std::string_view value) {
  Prefs().setString(key, value);
  Prefs().save();
}

// A stored date, or (absent, of another kind, or unreadable) now minus one day, stored in its place.
engine::DateTime GetDate(const char* key) {
  // A text that does not parse falls through to the replacement below, just like a missing key.
  if (Prefs().hasKey(key))
    if (auto stored = StoredDateTime::Parse(Prefs().getString(key))) return *stored;
  // Exactly 24 hours back: at noon the result is noon of the day before. Storing it keeps later
  // reads on that same moment; without that, the date would move along with the clock.
  const engine::DateTime value = UnbiasedTime::Instance().Now().addTicks(-engine::TimeSpan::TicksPerDay);
  SetText(key, StoredDateTime::Format(value));
  return value;
}
void SetDate(const char* key, engine::DateTime value) { SetText(key, StoredDateTime::Format(value)); }

// Finds the music manager through the GameManager at the moment of the call and returns null when
// there is no GameManager or it has no music manager set, so callers have to check the result.
MusicManager* GameMusic() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->musicManager.get() : nullptr;
}

}  // namespace

// Levels count from 1, which is also what a fresh store reports.
int32_t UseProfile::CurrentLevel() { return GetInt(StringHelper::CURRENT_LEVEL, 1); }
void UseProfile::SetCurrentLevel(int32_t value) { SetInt(StringHelper::CURRENT_LEVEL, value); }
bool UseProfile::IsRemoveAds() { return GetBool(StringHelper::REMOVE_ADS, false); }
void UseProfile::SetIsRemoveAds(bool value) { SetBool(StringHelper::REMOVE_ADS, value); }
// True until cleared. GameController::SetUserProperties relies on this default to set the
// first-open date once, then clears the flag.
bool UseProfile::IsFirstTimeInstall() { return GetBool(StringHelper::FIRST_TIME_INSTALL, true); }
void UseProfile::SetIsFirstTimeInstall(bool value) { SetBool(StringHelper::FIRST_TIME_INSTALL, value); }
// Reading this before it was set stores a moment one day back as the first-open date, so the
// setter has to run first on a new install.
engine::DateTime UseProfile::FirstTimeOpenGame() { return GetDate(StringHelper::FIRST_TIME_OPEN_GAME); }
void UseProfile::SetFirstTimeOpenGame(engine::DateTime value) { SetDate(StringHelper::FIRST_TIME_OPEN_GAME, value); }
engine::DateTime UseProfile::LastTimeOpenGame() { return GetDate(StringHelper::LAST_TIME_OPEN_GAME); }
void UseProfile::SetLastTimeOpenGame(engine::DateTime value) { SetDate(StringHelper::LAST_TIME_OPEN_GAME, value); }
int32_t UseProfile::RetentionD() { return GetInt(StringHelper::RETENTION_D, 0); }
// Negative values are raised to 0: -2 is stored as 0, while 5 is stored unchanged.
void UseProfile::SetRetentionD(int32_t value) { SetInt(StringHelper::RETENTION_D, value < 0 ? 0 : value); }
int32_t UseProfile::PayingType() { return GetInt(StringHelper::PAYING_TYPE, 0); }
void UseProfile::SetPayingType(int32_t value) { SetInt(StringHelper::PAYING_TYPE, value); }
// Starts at 1 because the day of the install counts as played; the first midnight noticed by
// SetUserProperties makes it 2.
int32_t UseProfile::DaysPlayed() { return GetInt(StringHelper::DAYS_PLAYED, 1); }
void UseProfile::SetDaysPlayed(int32_t value) { SetInt(StringHelper::DAYS_PLAYED, value); }
// A plain counter with no link to a date; starting it again for a new day is up to the caller.
int32_t UseProfile::NumberOfAdsInDay() { return GetInt(StringHelper::NUMBER_OF_ADS_IN_DAY, 0); }
void UseProfile::SetNumberOfAdsInDay(int32_t value) { SetInt(StringHelper::NUMBER_OF_ADS_IN_DAY, value); }
engine::DateTime UseProfile::LastTimeOpenAds() { return GetDate(StringHelper::LAST_TIME_OPEN_ADS); }
void UseProfile::SetLastTimeOpenAds(engine::DateTime value) { SetDate(StringHelper::LAST_TIME_OPEN_ADS, value); }
// A refusal and a question not yet answered both read as false here.
bool UseProfile::IsTrackedPremission() { return GetBool(StringHelper::IS_TRACKED_PREMISSION, false); }
void UseProfile::SetIsTrackedPremission(bool value) { SetBool(StringHelper::IS_TRACKED_PREMISSION, value); }
// Kept under its own key; setting IsTrackedPremission leaves this flag as it is.
bool UseProfile::IsAcceptTracker() { return GetBool(StringHelper::IS_ACCEPT_TRACKED_PREMISSION, false); }
void UseProfile::SetIsAcceptTracker(bool value) { SetBool(StringHelper::IS_ACCEPT_TRACKED_PREMISSION, value); }
// True by default, so it stays on until something stores false.
bool UseProfile::CanShowRate() { return GetBool(StringHelper::CAN_SHOW_RATE, true); }
void UseProfile::SetCanShowRate(bool value) { SetBool(StringHelper::CAN_SHOW_RATE, value); }
// As with the other dates, a first read without an entry returns and stores the time one day ago,
// so an interval measured from it begins at about 24 hours, not at zero.
engine::DateTime UseProfile::LastTimeOnline() { return GetDate(StringHelper::LAST_TIME_ONLINE); }
void UseProfile::SetLastTimeOnline(engine::DateTime value) { SetDate(StringHelper::LAST_TIME_ONLINE, value); }
bool UseProfile::StarterPackIsCompleted() { return GetBool(StringHelper::STARTER_PACK_IS_COMPLETED, false); }
void UseProfile::SetStarterPackIsCompleted(bool value) { SetBool(StringHelper::STARTER_PACK_IS_COMPLETED, value); }
engine::DateTime UseProfile::LastTimeResetSalePackShop() {
  return GetDate(StringHelper::LAST_TIME_RESET_SALE_PACK_SHOP);
}
void UseProfile::SetLastTimeResetSalePackShop(engine::DateTime value) {
  SetDate(StringHelper::LAST_TIME_RESET_SALE_PACK_SHOP, value);
}

// The id itself is the key, without a prefix, so an id equal to one of the StringHelper keys would
// share its entry. The stored 1 makes GetLockPic return false for this id.
void UseProfile::SetLockPic(std::string_view id) {
  Prefs().setInt(id, 1);
  Prefs().save();
}
// Returns true for an id that was never stored, and false once SetLockPic has run for it.
bool UseProfile::GetLockPic(std::string_view id) { return Prefs().getInt(id, 0) != 1; }

bool UseProfile::OnSound() const { return GetBool(StringHelper::ONOFF_SOUND, true); }
// Stores the choice, then applies it to the running game as full volume or silence. Without a
// music manager only the stored choice changes.
void UseProfile::SetOnSound(bool value) {
  Prefs().setInt(StringHelper::ONOFF_SOUND, value ? 1 : 0);
  if (MusicManager* music = GameMusic()) music->SetSoundVolume(value ? 1.f : 0.f);
  Prefs().save();
}
bool UseProfile::OnMusic() const { return GetBool(StringHelper::ONOFF_MUSIC, true); }
void UseProfile::SetOnMusic(bool value) {
  Prefs().setInt(StringHelper::ONOFF_MUSIC, value ? 1 : 0);
  // On means 0.7 here, not the full volume that SetOnSound uses for effects.
  if (MusicManager* music = GameMusic()) music->SetMusicVolume(value ? 0.7f : 0.f);
  Prefs().save();
}
bool UseProfile::OnVibration() const { return GetBool(StringHelper::ONOFF_VIBRATION, true); }
// Haptics keeps its own switch in memory, so it has to be set along with the stored flag for
// Haptics::Vibrate to follow the change at once.
void UseProfile::SetOnVibration(bool value) {
  Prefs().setInt(StringHelper::ONOFF_VIBRATION, value ? 1 : 0);
  Haptics::SetEnabled(value);
  Prefs().save();
}
// The level being played, which may differ from CurrentLevel; the hub sets it back to CurrentLevel
// at each start-up.
int32_t UseProfile::CurrentLevelPlay() const { return GetInt(StringHelper::CURRENT_LEVEL_PLAY, 1); }
void UseProfile::SetCurrentLevelPlay(int32_t value) { SetInt(StringHelper::CURRENT_LEVEL_PLAY, value); }
// The entry is inverted: 0 or nothing stored means new, so a fresh store reports a new user
// without any write.
bool UseProfile::NewUser() const { return GetInt(StringHelper::NEW_USER, 0) == 0; }
// True is written as 0 and false as 1, the reverse of SetBool, to match the getter above.
void UseProfile::SetNewUser(bool value) { Prefs().setInt(StringHelper::NEW_USER, value ? 0 : 1); }

bool UseProfile::IsTutedReturn() const { return GetBool(StringHelper::IS_TUTED_RETURN, false); }
void UseProfile::SetIsTutedReturn(bool value) { SetBool(StringHelper::IS_TUTED_RETURN, value); }
bool UseProfile::IsTutedBuyStand() const { return GetBool(StringHelper::IS_TUTED_BUY_STAND, false); }
void UseProfile::SetIsTutedBuyStand(bool value) { SetBool(StringHelper::IS_TUTED_BUY_STAND, value); }

// The remote default is asked for on every read, also when the store holds the key.
int32_t UseProfile::CurrentNumReturn() const {
  // The remote number counts only while the key is absent, with 2 handed over as its fallback.
  // Once a count is stored it wins, even a 0, so a player who has used up the supply does not get
  // the default again.
  return GetInt(StringHelper::CURRENT_NUM_RETURN,
                RemoteConfigController::GetIntConfig(FirebaseConfig::DEFAULT_NUM_RETURN, 2));
}
// Replaces the count instead of adding to it: to use one of 2, the caller passes 1. The first call
// also ends the influence of the remote default.
void UseProfile::SetCurrentNumReturn(int32_t value) { SetInt(StringHelper::CURRENT_NUM_RETURN, value); }
int32_t UseProfile::CurrentNumAddBranch() const {
  // Works like CurrentNumReturn but with a fallback of 1.
  return GetInt(StringHelper::CURRENT_NUM_ADD_STAND,
                RemoteConfigController::GetIntConfig(FirebaseConfig::DEFAULT_NUM_ADD_BRANCH, 1));
}
void UseProfile::SetCurrentNumAddBranch(int32_t value) { SetInt(StringHelper::CURRENT_NUM_ADD_STAND, value); }
int32_t UseProfile::CurrentNumRemoveBomb() const {
  // This count and the cage, egg, sleep and jail counts below fall back to 0, so they start empty
  // unless the remote configuration gives another number.
  return GetInt(StringHelper::CURRENT_NUM_REMOVE_BOMB,
                RemoteConfigController::GetIntConfig(FirebaseConfig::DEFAULT_NUM_REMOVE_BOMB, 0));
}
void UseProfile::SetCurrentNumRemoveBomb(int32_t value) { SetInt(StringHelper::CURRENT_NUM_REMOVE_BOMB, value); }
int32_t UseProfile::CurrentNumRemoveCage() const {
  return GetInt(StringHelper::CURRENT_NUM_REMOVE_CAGE,
                RemoteConfigController::GetIntConfig(FirebaseConfig::DEFAULT_NUM_REMOVE_CAGE, 0));
}
void UseProfile::SetCurrentNumRemoveCage(int32_t value) { SetInt(StringHelper::CURRENT_NUM_REMOVE_CAGE, value); }
int32_t UseProfile::CurrentNumRemoveEgg() const {
  return GetInt(StringHelper::CURRENT_NUM_REMOVE_EGG,
                RemoteConfigController::GetIntConfig(FirebaseConfig::DEFAULT_NUM_REMOVE_EGG, 0));
}
void UseProfile::SetCurrentNumRemoveEgg(int32_t value) { SetInt(StringHelper::CURRENT_NUM_REMOVE_EGG, value); }
int32_t UseProfile::CurrentNumRemoveSleep() const {
  return GetInt(StringHelper::CURRENT_NUM_REMOVE_SLEEP,
                RemoteConfigController::GetIntConfig(FirebaseConfig::DEFAULT_NUM_REMOVE_SLEEP, 0));
}
void UseProfile::SetCurrentNumRemoveSleep(int32_t value) { SetInt(StringHelper::CURRENT_NUM_REMOVE_SLEEP, value); }
int32_t UseProfile::CurrentNumRemoveJail() const {
  return GetInt(StringHelper::CURRENT_NUM_REMOVE_JAIL,
                RemoteConfigController::GetIntConfig(FirebaseConfig::DEFAULT_NUM_REMOVE_JAIL, 0));
}
void UseProfile::SetCurrentNumRemoveJail(int32_t value) { SetInt(StringHelper::CURRENT_NUM_REMOVE_JAIL, value); }

// Bird skins are identified by text, unlike branch skins and themes, which use integers.
std::string UseProfile::CurrentBirdSkin() const { return GetText(StringHelper::CURRENT_BIRD_SKIN); }
void UseProfile::SetCurrentBirdSkin(std::string_view value) { SetText(StringHelper::CURRENT_BIRD_SKIN, value); }
// The whole set of owned skins is one text, passed through untouched; its format and any check for
// duplicates belong to the callers. The setter replaces the set, so adding a skin means reading,
// extending and writing it back.
std::string UseProfile::OwnedBirdSkin() const { return GetText(StringHelper::OWNED_BIRD_SKIN); }
void UseProfile::SetOwnedBirdSkin(std::string_view value) { SetText(StringHelper::OWNED_BIRD_SKIN, value); }
std::string UseProfile::RandomBirdSkinInShop() const { return GetText(StringHelper::RANDOM_BIRD_SKIN_IN_SHOP); }
void UseProfile::SetRandomBirdSkinInShop(std::string_view value) {
  SetText(StringHelper::RANDOM_BIRD_SKIN_IN_SHOP, value);
}
// Separate from the shop's random skin above, so setting one leaves the other alone.
std::string UseProfile::RandomBirdSkinSaleWeekend1() const {
  return GetText(StringHelper::RANDOM_BIRD_SKIN_SALE_WEEKEND_1);
}
void UseProfile::SetRandomBirdSkinSaleWeekend1(std::string_view value) {
  SetText(StringHelper::RANDOM_BIRD_SKIN_SALE_WEEKEND_1, value);
}
// With nothing stored this is 0, the same as a stored choice of 0; the two cases cannot be told
// apart here.
int32_t UseProfile::CurrentBranchSkin() const { return GetInt(StringHelper::CURRENT_BRANCH_SKIN, 0); }
void UseProfile::SetCurrentBranchSkin(int32_t value) { SetInt(StringHelper::CURRENT_BRANCH_SKIN, value); }
std::string UseProfile::OwnedBranchSkin() const { return GetText(StringHelper::OWNED_BRANCH_SKIN); }
void UseProfile::SetOwnedBranchSkin(std::string_view value) { SetText(StringHelper::OWNED_BRANCH_SKIN, value); }
std::string UseProfile::RandomBranchInShop() const { return GetText(StringHelper::RANDOM_BRANCH_IN_SHOP); }
void UseProfile::SetRandomBranchInShop(std::string_view value) { SetText(StringHelper::RANDOM_BRANCH_IN_SHOP, value); }
int32_t UseProfile::CurrentTheme() const { return GetInt(StringHelper::CURRENT_THEME, 0); }
void UseProfile::SetCurrentTheme(int32_t value) { SetInt(StringHelper::CURRENT_THEME, value); }
std::string UseProfile::OwnedThemeSkin() const { return GetText(StringHelper::OWNED_THEME); }
void UseProfile::SetOwnedThemeSkin(std::string_view value) { SetText(StringHelper::OWNED_THEME, value); }
std::string UseProfile::RandomThemeInShop() const { return GetText(StringHelper::RANDOM_THEME_IN_SHOP); }
void UseProfile::SetRandomThemeInShop(std::string_view value) { SetText(StringHelper::RANDOM_THEME_IN_SHOP, value); }
// A text like the other bird skin values, while the random branch and theme below are integers.
std::string UseProfile::CurrentRandomBird() const { return GetText(StringHelper::CURRENT_RANDOM_BIRD_SKIN); }
void UseProfile::SetCurrentRandomBird(std::string_view value) {
  SetText(StringHelper::CURRENT_RANDOM_BIRD_SKIN, value);
}
int32_t UseProfile::CurrentRandomBranch() const { return GetInt(StringHelper::CURRENT_RANDOM_BRANCH_SKIN, 0); }
void UseProfile::SetCurrentRandomBranch(int32_t value) { SetInt(StringHelper::CURRENT_RANDOM_BRANCH_SKIN, value); }
int32_t UseProfile::CurrentRandomTheme() const { return GetInt(StringHelper::CURRENT_RANDOM_THEME, 0); }
void UseProfile::SetCurrentRandomTheme(int32_t value) { SetInt(StringHelper::CURRENT_RANDOM_THEME, value); }
// Starts at 0 and is never raised by reading it.
int32_t UseProfile::NumShowedAccumulationRewardRandom() const {
  return GetInt(StringHelper::NUM_SHOWED_ACCUMULATION_REWARD_RANDOM, 0);
}
// Takes the new total, not an increment: to go from 3 to 4 the caller passes 4.
void UseProfile::SetNumShowedAccumulationRewardRandom(int32_t value) {
  SetInt(StringHelper::NUM_SHOWED_ACCUMULATION_REWARD_RANDOM, value);
}
