// The player profile over the preferences store: defaults of a first run, the one-key pairs, the
// date rule (missing or unreadable reads as now minus one day and is stored), values of the wrong
// kind, saving after every setter, and the sound switches reaching the sound manager.
#include "core/Config.h"
#include "core/Haptics.h"
#include "core/StoredDateTime.h"
#include "core/StringHelper.h"
#include "core/UseProfile.h"
#include "game/GameManager.h"
#include "tests/core/test_engine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Puts a UseProfile over a preferences store that starts empty, as each test gets a new fixture
// with its own folder. The tests call the profile's getters and setters, static or not, and
// compare them with the raw keys in prefs(). The member order matters: the folder must exist
// before the engine that is given its path and, as members are destroyed in reverse, outlives it.
// profile_ points to a component on an object of that engine, so it comes last.
class Profile : public ::testing::Test {
 protected:
  engine::PrefsStore& prefs() { return game.engine.prefs(); }
  UseProfile& profile() { return *profile_; }

  engine::testing::TempFolder folder;
  game_testing::GameEngine game{folder.path()};
  UseProfile* profile_ = &game.engine.createObject("Profile").addComponent<UseProfile>();
};

TEST_F(Profile, FirstRunReadsEveryDefault) {
  EXPECT_EQ(UseProfile::CurrentLevel(), 1);
  EXPECT_EQ(profile().CurrentLevelPlay(), 1);
  EXPECT_EQ(UseProfile::DaysPlayed(), 1);
  EXPECT_EQ(UseProfile::RetentionD(), 0);
  EXPECT_EQ(UseProfile::PayingType(), 0);
  EXPECT_TRUE(UseProfile::IsFirstTimeInstall());
  EXPECT_FALSE(UseProfile::IsRemoveAds());
  EXPECT_TRUE(UseProfile::CanShowRate());
  EXPECT_TRUE(profile().OnSound());
  EXPECT_TRUE(profile().OnMusic());
  EXPECT_TRUE(profile().OnVibration());
  EXPECT_FALSE(UseProfile::IsTrackedPremission());
  EXPECT_FALSE(UseProfile::IsAcceptTracker());
  EXPECT_FALSE(UseProfile::StarterPackIsCompleted());
  EXPECT_EQ(UseProfile::NumberOfAdsInDay(), 0);
  EXPECT_TRUE(profile().NewUser());
  // Defaults that remote configuration would give, with nothing configured.
  EXPECT_EQ(profile().CurrentNumReturn(), 2);
  EXPECT_EQ(profile().CurrentNumAddBranch(), 1);
  EXPECT_EQ(profile().CurrentNumRemoveBomb(), 0);
  EXPECT_EQ(profile().CurrentBirdSkin(), "");
  EXPECT_FALSE(prefs().hasUnsavedChanges());  // reading a non-date default stores nothing
}

TEST_F(Profile, EverySetterSavesAtOnceExceptNewUser) {
  const DateTime when(2025, 5, 6, 7, 8, 9, DateTimeKind::Local);
  // Pairs each setter with the literal key it must write, so a changed key fails here instead of
  // losing values already stored under the old one. SetLockPic has no key of its own: its argument
  // is the key.
  const std::vector<std::pair<const char*, std::function<void()>>> setters = {
      {"CURRENT_LEVEL", [] { UseProfile::SetCurrentLevel(4); }},
      {"REMOVE_ADS", [] { UseProfile::SetIsRemoveAds(true); }},
      {"FIRST_TIME_OPEN_GAME", [&] { UseProfile::SetFirstTimeOpenGame(when); }},
      {"days_played", [] { UseProfile::SetDaysPlayed(3); }},
      {"NUMBER_OF_ADS_IN_DAY", [] { UseProfile::SetNumberOfAdsInDay(2); }},
      {"is_tracked_premission", [] { UseProfile::SetIsTrackedPremission(true); }},
      {"LAST_TIME_OPEN_ADS", [&] { UseProfile::SetLastTimeOpenAds(when); }},
      {"ONOFF_SOUND", [this] { profile().SetOnSound(false); }},
      {"ONOFF_MUSIC", [this] { profile().SetOnMusic(false); }},
      {"ONOFF_VIBRATION", [this] { profile().SetOnVibration(false); }},
      {"CURRENT_LEVEL_PLAY", [this] { profile().SetCurrentLevelPlay(5); }},
      {"OWNED_THEME", [this] { profile().SetOwnedThemeSkin("sea"); }},
      {"pic_7", [] { UseProfile::SetLockPic("pic_7"); }},
  };
  for (const auto& [key, set] : setters) {
    set();
    EXPECT_TRUE(prefs().hasKey(key)) << key;
    // A setter that wrote without saving would show up here, as SetNewUser does below.
    EXPECT_FALSE(prefs().hasUnsavedChanges()) << key;
  }
  // The vibration entry in the table turned Haptics off as well; setting it again checks the way
  // back on.
  EXPECT_FALSE(Haptics::Enabled());
  profile().SetOnVibration(true);
  EXPECT_TRUE(Haptics::Enabled());

  profile().SetNewUser(true);  // stored inverted, and left for the next save
  // True is stored as 0. The fallback of -1 tells a stored 0 from a missing key, which would also
  // read as a new user.
  EXPECT_EQ(prefs().getInt("new_user", -1), 0);
  EXPECT_TRUE(prefs().hasUnsavedChanges());
  EXPECT_TRUE(profile().NewUser());
  profile().SetNewUser(false);
  EXPECT_FALSE(profile().NewUser());
}

// Only SetRetentionD raises a negative value to 0: its -3 is stored as 0, while the -3 from
// SetPayingType stays and is then read back by RetentionD. Writing either one overwrites the
// other.
TEST_F(Profile, RetentionAndPayingTypeShareOneKey) {
  UseProfile::SetRetentionD(-3);
  EXPECT_EQ(prefs().getInt("retent_type", 99), 0);
  UseProfile::SetPayingType(-3);
  EXPECT_EQ(UseProfile::RetentionD(), -3);
  UseProfile::SetRetentionD(6);
  EXPECT_EQ(UseProfile::PayingType(), 6);
  EXPECT_STREQ(StringHelper::RETENTION_D, StringHelper::PAYING_TYPE);
}

// The values are picked so that converting them would give another answer than the one expected:
// the text 7 would be level 7 instead of 1, the text 0 and the float 0 would turn their switches
// off, and 3 would become a skin name.
TEST_F(Profile, ValuesOfTheWrongKindReadAsMissing) {
  prefs().setString("CURRENT_LEVEL", "7");
  prefs().setString("ONOFF_SOUND", "0");
  prefs().setInt("REMOVE_ADS", 2);  // only 1 is true
  prefs().setFloat("CAN_SHOW_RATE", 0.f);
  prefs().setInt("OWNED_BIRD_SKIN", 3);
  EXPECT_EQ(UseProfile::CurrentLevel(), 1);
  EXPECT_TRUE(profile().OnSound());
  EXPECT_FALSE(UseProfile::IsRemoveAds());
  EXPECT_TRUE(UseProfile::CanShowRate());
  EXPECT_EQ(profile().OwnedBirdSkin(), "");
  // A picture key with nothing stored reads as true, and SetLockPic turns it to false.
  EXPECT_TRUE(UseProfile::GetLockPic("never_stored"));
  UseProfile::SetLockPic("never_stored");
  EXPECT_FALSE(UseProfile::GetLockPic("never_stored"));
}

TEST_F(Profile, MissingDateReadsAsNowMinusOneDayAndKeepsIt) {
  game_testing::ScopedZone zone("Europe/Berlin");
  const DateTime now(2025, 3, 10, 15, 0, 0, DateTimeKind::Local);
  game_testing::PinnedClock clock(now);
  // The first read does three things: it returns 9 March 15:00, stores that as text and saves it.
  // Without the store, the read one minute later would give 15:01.
  const DateTime first = UseProfile::LastTimeOpenAds();
  EXPECT_EQ(first, now.addDays(-1));
  EXPECT_EQ(first.kind(), DateTimeKind::Local);
  EXPECT_EQ(prefs().getString("LAST_TIME_OPEN_ADS"), StoredDateTime::Format(now.addDays(-1)));
  EXPECT_FALSE(prefs().hasUnsavedChanges());
  clock.set(now.addMinutes(1));
  EXPECT_EQ(UseProfile::LastTimeOpenAds(), first);  // the stored value, not a new one
}

TEST_F(Profile, UnreadableDatesAreReplacedByNowMinusOneDay) {
  const DateTime now(2025, 3, 10, 15, 0, 0, DateTimeKind::Local);
  game_testing::PinnedClock clock(now);
  const std::string expected = StoredDateTime::Format(now.addDays(-1));
  // Covers text that is no number, a number with letters after it, one too large for 64 bits, one
  // just beyond the date range, and values of another kind. 12abc must not pass as 12.
  const std::vector<std::function<void(engine::PrefsStore&)>> badValues = {
      [](auto& p) { p.setString("FIRST_TIME_OPEN_GAME", "abc"); },
      [](auto& p) { p.setString("FIRST_TIME_OPEN_GAME", ""); },
      [](auto& p) { p.setString("FIRST_TIME_OPEN_GAME", "12abc"); },
      [](auto& p) { p.setString("FIRST_TIME_OPEN_GAME", "99999999999999999999"); },
      [](auto& p) { p.setString("FIRST_TIME_OPEN_GAME", "3155378976000000000"); },  // past the last valid tick
      [](auto& p) { p.setInt("FIRST_TIME_OPEN_GAME", 5); },
      [](auto& p) { p.setFloat("FIRST_TIME_OPEN_GAME", 1.5f); },
  };
  for (size_t i = 0; i < badValues.size(); ++i) {
    badValues[i](prefs());
    EXPECT_EQ(UseProfile::FirstTimeOpenGame(), now.addDays(-1)) << i;
    EXPECT_EQ(prefs().getString("FIRST_TIME_OPEN_GAME"), expected) << i;
    EXPECT_FALSE(prefs().hasUnsavedChanges()) << i;
  }
  prefs().setString("FIRST_TIME_OPEN_GAME", "0");  // a number that is a date: the first day of year 1
  EXPECT_EQ(UseProfile::FirstTimeOpenGame(), DateTime());
  EXPECT_EQ(UseProfile::FirstTimeOpenGame().kind(), DateTimeKind::Unspecified);
  // A readable value is left as it was, even this lowest one.
  EXPECT_EQ(prefs().getString("FIRST_TIME_OPEN_GAME"), "0");
}

TEST_F(Profile, SoundSwitchesSetTheGameSoundManagerVolumes) {
  profile().SetOnMusic(false);  // no game manager yet: stored and saved all the same
  EXPECT_FALSE(profile().OnMusic());
  auto& root = game.engine.createObject("GameManager");
  auto& manager = root.addComponent<GameManager>();
  // The sound setters reach the volumes through the manager's musicManager, which is set by hand
  // here.
  manager.musicManager = &MusicManager::CreateIn(root);
  profile().SetOnMusic(true);
  EXPECT_FLOAT_EQ(manager.musicManager->MusicSourceVolume(), 0.7f);
  profile().SetOnMusic(false);
  EXPECT_FLOAT_EQ(manager.musicManager->MusicSourceVolume(), 0.f);
  profile().SetOnSound(false);
  EXPECT_FLOAT_EQ(manager.musicManager->EffectSourceVolume(), 0.f);
  profile().SetOnSound(true);
  EXPECT_FLOAT_EQ(manager.musicManager->EffectSourceVolume(), 1.f);
  EXPECT_FALSE(prefs().hasUnsavedChanges());
}

// The first read stores the running version, and from then on the stored one is returned, so an
// older 2024010101 is neither replaced nor raised.
TEST_F(Profile, VersionOfTheFirstInstall) {
  EXPECT_EQ(Config::VersionFirstInstall(), 2025040201);  // fresh install: the running version
  EXPECT_EQ(prefs().getInt("VERSION_FIRST_INSTALL"), 2025040201);
  prefs().setInt("VERSION_FIRST_INSTALL", 2024010101);  // first started under an older build
  EXPECT_EQ(Config::VersionFirstInstall(), 2024010101);
  EXPECT_EQ(prefs().getInt("VERSION_FIRST_INSTALL"), 2024010101);
  prefs().setInt("VERSION_FIRST_INSTALL", 0);  // 0 counts as missing
  EXPECT_EQ(Config::VersionFirstInstall(), 2025040201);
  EXPECT_EQ(prefs().getInt("VERSION_FIRST_INSTALL"), 2025040201);
  // The running version without its last two digits: 2025040201 gives 20250402.
  EXPECT_EQ(Config::VersionCodeAll(), 20250402);
}

}  // namespace
