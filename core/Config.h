// The build settings record: version, store identity, the values the package build and signing
// use, and service links. Secrets and account-specific values (signing passwords, purchase public
// key, service keys, links) are not compiled in: they come from the deployment settings file.
#pragma once

#include <cstdint>
#include <string>

class Config {
 public:
  Config() = default;

  static constexpr const char* settingProductName = "Vondrake";
  static constexpr const char* settingKeyStore = "vondrake";
  // Signing key-alias password (11 characters: 8 digits, 3 lower-case letters); deployment entry
  // "keyaliasPass". Empty when the deployment settings do not have it.
  static std::string keyaliasPass();
  // Key-store password, the same text as the key-alias password; deployment entry "keystorePass".
  static std::string keystorePass();
  static constexpr const char* settingAliasName = "vondrake";
  static constexpr const char* settingLogo = "GAME_ICON";
  static constexpr int32_t versionCode = 2025040201;
  static constexpr const char* versionName = "1.0.0";
  static constexpr int32_t settingVersionCode = versionCode;
  static constexpr const char* settingVersionName = "1.0.0";
  static constexpr const char* productNameBuild = settingProductName;
  // The store's Base64 DER RSA public key for in-app purchases; deployment entry "inappAndroidKeyHash".
  static std::string inappAndroidKeyHash();
  static constexpr const char* package_name = "com.norvu.vondrake";
  static constexpr const char* OPEN_LINK_RATE = "market://details?id=com.norvu.vondrake";
  // The store page the update and rate boxes open: deployment entry "OPEN_LINK_RATE", or the
  // built-in page of this package when the deployment has none.
  static std::string StoreLink();
  // The maker's social-network group page; deployment entry "FanpageLinkWeb". The app link and the
  // feedback link are the same page.
  static std::string FanpageLinkWeb();
  static std::string FanpageLinkApp() { return FanpageLinkWeb(); }
  static std::string LinkFeedback() { return FanpageLinkWeb(); }
  // Deployment entries "LinkPolicy" and "LinkTerm".
  static std::string LinkPolicy();
  static std::string LinkTerm();
  // Ad network developer key (9 lower-case hex digits) and attribution app token (12 lower-case
  // letters and digits); deployment entries "IRONSOURCE_DEV_KEY" and "ADJUST_APP_TOKEN".
  static std::string IRONSOURCE_DEV_KEY();
  static std::string ADJUST_APP_TOKEN();

  // versionCode without its last two digits: 20250402.
  static int32_t VersionCodeAll() { return versionCode / 100; }
  // The version code of the first start, kept under "VERSION_FIRST_INSTALL"; a missing or 0 entry
  // takes the running versionCode (written to the store, not forced to disk).
  static int32_t VersionFirstInstall();
};
