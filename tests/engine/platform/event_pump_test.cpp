/*
 * Puts hand-made SDL events on SDL's queue, runs engine frames with an EventPump added as a
 * system, and checks what comes out in Input, in the application callbacks and in the virtual
 * phone. Events are pushed first and take effect in the next frame, so several pushed together
 * arrive in one frame. A watcher component writes the pause, focus and quit callbacks to a list
 * that is emptied for every test.
 */
#include "engine/platform/event_pump.h"

#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1 / 60.f;

std::vector<std::string>& seen() {
  static std::vector<std::string> lines;
  return lines;
}

class AppWatcher : public Behaviour<AppWatcher> {
 public:
  void onApplicationPause(bool paused) override { seen().push_back(paused ? "paused" : "resumed"); }
  void onApplicationFocus(bool focused) override { seen().push_back(focused ? "focused" : "unfocused"); }
  void onApplicationQuit() override { seen().push_back("quit"); }
};

// A headless view is 90 x 160 and maps window points one to one.
class Pump : public ::testing::Test {
 protected:
  Pump() : render({.headless = true, .width = 90, .height = 160}), pump(engine, render) {
    // The list outlives each fixture, so lines from the test before have to go first.
    seen().clear();
    engine.addSystem(pump);
    engine.createObject("watcher").addComponent<AppWatcher>();
  }
  // The pump is destroyed before the engine, being declared after it, so the engine must let go of
  // it here.
  ~Pump() override { engine.removeSystem(pump); }

  // SDL copies the event into its queue, so the local may go out of scope. A result of 1 means
  // queued; 0 means an event filter dropped it, and a negative value is an error.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      // The held left button makes this motion a drag.
      e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
    }
    push(e);
  }
  static void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window from 0 to 1, whereas mouse positions
    // are in window points.
    e.tfinger.x = x, e.tfinger.y = y;
    push(e);
  }
  static void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    push(e);
  }
  static void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    push(e);
  }
  // Events are pumped before the frame's input is settled, so they show in that same frame.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Returns null if no pointer has this id. The tests look a pointer up again after running frames
  // and do not keep the old one.
  const Pointer* pointer(int id) {
    for (const Pointer& p : Input::pointers())
      if (p.id == id) return &p;
    return nullptr;
  }

  Engine engine;
  RenderSystem render;
  EventPump pump;
};

TEST_F(Pump, QuitEventAsksTheEngineToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  push(e);
  frames(1);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(seen(), std::vector<std::string>{"quit"});
}

TEST_F(Pump, MouseIsPointerZeroAndATapBetweenFramesStillShows) {
  pushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  // Press and release arrive in the same frame. Both flags must show, at the place of the release,
  // or a quick tap would be lost.
  pushMouse(SDL_MOUSEBUTTONUP, 12, 24);
  frames();
  const Pointer* tap = pointer(0);
  ASSERT_NE(tap, nullptr);
  EXPECT_TRUE(tap->pressedThisFrame);
  EXPECT_TRUE(tap->releasedThisFrame);
  EXPECT_EQ(tap->position, (Vec2{12, 24}));

  pushMouse(SDL_MOUSEBUTTONDOWN, 30, 40);
  pushMouse(SDL_MOUSEMOTION, 35, 45);
  frames();
  ASSERT_NE(pointer(0), nullptr);
  EXPECT_TRUE(pointer(0)->down);
  EXPECT_EQ(pointer(0)->position, (Vec2{35, 45}));
}

TEST_F(Pump, FingersGetTheLowestFreeIdInViewPixels) {
  pushFinger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f);
  pushFinger(SDL_FINGERDOWN, 1002, 0.1f, 0.1f);
  frames();
  ASSERT_NE(pointer(1), nullptr);
  ASSERT_NE(pointer(2), nullptr);
  // 0.5 of 90 is 45 and 0.25 of 160 is 40. Id 0 belongs to the mouse, so the fingers start at 1.
  EXPECT_EQ(pointer(1)->position, (Vec2{45, 40}));
  // The first finger lifts and a third lands within one frame: the newcomer takes over id 1 as a
  // fresh press, while the second finger keeps id 2.
  pushFinger(SDL_FINGERUP, 1001, 0.5f, 0.25f);
  pushFinger(SDL_FINGERDOWN, 1003, 1, 1);
  frames();
  ASSERT_NE(pointer(1), nullptr);
  EXPECT_EQ(pointer(1)->position, (Vec2{90, 160}));
  EXPECT_TRUE(pointer(1)->pressedThisFrame);
  EXPECT_TRUE(pointer(2)->down);
}

TEST_F(Pump, EscapeAndTheBackKeyAreEscape) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SCOPED_TRACE(key);
    pushKey(SDL_KEYDOWN, key);
    frames();
    EXPECT_TRUE(Input::getKey(Key::Escape));
    // Released before the next key is tried, so that the second pass starts with Escape up.
    pushKey(SDL_KEYUP, key);
    frames();
    EXPECT_FALSE(Input::getKey(Key::Escape));
  }
}

TEST_F(Pump, WindowAndAppEventsPauseAndFocusOnlyOnChange) {
  pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  // Minimizing already pauses, so the background event after it reports nothing new, just like the
  // second loss of focus. Six events thus give four lines.
  pushWindow(SDL_WINDOWEVENT_MINIMIZED);
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  push(background);
  pushWindow(SDL_WINDOWEVENT_RESTORED);
  pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  frames(1);
  EXPECT_EQ(seen(), (std::vector<std::string>{"unfocused", "paused", "resumed", "focused"}));
}

TEST_F(Pump, ArrowKeysTiltTheVirtualPhoneWithoutASensor) {
  ASSERT_FALSE(pump.hasSensor());
  pushKey(SDL_KEYDOWN, SDLK_RIGHT);
  frames(30);  // held from the first frame's pump on, so 30 steps of 1.5 degrees
  EXPECT_NEAR(pump.virtualPhone().roll(), 45, 1e-3f);
  // Gravity's share along x is the sine of the roll, and the sine of 45 degrees is the square root
  // of 0.5.
  EXPECT_NEAR(Input::acceleration().x, std::sqrt(0.5f), 1e-4f);
  pushKey(SDL_KEYUP, SDLK_RIGHT);
  frames();
  // The tolerance of 2 degrees leaves room for one more step of 1.5 around the release.
  EXPECT_NEAR(pump.virtualPhone().roll(), 45, 2);
}

}  // namespace
}  // namespace engine
