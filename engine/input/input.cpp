#include "engine/input/input.h"

#include <bitset>

namespace engine {
namespace {

constexpr size_t kKeys = 8;

struct State {
  std::bitset<kKeys> held;
  std::bitset<kKeys> pressedSinceFrame;  // went down since the last frame start
  std::bitset<kKeys> downThisFrame;
  Vec3 acceleration{0, -1, 0};
};

State& state() {
  static State s;
  return s;
}

size_t bit(Key key) { return static_cast<size_t>(key); }

}  // namespace

bool Input::getKey(Key key) { return state().held[bit(key)] || state().downThisFrame[bit(key)]; }
bool Input::getKeyDown(Key key) { return state().downThisFrame[bit(key)]; }
Vec3 Input::acceleration() { return state().acceleration; }

void Input::pressKey(Key key) {
  if (!state().held[bit(key)]) state().pressedSinceFrame.set(bit(key));
  state().held.set(bit(key));
}

void Input::releaseKey(Key key) { state().held.reset(bit(key)); }

void Input::setAcceleration(Vec3 acceleration) { state().acceleration = acceleration; }

void Input::beginFrame() {
  State& s = state();
  s.downThisFrame = s.pressedSinceFrame;
  s.pressedSinceFrame.reset();
}

void Input::reset() { state() = {}; }

}  // namespace engine
