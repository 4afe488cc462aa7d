/*
 * Reads and writes the two switches as integers in the running engine's preferences, saving after
 * each write.
 */
#include "game/useProfile.h"

#include "core/StringHelper.h"
#include "engine/scene/engine.h"

namespace {

// An unset key counts as on; a stored value other than 1 reads as off.
bool GetSwitch(const char* key) { return engine::Engine::current().prefs().getInt(key, 1) == 1; }

void SetSwitch(const char* key, bool on) {
  engine::PrefsStore& prefs = engine::Engine::current().prefs();
  prefs.setInt(key, on ? 1 : 0);
  prefs.save();
}

}  // namespace

bool useProfile::OnSound() { return GetSwitch(StringHelper::ONOFF_SOUND); }
void useProfile::SetOnSound(bool value) { SetSwitch(StringHelper::ONOFF_SOUND, value); }
bool useProfile::OnMusic() { return GetSwitch(StringHelper::ONOFF_MUSIC); }
void useProfile::SetOnMusic(bool value) { SetSwitch(StringHelper::ONOFF_MUSIC, value); }
