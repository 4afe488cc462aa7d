// One place sound comes from in the game: a clip with its loop, volume, pitch and mute settings,
// plus fire-and-forget one-shots. Made by an AudioMixer; playback state is tracked here so that the
// silent back-end reports the same times and ends as the real one.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct MixerCore;
}

class AudioSource {
 public:
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 4.0f;

  // Stops everything this source is playing.
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // A new clip stops the current one (one-shots go on).
  void setClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // May change while playing: a looping clip then ends at its end, a one-time one wraps.
  void setLoop(bool enabled) { loop_ = enabled; }
  bool loop() const { return loop_; }
  // Clamped to [0, 1]; applies at once, to one-shots too.
  void setVolume(float volume);
  float volume() const { return volume_; }
  // Speed and pitch factor, clamped to [kMinPitch, kMaxPitch]. Read when a sound starts (play,
  // playOneShot, a loop restarting); a sound already playing keeps the pitch it started with.
  void setPitch(float pitch);
  float pitch() const { return pitch_; }
  // Silences without stopping: time still advances.
  void setMute(bool muted);
  bool mute() const { return mute_; }

  // (Re)starts the clip from time 0; warns and does nothing without a clip.
  void play();
  // Plays `clip` once on top of whatever sounds, at volume * volumeScale, without changing this
  // source's clip or state. Several may overlap.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Ends the clip and all one-shots; time goes back to 0.
  void stop();
  // Holds the clip at its current time (one-shots go on); unPause continues from there.
  void pause();
  void unPause();

  // The clip is sounding: started, not paused, not yet at its end (one-shots do not count).
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // Seconds of clip time into the clip; back to 0 once a one-time clip has ended.
  float time() const { return time_; }
  // The clip's length in seconds at pitch 1, 0 without a clip.
  float lengthSeconds() const { return clip_ ? clip_->lengthSeconds() : 0.0f; }
  int activeOneShots() const { return static_cast<int>(oneShots_.size()); }

 private:
  friend class AudioMixer;

  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    AudioVoice voice;
    float pitch = 1;
    float volumeScale = 1;
    float time = 0;  // seconds of clip time
  };

  explicit AudioSource(std::weak_ptr<detail::MixerCore> core);

  void advance(float realDeltaSeconds);
  // Pushes volume and pause state to every voice, after anything that changes them.
  void syncVoices();
  void startMainVoice();
  void stopMainVoice();
  float voiceVolume(const detail::MixerCore& core, float scale, bool held) const;

  std::weak_ptr<detail::MixerCore> core_;  // expires with the mixer
  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;           // seconds of clip time
  AudioVoice voice_;         // the clip's sound on the device
  float voicePitch_ = 1;     // pitch the clip's sound started with
  bool voiceLoops_ = false;  // whether the device repeats that sound by itself
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
