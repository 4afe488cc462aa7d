/*
 * Each generator turns its times into frames with framesFor, then computes one value per frame as
 * an envelope times an oscillator or noise and hands it to Writer::add. Because add sums into the
 * buffer, calls can be layered in one buffer, and the Writer copies passed by value all refer to
 * that same buffer. smoothstep shapes the starts and ends, while decays and pitch glides come from
 * multiplying by a constant factor each frame. fadeEdges and normalised instead work on a whole
 * buffer, so they belong after the sounds have been added.
 */
#include "engine/audio/synthesis.h"

#include <algorithm>

namespace engine::synth {

// Rounds to the nearest frame. Seconds must not be negative, since the cast to an unsigned type
// would give a huge index.
std::size_t framesFor(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

double smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

// Twelve notes double the frequency: note 81 gives 440 * 2^(12/12) = 880 Hz, note 57 gives 220 Hz.
double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Coefficients are divided by a0 here so that process() needs no division. The x[n-1] coefficient
// is zero and the x[n-2] one is -b0_, which is why process() uses b0_ * (x - x2_). q must not be
// zero; a larger q narrows the band.
BandPass::BandPass(double centreHz, double q) {
  const double w = kTwoPi * centreHz / kRate;
  const double alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  b0_ = alpha / a0;
  a1_ = -2 * std::cos(w) / a0;
  a2_ = (1 - alpha) / a0;
}

void addChirp(Writer out, double startSeconds, const Chirp& chirp) {
  const std::size_t first = framesFor(startSeconds);
  // After five decay times the level is about e^-5, or 0.7%, and the tail over the last fifth
  // takes that remainder down to silence.
  const std::size_t count = framesFor(chirp.attackSeconds + 5 * chirp.decaySeconds);
  const double glideFrames = std::max(1.0, chirp.glideSeconds * kRate);
  // A per-frame ratio that reaches endHz after glideFrames multiplications. Both frequencies must
  // be above zero.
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
    // Phase is accumulated rather than computed from time, so a changing pitch bends the wave
    // without a jump.
    phase += kTwoPi * hz / kRate;
    if (i < glideFrames) hz *= glideStep;
    decay *= decayStep;
  }
}

void addNoiseBurst(Writer out, double startSeconds, double decaySeconds, double amplitude, Noise& noise) {
  const std::size_t first = framesFor(startSeconds);
  const std::size_t count = framesFor(5 * decaySeconds) + 1;
  const double attackFrames = std::max(1.0, 0.0003 * kRate);
  const double decayStep = std::exp(-1.0 / (decaySeconds * kRate));
  double decay = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const double envelope = smoothstep(i / attackFrames) * decay * smoothstep((count - i) / (0.2 * count));
    // Every frame draws one number from the caller's generator, so an early break or a different
    // order of bursts changes what later users of the same Noise get.
    if (!out.add(first + i, amplitude * envelope * noise.next())) break;
    decay *= decayStep;
  }
}

void addPadNote(Writer out, double startSeconds, double durationSeconds, double hz, double amplitude) {
  const std::size_t first = framesFor(startSeconds);
  const std::size_t count = framesFor(durationSeconds);
  // Rise and fall are multiplied, so in a note shorter than 1.35 s they overlap and it never
  // reaches full level: at 0.9 s long, the rise ends at 0.45 s where the fall is already at one
  // half.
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
      // Harmonics come from s and c by the identities sin 2x = 2sc and sin 3x = s(3 - 4s^2), with
      // no further sine calls.
      value += s + 0.22 * (2 * s * c) + 0.06 * s * (3 - 4 * s * s);  // fundamental, 2nd and 3rd harmonics
      cosine[v] = c * stepCos[v] - s * stepSin[v];
      sine[v] = s * stepCos[v] + c * stepSin[v];
    }
    const double envelope = smoothstep(i / attackFrames) * smoothstep((count - i) / releaseFrames);
    out.add(first + i, 0.5 * amplitude * envelope * value);
  }
}

void addPluck(Writer out, double startSeconds, double hz, double amplitude) {
  const std::size_t first = framesFor(startSeconds);
  // At 1.6 s the 0.45 s decay is still near 3%, so the last 0.3 s is faded to avoid a click.
  const std::size_t count = framesFor(1.6);
  const double attackFrames = 0.004 * kRate;
  const double tailFrames = 0.3 * kRate;
  const double decayStep = std::exp(-1.0 / (0.45 * kRate));
  const double stepCos = std::cos(kTwoPi * hz / kRate), stepSin = std::sin(kTwoPi * hz / kRate);
  double c = 1, s = 0, decay = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const double envelope = smoothstep(i / attackFrames) * decay * smoothstep((count - i) / tailFrames);
    out.add(first + i, amplitude * envelope * (s + 0.12 * (2 * s * c)));
    // Held apart because the update of s still needs the old c.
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
    // The first and last samples are always multiplied by 0, even when a fade time is zero.
    samples[i] *= static_cast<float>(smoothstep(i / inFrames) * smoothstep((n - 1 - i) / outFrames));
  }
}

std::vector<float> normalised(std::vector<float> samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // A silent or empty buffer is returned as it is, which avoids dividing by zero.
  if (loudest > 0) {
    for (float& s : samples) s *= peak / loudest;
  }
  return samples;
}

}  // namespace engine::synth
