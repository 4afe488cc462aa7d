// What an AudioMixer and its sources share. Sources hold it weakly, so one that outlives the mixer
// finds the device gone instead of dangling. Used only inside engine/audio.
#pragma once

#include "engine/audio/audio_device.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;

namespace detail {

struct MixerCore {
  std::unique_ptr<AudioDevice> device;
  std::vector<AudioSource*> sources;  // each source is listed for its whole life; not owned
  float listenerVolume = 1;
  bool paused = false;
};

}  // namespace detail
}  // namespace engine
