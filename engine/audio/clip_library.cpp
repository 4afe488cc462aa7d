// The recipes behind every clip: filtered noise, gliding decaying sines (bubbles, drips, gulps,
// clinks) and soft chords. Loops are written onto a circle (what runs past the end continues at
// the start), so their first and last samples join without a click.
#include "engine/audio/clip_library.h"

#include "engine/log/log.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

std::size_t framesFor(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// 0 at or below 0, 1 at or above 1, smooth between: click-free attacks and tails.
double smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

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
  BandPass(double centreHz, double q) {
    const double w = kTwoPi * centreHz / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0_ = alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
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

void addChirp(Writer out, double startSeconds, const Chirp& chirp) {
  const std::size_t first = framesFor(startSeconds);
  const std::size_t count = framesFor(chirp.attackSeconds + 5 * chirp.decaySeconds);
  const double glideFrames = std::max(1.0, chirp.glideSeconds * kRate);
  const double glideStep = std::pow(chirp.endHz / chirp.startHz, 1.0 / glideFrames);
  const double decayStep = std::exp(-1.0 / (chirp.decaySeconds * kRate));
  const double attackFrames = std::max(1.0, chirp.attackSeconds * kRate);
  const double tailFrames = 0.2 * static_cast<double>(count);
  double hz = chirp.startHz;
  double phase = 0;
  double decay = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const double envelope = smoothstep(i / attackFrames) * decay * smoothstep((count - i) / tailFrames);
    if (!out.add(first + i, chirp.amplitude * envelope * std::sin(phase))) break;
    phase += kTwoPi * hz / kRate;
    if (i < glideFrames) hz *= glideStep;
    decay *= decayStep;
  }
}

// Noise with a very fast attack and an exponential fall: clicks and crunch grains.
void addNoiseBurst(Writer out, double startSeconds, double decaySeconds, double amplitude, Noise& noise) {
  const std::size_t first = framesFor(startSeconds);
  const std::size_t count = framesFor(5 * decaySeconds) + 1;
  const double attackFrames = std::max(1.0, 0.0003 * kRate);
  const double decayStep = std::exp(-1.0 / (decaySeconds * kRate));
  double decay = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const double envelope = smoothstep(i / attackFrames) * decay * smoothstep((count - i) / (0.2 * count));
    if (!out.add(first + i, amplitude * envelope * noise.next())) break;
    decay *= decayStep;
  }
}

// A sustained, slightly detuned note for the music's chords; rises and fades slowly.
void addPadNote(Writer out, double startSeconds, double durationSeconds, double hz, double amplitude) {
  const std::size_t first = framesFor(startSeconds);
  const std::size_t count = framesFor(durationSeconds);
  const double attackFrames = 0.45 * kRate;
  const double releaseFrames = 0.9 * kRate;
  // Two voices a few cents apart, each turned by a fixed rotation per frame (cheaper than sin).
  const double detune[2] = {1.0, 1.0035};
  double cosine[2] = {1, 1}, sine[2] = {0, 0}, stepCos[2], stepSin[2];
  for (int v = 0; v < 2; ++v) {
    stepCos[v] = std::cos(kTwoPi * hz * detune[v] / kRate);
    stepSin[v] = std::sin(kTwoPi * hz * detune[v] / kRate);
  }
  for (std::size_t i = 0; i < count; ++i) {
    double value = 0;
    for (int v = 0; v < 2; ++v) {
      const double s = sine[v], c = cosine[v];
      value += s + 0.22 * (2 * s * c) + 0.06 * s * (3 - 4 * s * s);  // fundamental, 2nd and 3rd harmonics
      cosine[v] = c * stepCos[v] - s * stepSin[v];
      sine[v] = s * stepCos[v] + c * stepSin[v];
    }
    const double envelope = smoothstep(i / attackFrames) * smoothstep((count - i) / releaseFrames);
    out.add(first + i, 0.5 * amplitude * envelope * value);
  }
}

// A soft plucked note for the music's arpeggio.
void addPluck(Writer out, double startSeconds, double hz, double amplitude) {
  const std::size_t first = framesFor(startSeconds);
  const std::size_t count = framesFor(1.6);
  const double attackFrames = 0.004 * kRate;
  const double tailFrames = 0.3 * kRate;
  const double decayStep = std::exp(-1.0 / (0.45 * kRate));
  const double stepCos = std::cos(kTwoPi * hz / kRate), stepSin = std::sin(kTwoPi * hz / kRate);
  double c = 1, s = 0, decay = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const double envelope = smoothstep(i / attackFrames) * decay * smoothstep((count - i) / tailFrames);
    out.add(first + i, amplitude * envelope * (s + 0.12 * (2 * s * c)));
    const double nextC = c * stepCos - s * stepSin;
    s = s * stepCos + c * stepSin;
    c = nextC;
    decay *= decayStep;
  }
}

void fadeEdges(std::vector<float>& samples, double inSeconds, double outSeconds) {
  const double inFrames = std::max(1.0, inSeconds * kRate), outFrames = std::max(1.0, outSeconds * kRate);
  const std::size_t n = samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    samples[i] *= static_cast<float>(smoothstep(i / inFrames) * smoothstep((n - 1 - i) / outFrames));
  }
}

// Scales so that the loudest sample is at `peak` (below 1, so nothing clips).
std::vector<float> normalised(std::vector<float> samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0) {
    for (float& s : samples) s *= peak / loudest;
  }
  return samples;
}

std::vector<float> waterPour() {
  const std::size_t loop = framesFor(2.0), fade = framesFor(0.25);
  Noise noise(0x9e3779b9u);
  BandPass body(800, 0.7), splash(3200, 0.9);
  LowPass soften(6000);
  std::vector<float> raw(loop + fade);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const double t = static_cast<double>(i % loop) / kRate;  // whole cycles per loop: the swell repeats exactly
    const double swell = 1 + 0.2 * std::sin(kTwoPi * 3 * t) + 0.12 * std::sin(kTwoPi * 5.5 * t + 1.3);
    const float n = noise.next();
    raw[i] = static_cast<float>(swell * soften.process(0.8f * body.process(n) + 0.35f * splash.process(n)));
  }
  // The noise past the loop's end fades out over the start while the start fades in, so the last
  // sample is followed by the very sample that came after it in the unbroken stream.
  std::vector<float> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(loop));
  for (std::size_t i = 0; i < fade; ++i) {
    const double x = 0.5 * kPi * static_cast<double>(i) / static_cast<double>(fade);
    out[i] = static_cast<float>(raw[i] * std::sin(x) + raw[loop + i] * std::cos(x));
  }
  Noise bubbles(0x2545f491u);
  for (int k = 0; k < 36; ++k) {
    const double at = bubbles.uniform(0, 2);
    const double hz = bubbles.uniform(380, 1100);
    addChirp(Writer(out, true), at,
             Chirp{hz, hz * bubbles.uniform(1.25, 1.7), 0.03, 0.002, bubbles.uniform(0.012, 0.028),
                   bubbles.uniform(0.05, 0.16)});
  }
  return normalised(std::move(out), 0.8f);
}

std::vector<float> gulp() {
  std::vector<float> out(framesFor(0.5));
  Noise noise(0x1234567u);
  LowPass throat(400), mouth(400);  // two poles: a soft rush, not a hiss
  const std::size_t rush = framesFor(0.16);
  for (std::size_t i = 0; i < rush; ++i) {
    const double swell = std::sin(kPi * static_cast<double>(i) / static_cast<double>(rush));
    out[i] += static_cast<float>(2.0 * swell * swell * mouth.process(throat.process(noise.next())));
  }
  addChirp(Writer(out, false), 0.12, Chirp{170, 420, 0.09, 0.008, 0.06, 0.9});
  addChirp(Writer(out, false), 0.125, Chirp{340, 840, 0.09, 0.008, 0.04, 0.25});
  addChirp(Writer(out, false), 0.30, Chirp{300, 620, 0.05, 0.004, 0.035, 0.35});
  fadeEdges(out, 0.005, 0.03);
  return normalised(std::move(out), 0.85f);
}

std::vector<float> crunch() {
  std::vector<float> grains(framesFor(0.3));
  Noise noise(0xc0ffeeu);
  for (int k = 0; k < 70; ++k) {
    const double u = noise.uniform(0, 1);
    const double at = 0.26 * u * u;  // denser at the first bite
    addNoiseBurst(Writer(grains, false), at, noise.uniform(0.0008, 0.004), noise.uniform(0.3, 1) * std::exp(-at / 0.1),
                  noise);
  }
  BandPass bright(2600, 0.8), body(700, 1.0);
  std::vector<float> out(grains.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = bright.process(grains[i]) + 0.6f * body.process(grains[i]);
  fadeEdges(out, 0.001, 0.02);
  return normalised(std::move(out), 0.85f);
}

std::vector<float> iceClink() {
  std::vector<float> out(framesFor(0.4));
  // Inharmonic partials {Hz, level, decay seconds}: glassy rather than tonal.
  const double partials[][3] = {{2350, 1.0, 0.09}, {3720, 0.6, 0.06}, {5190, 0.45, 0.045}, {6830, 0.3, 0.03}};
  for (const auto& p : partials) {
    addChirp(Writer(out, false), 0.0, Chirp{p[0], p[0], 1, 0.0005, p[2], p[1]});
    addChirp(Writer(out, false), 0.085, Chirp{p[0] * 1.035, p[0] * 1.035, 1, 0.0005, p[2] * 0.7, p[1] * 0.4});  // bounce
  }
  Noise noise(0x1ce1ce1u);
  addNoiseBurst(Writer(out, false), 0.0, 0.0006, 0.5, noise);
  fadeEdges(out, 0.0, 0.03);
  return normalised(std::move(out), 0.8f);
}

std::vector<float> plop() {
  std::vector<float> out(framesFor(0.25));
  addChirp(Writer(out, false), 0.0, Chirp{230, 650, 0.05, 0.003, 0.045, 0.9});
  addChirp(Writer(out, false), 0.0, Chirp{95, 70, 0.05, 0.002, 0.03, 0.5});  // soft thump underneath
  Noise noise(0x0b0b0b0bu);
  addNoiseBurst(Writer(out, false), 0.0, 0.002, 0.15, noise);
  fadeEdges(out, 0.0, 0.02);
  return normalised(std::move(out), 0.85f);
}

std::vector<float> drip() {
  std::vector<float> out(framesFor(0.15));
  addChirp(Writer(out, false), 0.0, Chirp{900, 2100, 0.025, 0.001, 0.022, 1.0});
  addChirp(Writer(out, false), 0.03, Chirp{1400, 2600, 0.02, 0.001, 0.012, 0.3});
  fadeEdges(out, 0.0, 0.015);
  return normalised(std::move(out), 0.75f);
}

std::vector<float> buttonClick() {
  std::vector<float> out(framesFor(0.07));
  Noise noise(0xb077011u);
  addNoiseBurst(Writer(out, false), 0.0, 0.0015, 0.8, noise);
  addChirp(Writer(out, false), 0.0, Chirp{1800, 1700, 0.01, 0.0003, 0.008, 0.6});
  addChirp(Writer(out, false), 0.0, Chirp{3500, 3500, 0.01, 0.0003, 0.004, 0.3});
  fadeEdges(out, 0.0, 0.01);
  return normalised(std::move(out), 0.7f);
}

// Four soft chords of two seconds (C, Am, F, G with sevenths and sixths), a bass note under each
// and a slow arpeggio above; the notes ringing past the end carry on at the start.
std::vector<float> musicBed() {
  constexpr double kChordSeconds = 2.0;
  const int chords[4][4] = {{48, 55, 59, 64}, {45, 52, 55, 60}, {41, 48, 52, 57}, {43, 50, 55, 59}};
  const int arpeggio[4] = {2, 3, 1, 3};  // chord tones, an octave up, one every half chord
  std::vector<float> out(framesFor(4 * kChordSeconds));
  for (int c = 0; c < 4; ++c) {
    const double start = c * kChordSeconds;
    addPadNote(Writer(out, true), start, kChordSeconds + 0.6, midiHz(chords[c][0] - 12), 0.2);
    for (int note : chords[c]) addPadNote(Writer(out, true), start, kChordSeconds + 0.6, midiHz(note), 0.07);
    for (int step = 0; step < 4; ++step) {
      addPluck(Writer(out, true), start + step * kChordSeconds / 4, midiHz(chords[c][arpeggio[step]] + 12), 0.1);
    }
  }
  return normalised(std::move(out), 0.5f);
}

}  // namespace

ClipLibrary::ClipLibrary() {
  const std::pair<const char*, std::vector<float> (*)()> recipes[] = {
      {"waterpour", waterPour}, {"drinking", gulp},   {"eating", crunch},       {"icedrop", iceClink},
      {"toppingdrop", plop},    {"dropToCup", drip},  {"soundButton", buttonClick}, {"music", musicBed},
  };
  for (const auto& [name, recipe] : recipes) clips_.emplace(name, Recipe{recipe, nullptr});
}

std::shared_ptr<const AudioClip> ClipLibrary::clip(std::string_view name) const {
  if (auto found = clips_.find(name); found != clips_.end()) {
    const Recipe& recipe = found->second;
    if (!recipe.made) recipe.made = std::make_shared<const AudioClip>(found->first, recipe.synthesise());
    return recipe.made;
  }
  log::error("audio: no clip named '{}'; use one of: {}", name, fmt::join(names(), ", "));
  return nullptr;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> result;
  for (const auto& [name, recipe] : clips_) result.push_back(name);
  return result;
}

}  // namespace engine
