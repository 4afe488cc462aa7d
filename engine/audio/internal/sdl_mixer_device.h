// The SDL_mixer back-end, reachable only through openAudioDevice.
#pragma once

#include "engine/audio/audio_device.h"

#include <memory>

namespace engine::detail {

// Null (after a logged warning) when SDL's audio or the mixer cannot start.
std::unique_ptr<AudioDevice> openSdlMixerDevice();

}  // namespace engine::detail
