// Building blocks for making sounds in code, at AudioClip's sample rate: seeded noise that is the
// same on every platform, simple filters, decaying and gliding tones, notes and envelopes. A sound
// recipe writes them into a buffer of samples; content/art holds the game's recipes.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::synth {

inline constexpr double kRate = AudioClip::kSampleRate;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;

std::size_t framesFor(double seconds);
// 0 at or below 0, 1 at or above 1, smooth between: click-free attacks and tails.
double smoothstep(double x);
// The frequency of a MIDI note number (69 is A at 440 Hz).
double midiHz(int note);

// xorshift32: the same numbers on every platform and library, unlike std's distributions.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  // In [-1, 1).
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
  }
  double uniform(double low, double high) { return low + (high - low) * (next() * 0.5 + 0.5); }

 private:
  std::uint32_t state_;
};

// Band-pass biquad with 0 dB gain at the centre (the audio EQ cookbook's form).
class BandPass {
 public:
  BandPass(double centreHz, double q);
  float process(float x) {
    const double y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  double b0_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass.
class LowPass {
 public:
  explicit LowPass(double cutoffHz) : a_(1 - std::exp(-kTwoPi * cutoffHz / kRate)) {}
  float process(float x) { return static_cast<float>(y_ += a_ * (x - y_)); }

 private:
  double a_;
  double y_ = 0;
};

// Writes into a buffer, either stopping at its end or wrapping round to its start (loops).
class Writer {
 public:
  Writer(std::vector<float>& out, bool wrap) : out_(out), wrap_(wrap) {}
  // False once a non-wrapping buffer is full.
  bool add(std::size_t frame, double value) {
    if (frame >= out_.size()) {
      if (!wrap_) return false;
      frame %= out_.size();
    }
    out_[frame] += static_cast<float>(value);
    return true;
  }

 private:
  std::vector<float>& out_;
  bool wrap_;
};

// A decaying sine whose pitch glides exponentially from startHz to endHz over glideSeconds.
struct Chirp {
  double startHz = 440;
  double endHz = 440;
  double glideSeconds = 0.05;
  double attackSeconds = 0.002;
  double decaySeconds = 0.05;  // time to fall to 1/e
  double amplitude = 1;
};
void addChirp(Writer out, double startSeconds, const Chirp& chirp);

// Noise with a very fast attack and an exponential fall: clicks and crunch grains.
void addNoiseBurst(Writer out, double startSeconds, double decaySeconds, double amplitude, Noise& noise);

// A sustained, slightly detuned note for chords; rises and fades slowly.
void addPadNote(Writer out, double startSeconds, double durationSeconds, double hz, double amplitude);

// A soft plucked note.
void addPluck(Writer out, double startSeconds, double hz, double amplitude);

// Fades the first inSeconds in and the last outSeconds out.
void fadeEdges(std::vector<float>& samples, double inSeconds, double outSeconds);

// Scales so that the loudest sample is at `peak` (below 1, so nothing clips).
std::vector<float> normalised(std::vector<float> samples, float peak);

}  // namespace engine::synth
