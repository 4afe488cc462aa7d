// The build settings that are not compiled in: each is one entry of the deployment settings.
#include "core/Config.h"

#include "core/DeploymentSettings.h"
#include "core/StringHelper.h"
#include "engine/scene/engine.h"

// This and the other plain accessors keep no copy, so settings replaced by a later Load show at
// the next call.
std::string Config::keyaliasPass() { return DeploymentSettings::Get("keyaliasPass"); }
std::string Config::keystorePass() { return DeploymentSettings::Get("keystorePass"); }
std::string Config::inappAndroidKeyHash() { return DeploymentSettings::Get("inappAndroidKeyHash"); }
std::string Config::FanpageLinkWeb() { return DeploymentSettings::Get("FanpageLinkWeb"); }
std::string Config::StoreLink() {
  std::string link = DeploymentSettings::Get("OPEN_LINK_RATE");
  // An entry that is present but empty falls back to the built-in link just as a missing one does,
  // since Get returns empty text for both.
  return link.empty() ? OPEN_LINK_RATE : link;
}
std::string Config::LinkPolicy() { return DeploymentSettings::Get("LinkPolicy"); }
std::string Config::LinkTerm() { return DeploymentSettings::Get("LinkTerm"); }
std::string Config::IRONSOURCE_DEV_KEY() { return DeploymentSettings::Get("IRONSOURCE_DEV_KEY"); }
std::string Config::ADJUST_APP_TOKEN() { return DeploymentSettings::Get("ADJUST_APP_TOKEN"); }

int32_t Config::VersionFirstInstall() {
  engine::PrefsStore& prefs = engine::Engine::current().prefs();
  const int32_t stored = prefs.getInt(StringHelper::VERSION_FIRST_INSTALL, 0);
  // 0 stands for never stored. Once 2025040201 is stored, a later build with a higher versionCode
  // still gets 2025040201 here.
  if (stored != 0) return stored;
  prefs.setInt(StringHelper::VERSION_FIRST_INSTALL, versionCode);
  return versionCode;
}
