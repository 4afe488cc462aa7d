/*
 * Turns the "ads" section into AdsSettings. Each value starts from its default, which is also
 * passed as the fallback for its key, so a partial section changes only the keys it names.
 */
#include "sdk/ads/ad_settings.h"

namespace sdk {
namespace {

// kind arrives by value holding the defaults of its own ad kind, and leaves with the overrides
// applied.
AdKindSettings readKind(const SettingsSection& s, AdKindSettings kind) {
  if (s.has("fill")) {
    const nlohmann::json& fill = *s.raw("fill");
    // The number 3 is stored as 3, while 0, 1.5 or an unknown word is refused; only "never" stores
    // 0. The upper bound is checked on 64 bits, so the later read as int cannot overflow.
    if (fill == "always")
      kind.fillEvery = 1;
    else if (fill == "never")
      kind.fillEvery = 0;
    else if (fill.is_number_integer() && fill.get<int64_t>() >= 1 && fill.get<int64_t>() <= 1'000'000)
      kind.fillEvery = fill.get<int>();
    else
      s.fail("fill", "expected \"always\", \"never\" or a whole number N >= 1 (every Nth request fills)");
  }
  kind.load = s.delivery(kind.load);
  kind.displayFails = s.flag("display_fails", kind.displayFails);
  kind.revenue = s.number("revenue", kind.revenue);
  if (kind.revenue < 0) s.fail("revenue", "expected a revenue of 0 or more");
  kind.currency = s.text("currency", kind.currency);
  kind.grantsReward = s.flag("grants_reward", kind.grantsReward);
  kind.network = s.text("network", kind.network);
  return kind;
}

AdsSettings readAdsSettings(const SettingsSection& s) {
  AdsSettings settings;
  settings.interstitial = readKind(s.section("interstitial"), settings.interstitial);
  settings.rewarded = readKind(s.section("rewarded"), settings.rewarded);
  settings.banner = readKind(s.section("banner"), settings.banner);
  settings.appOpen = readKind(s.section("app_open"), settings.appOpen);
  settings.collapsibleBanner = readKind(s.section("collapsible_banner"), settings.collapsibleBanner);
  settings.rewardedInterstitial = readKind(s.section("rewarded_interstitial"), settings.rewardedInterstitial);
  settings.initialise = s.section("initialise").delivery(settings.initialise);
  // Read only when the key is present: an absent key must leave the optional empty, which differs
  // from an explicit 0.
  if (s.has("auto_close_seconds")) settings.autoCloseSeconds = static_cast<float>(s.seconds("auto_close_seconds", 0));
  settings.rewardSeconds = static_cast<float>(s.seconds("reward_seconds", settings.rewardSeconds));
  return settings;
}

const SettingsReader<AdsSettings> adsSettings("ads", &readAdsSettings);

}  // namespace

const AdsSettings& AdsSettings::current() { return adsSettings(); }

}  // namespace sdk
