#include "engine/input/input.h"

#include <algorithm>
#include <bitset>

namespace engine {
namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::L) + 1;  // the last key

struct State {
  std::bitset<kKeys> held;
  std::bitset<kKeys> pressedSinceFrame;  // went down since the last frame start
  std::bitset<kKeys> downThisFrame;
  Vec3 acceleration{0, -1, 0};
  std::vector<Pointer> pointers;  // as the frame sees them
  struct Event {
    enum Kind { Down, Move, Up } kind;
    int id;
    Vec2 position;
  };
  std::vector<Event> events;  // since the last frame start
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
const std::vector<Pointer>& Input::pointers() { return state().pointers; }

void Input::pointerDown(int id, Vec2 position) { state().events.push_back({State::Event::Down, id, position}); }
void Input::pointerMove(int id, Vec2 position) { state().events.push_back({State::Event::Move, id, position}); }
void Input::pointerUp(int id, Vec2 position) { state().events.push_back({State::Event::Up, id, position}); }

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

  // Pointers that went up last frame are gone; this frame's events apply in order. A tap that
  // went down and up between two frames still shows for one frame as pressed and released.
  std::erase_if(s.pointers, [](const Pointer& p) { return !p.down; });
  for (Pointer& p : s.pointers) p.pressedThisFrame = p.releasedThisFrame = false;
  for (const State::Event& e : s.events) {
    auto it = std::find_if(s.pointers.begin(), s.pointers.end(), [&](const Pointer& p) { return p.id == e.id; });
    if (e.kind == State::Event::Down) {
      if (it == s.pointers.end()) it = s.pointers.insert(s.pointers.end(), Pointer{.id = e.id});
      it->position = e.position;
      it->down = true;
      it->pressedThisFrame = true;
    } else if (it != s.pointers.end()) {
      it->position = e.position;
      if (e.kind == State::Event::Up) {
        it->down = false;
        it->releasedThisFrame = true;
      }
    }
  }
  s.events.clear();
}

void Input::reset() { state() = {}; }

}  // namespace engine
