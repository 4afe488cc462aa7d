// The back-end on SDL's own audio, reachable only through openAudioDevice.
#pragma once

#include "engine/audio/audio_device.h"

#include <memory>

namespace engine::detail {

// Null (after a logged warning) when SDL's audio or its output device cannot start.
std::unique_ptr<AudioDevice> openSdlAudioDevice();

}  // namespace engine::detail
