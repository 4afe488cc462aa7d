// The recipes: filtered noise, gliding decaying sines (bubbles, drips, gulps, clinks) and soft
// chords. Loops are written onto a circle (what runs past the end continues at the start), so their
// first and last samples join without a click.
#include "content/art/sounds.h"

#include "engine/audio/clip_library.h"
#include "engine/audio/synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace content::art {
namespace {

using namespace engine::synth;

std::vector<float> waterPour(std::size_t frames) {
  const std::size_t loop = frames, fade = framesFor(0.25);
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

std::vector<float> gulp(std::size_t frames) {
  std::vector<float> out(frames);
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

std::vector<float> crunch(std::size_t frames) {
  std::vector<float> grains(frames);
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

std::vector<float> iceClink(std::size_t frames) {
  std::vector<float> out(frames);
  // Inharmonic partials {Hz, level, decay seconds}: glassy rather than tonal.
  const double partials[][3] = {{2350, 1.0, 0.09}, {3720, 0.6, 0.06}, {5190, 0.45, 0.045}, {6830, 0.3, 0.03}};
  for (const auto& p : partials) {
    addChirp(Writer(out, false), 0.0, Chirp{p[0], p[0], 1, 0.0005, p[2], p[1]});
    addChirp(Writer(out, false), 0.085,
             Chirp{p[0] * 1.035, p[0] * 1.035, 1, 0.0005, p[2] * 0.7, p[1] * 0.4});  // bounce
  }
  Noise noise(0x1ce1ce1u);
  addNoiseBurst(Writer(out, false), 0.0, 0.0006, 0.5, noise);
  fadeEdges(out, 0.0, 0.03);
  return normalised(std::move(out), 0.8f);
}

std::vector<float> plop(std::size_t frames) {
  std::vector<float> out(frames);
  addChirp(Writer(out, false), 0.0, Chirp{230, 650, 0.05, 0.003, 0.045, 0.9});
  addChirp(Writer(out, false), 0.0, Chirp{95, 70, 0.05, 0.002, 0.03, 0.5});  // soft thump underneath
  Noise noise(0x0b0b0b0bu);
  addNoiseBurst(Writer(out, false), 0.0, 0.002, 0.15, noise);
  fadeEdges(out, 0.0, 0.02);
  return normalised(std::move(out), 0.85f);
}

std::vector<float> drip(std::size_t frames) {
  std::vector<float> out(frames);
  addChirp(Writer(out, false), 0.0, Chirp{900, 2100, 0.025, 0.001, 0.022, 1.0});
  addChirp(Writer(out, false), 0.03, Chirp{1400, 2600, 0.02, 0.001, 0.012, 0.3});
  fadeEdges(out, 0.0, 0.015);
  return normalised(std::move(out), 0.75f);
}

std::vector<float> buttonClick(std::size_t frames) {
  std::vector<float> out(frames);
  Noise noise(0xb077011u);
  addNoiseBurst(Writer(out, false), 0.0, 0.0015, 0.8, noise);
  addChirp(Writer(out, false), 0.0, Chirp{1800, 1700, 0.01, 0.0003, 0.008, 0.6});
  addChirp(Writer(out, false), 0.0, Chirp{3500, 3500, 0.01, 0.0003, 0.004, 0.3});
  fadeEdges(out, 0.0, 0.01);
  return normalised(std::move(out), 0.7f);
}

// The reward chime: a bright rising arpeggio (C, E, G, C) that rings out.
std::vector<float> rewardChime(std::size_t frames) {
  std::vector<float> out(frames);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) addPluck(Writer(out, false), 0.07 * i, midiHz(notes[i]), 0.5);
  fadeEdges(out, 0.0, 0.1);
  return normalised(std::move(out), 0.7f);
}

constexpr double kChordSeconds = 2.0;

// Four soft chords of two seconds (C, Am, F, G with sevenths and sixths), a bass note under each
// and a slow arpeggio above; the notes ringing past the end carry on at the start.
std::vector<float> musicBed(std::size_t frames) {
  const int chords[4][4] = {{48, 55, 59, 64}, {45, 52, 55, 60}, {41, 48, 52, 57}, {43, 50, 55, 59}};
  const int arpeggio[4] = {2, 3, 1, 3};  // chord tones, an octave up, one every half chord
  std::vector<float> out(frames);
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

void defineSounds() {
  struct Recipe {
    const char* name;
    double seconds;
    std::vector<float> (*make)(std::size_t frames);
  };
  const Recipe recipes[] = {
      {"waterpour", 2.0, waterPour},      {"drinking", 0.5, gulp},      {"eating", 0.3, crunch},
      {"icedrop", 0.4, iceClink},         {"toppingdrop", 0.25, plop},  {"dropToCup", 0.15, drip},
      {"soundButton", 0.07, buttonClick}, {"reward", 0.8, rewardChime}, {"music", 4 * kChordSeconds, musicBed},
  };
  for (const Recipe& r : recipes) engine::ClipLibrary::define(r.name, r.seconds, r.make);
}

}  // namespace content::art
