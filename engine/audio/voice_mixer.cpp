/*
 * Plays clips from a fixed array of voice slots. start() claims a slot that is not sounding and
 * returns an id made of the slot number and a generation; the control calls go through find(),
 * which turns that id back into a slot only while the same sound still holds it. mix() advances
 * the voices and clears the sounding flag at the end of a one-time clip, which frees the slot for
 * the next start().
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioVoice VoiceMixer::start(std::shared_ptr<const AudioClip> clip, float pitch, bool loop, float volume) {
  assert(clip && "VoiceMixer::start needs a clip");
  assert(pitch > 0 && "a voice needs a positive pitch");
  const auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.sounding; });
  if (free == voices_.end()) return {};
  Voice& voice = *free;
  // The span is taken before the move, which leaves clip null. Assigning voice.clip also lets go
  // of the clip the slot held before.
  voice.samples = clip->samples();
  voice.clip = std::move(clip);
  voice.position = 0;
  voice.step = pitch;
  voice.volume = std::clamp(volume, 0.0f, 1.0f);
  voice.loop = loop;
  voice.paused = false;
  voice.sounding = true;
  voice.generation = ++lastGeneration_;
  const auto slot = static_cast<std::uint64_t>(free - voices_.begin());
  // The slot is stored plus one, so the low half is never zero: slot 0 with generation 1 gives
  // 0x100000001.
  return AudioVoice{(std::uint64_t{voice.generation} << 32) | (slot + 1)};
}

VoiceMixer::Voice* VoiceMixer::find(AudioVoice voice) {
  // A zero low half wraps to a huge number here, which the bounds check below rejects before the
  // array is read.
  const std::uint64_t slot = (voice.id & 0xffffffffu) - 1;
  const auto generation = static_cast<std::uint32_t>(voice.id >> 32);
  if (!voice.valid() || slot >= voices_.size()) return nullptr;
  Voice& found = voices_[slot];
  // Both tests are needed: stop() leaves the generation in place, and a reused slot is sounding
  // again but under a newer generation.
  return found.sounding && found.generation == generation ? &found : nullptr;
}

void VoiceMixer::setVolume(AudioVoice voice, float volume) {
  if (Voice* v = find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::setPaused(AudioVoice voice, bool paused) {
  if (Voice* v = find(voice)) v->paused = paused;
}

void VoiceMixer::stop(AudioVoice voice) {
  if (Voice* v = find(voice)) v->sounding = false;
}

int VoiceMixer::busyVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sounding; }));
}

void VoiceMixer::mix(std::span<float> stereo) {
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  const size_t frames = stereo.size() / 2;
  for (Voice& v : voices_) {
    if (!v.sounding || v.paused) continue;
    const size_t length = v.samples.size();
    for (size_t i = 0; i < frames; ++i) {
      if (v.position >= static_cast<double>(length)) {
        if (!v.loop) {
          v.sounding = false;
          break;
        }
        // fmod keeps the fraction, so a loop does not drift: with length 100, position 100.5
        // becomes 0.5.
        v.position = std::fmod(v.position, static_cast<double>(length));
      }
      // Linear interpolation towards the next sample: the loop's start after its end, silence after
      // a one-time clip's.
      const auto at = static_cast<size_t>(v.position);
      // At position 2.25 the output is sample 2 plus a quarter of the step to sample 3.
      const float fraction = static_cast<float>(v.position - static_cast<double>(at));
      const float next = at + 1 < length ? v.samples[at + 1] : (v.loop ? v.samples[0] : 0.0f);
      const float value = (v.samples[at] + (next - v.samples[at]) * fraction) * v.volume;
      stereo[2 * i] += value;
      stereo[2 * i + 1] += value;
      v.position += v.step;
    }
  }
  // Clamped only after all voices are summed, so opposite signals can cancel first: 0.8 + 0.7 -
  // 0.6 passes as 0.9.
  for (float& sample : stereo) sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace engine
