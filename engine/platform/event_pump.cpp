/*
 * Drains SDL's event queue and turns each event it knows into a call on Input, RenderSystem or
 * Engine, then sends Input an acceleration. Impl picks the source of tilt once, in its
 * constructor: the first accelerometer that opens, or else the VirtualPhone. Events are handled
 * before tilt is read, so key presses from this poll have already been passed to Input when the
 * phone looks at its keys.
 */
#include "engine/platform/event_pump.h"

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <optional>

namespace engine {
namespace {

constexpr int kIndicatorPassOrder = 1'000'000;  // over everything else on screen
constexpr int kMousePointer = 0;

std::optional<Key> keyFor(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_f: return Key::F;
    case SDLK_r: return Key::R;
    case SDLK_SPACE: return Key::Space;
    case SDLK_a: return Key::A;
    case SDLK_l: return Key::L;
    default: return std::nullopt;
  }
}

}  // namespace

struct EventPump::Impl {
  Engine& engine;
  RenderSystem& render;
  SDL_Sensor* sensor = nullptr;
  bool sensorsStarted = false;
  VirtualPhone phone;
  int indicatorPass = 0;
  std::map<SDL_FingerID, int> fingers;  // finger to pointer id, the lowest free from 1
  // These two hold what the engine was last told, so setPaused and setFocused pass on changes
  // only.
  bool paused = false;
  bool focused = true;

  Impl(Engine& e, RenderSystem& r) : engine(e), render(r) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
      log::warn("Window events are not available ({}); the game cannot be played from this window", SDL_GetError());
    sensorsStarted = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    // An accelerometer that fails to open leaves sensor null and the search goes on to the next
    // device.
    for (int i = 0; sensorsStarted && !sensor && i < SDL_NumSensors(); ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor = SDL_SensorOpen(i);
    if (!sensor) {
      log::info("No accelerometer: the arrow keys tilt the phone (F lays it flat, R stands it up)");
      // The pass captures this, so it has to be removed before Impl goes away; an indicatorPass of
      // 0 means none was added.
      indicatorPass = render.addScreenPass(kIndicatorPassOrder, [this](Painter& p) { phone.drawIndicator(p); });
    }
  }

  // The sensor is closed before its subsystem shuts down, and the pass is removed through render,
  // which must still exist here.
  ~Impl() {
    if (indicatorPass) render.removeScreenPass(indicatorPass);
    if (sensor) SDL_SensorClose(sensor);
    if (sensorsStarted) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // SDL gives finger positions as fractions of the window, unlike mouse positions, so they are
  // scaled up first: x = 0.5 in a window 540 wide becomes 270.
  Vec2 fingerPosition(const SDL_TouchFingerEvent& e) const {
    const Vec2 window = render.windowSize();
    return render.windowToView({e.x * window.x, e.y * window.y});
  }

  // Going to the background and being minimized both lead here, and a second report of the same
  // state stops at the first line.
  void setPaused(bool now) {
    if (now == paused) return;
    paused = now;
    engine.setApplicationPaused(now);
  }

  void setFocused(bool now) {
    if (now == focused) return;
    focused = now;
    engine.setApplicationFocused(now);
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING: engine.quit(); break;
      case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: render.windowResized(); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: setFocused(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: setFocused(false); break;
          case SDL_WINDOWEVENT_MINIMIZED: setPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED: setPaused(false); break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
        // A held key sends repeated key-down events; dropping the repeats makes one hold count as
        // one press.
        if (auto key = keyFor(e.key.keysym.sym); key && !e.key.repeat) Input::pressKey(*key);
        break;
      case SDL_KEYUP:
        if (auto key = keyFor(e.key.keysym.sym)) Input::releaseKey(*key);
        break;
      // Touches arrive as finger events; the mouse events SDL makes up from them are skipped.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::pointerDown(kMousePointer,
                             render.windowToView({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, so a hovering mouse moves no pointer.
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
          Input::pointerMove(kMousePointer,
                             render.windowToView({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::pointerUp(kMousePointer,
                           render.windowToView({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        break;
      case SDL_FINGERDOWN: {
        // With fingers 1 and 2 down, lifting the first frees id 1; the next finger down gets 1
        // again while the other keeps 2.
        int id = 1;  // the lowest id no finger down now has
        while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; })) ++id;
        fingers[e.tfinger.fingerId] = id;
        Input::pointerDown(id, fingerPosition(e.tfinger));
        break;
      }
      case SDL_FINGERMOTION:
        // A finger with no recorded press is ignored. Looking it up with find matters: indexing
        // the map would add an entry with id 0, which is the mouse's pointer.
        if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end())
          Input::pointerMove(it->second, fingerPosition(e.tfinger));
        break;
      case SDL_FINGERUP:
        if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
          Input::pointerUp(it->second, fingerPosition(e.tfinger));
          // Erased last, because the pointerUp call still reads the id from this entry.
          fingers.erase(it);
        }
        break;
      default: break;
    }
  }

  void readAccelerometer() {
    // An upright device reads about +9.81 on y, which becomes -1. A failed read sends nothing, and
    // the return keeps the virtual phone out of it either way.
    if (sensor) {
      float data[3] = {0, 0, 0};
      // SDL reports m/s^2 with +y up for an upright device; the game wants gravity's pull in g.
      if (SDL_SensorGetData(sensor, data, 3) == 0)
        Input::setAcceleration(
            {-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY, -data[2] / SDL_STANDARD_GRAVITY});
      return;
    }
    // Unscaled time keeps the tilting speed independent of the game's time scale.
    phone.update(engine.time().unscaledDeltaTime);
    Input::setAcceleration(phone.acceleration());
  }
};

EventPump::EventPump(Engine& engine, RenderSystem& render) : impl_(std::make_unique<Impl>(engine, render)) {}

EventPump::~EventPump() = default;

void EventPump::pollInput() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) impl_->handle(event);
  impl_->readAccelerometer();
}

bool EventPump::hasSensor() const { return impl_->sensor != nullptr; }

const VirtualPhone& EventPump::virtualPhone() const { return impl_->phone; }

}  // namespace engine
