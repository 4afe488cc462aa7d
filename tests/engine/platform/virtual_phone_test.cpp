/*
 * Presses keys through Input, lets a VirtualPhone update from them, and checks its roll, pitch,
 * gravity reading and on-screen indicator. Input is global, so the fixture resets it on both sides
 * of each test. The tests tilt the phone through hold(), which plays whole frames the way a
 * running engine would.
 */
#include "engine/platform/virtual_phone.h"

#include "engine/input/input.h"
#include "engine/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class Phone : public ::testing::Test {
 protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }
  // Holds keys for a number of 1/60 s frames, then lets go.
  void hold(std::vector<Key> keys, int frames) {
    for (Key k : keys) Input::pressKey(k);
    for (int i = 0; i < frames; ++i) {
      // Comes before the update so that the phone reads this frame's key state.
      Input::beginFrame();
      phone.update(1 / 60.f);
    }
    // The release is settled by one more beginFrame but without an update, so the phone moves for
    // exactly the given number of frames.
    for (Key k : keys) Input::releaseKey(k);
    Input::beginFrame();
  }
  VirtualPhone phone;
};

TEST_F(Phone, StartsUprightReadingDown) {
  EXPECT_TRUE(phone.upright());
  expectNear(phone.acceleration(), {0, -1, 0});
}

// Angles are in degrees and frames last 1/60 s. Keys turn the phone 90 degrees a second, or 1.5 a
// frame, so 30 frames give 45. Holding Left for 120 frames would give -180, but roll stops at -90;
// pitch stays between 0, upright, and 90, flat on its back.
struct TiltCase {
  const char* name;
  std::vector<Key> keys;
  int frames;
  float roll, pitch;
  Vec3 acceleration;
};

class Tilts : public Phone, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(Tilts, HeldKeysTiltAtAFixedRate) {
  hold(GetParam().keys, GetParam().frames);
  EXPECT_NEAR(phone.roll(), GetParam().roll, 1e-3f);
  EXPECT_NEAR(phone.pitch(), GetParam().pitch, 1e-3f);
  expectNear(phone.acceleration(), GetParam().acceleration);
}

// Both the sine and the cosine of 45 degrees, so at that tilt gravity is shared equally by two
// axes.
const float kHalf = std::sqrt(0.5f);

// The name field becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, Tilts,
                         ::testing::Values(TiltCase{"RightHalfASecond", {Key::Right}, 30, 45, 0, {kHalf, -kHalf, 0}},
                                           TiltCase{"LeftStopsOnItsSide", {Key::Left}, 120, -90, 0, {-1, 0, 0}},
                                           TiltCase{"UpLaysItBack", {Key::Up}, 30, 0, 45, {0, -kHalf, -kHalf}},
                                           TiltCase{"UpStopsFlat", {Key::Up}, 90, 0, 90, {0, 0, -1}},
                                           TiltCase{"DownGoesNoFurtherThanUpright", {Key::Down}, 30, 0, 0, {0, -1, 0}},
                                           TiltCase{"OneFrameIsASmallStep",
                                                    {Key::Right},
                                                    1,
                                                    1.5f,
                                                    0,
                                                    {std::sin(1.5f * kDegToRad), -std::cos(1.5f * kDegToRad), 0}}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(Phone, FLaysItFlatAndRStandsItUp) {
  // Rolls the phone to 30 degrees first, so the flat reading below also shows that F cleared the
  // roll.
  hold({Key::Right}, 20);
  hold({Key::F}, 1);
  expectNear(phone.acceleration(), {0, 0, -1});
  hold({Key::R}, 1);
  EXPECT_TRUE(phone.upright());
  // Held down over many frames, R acts only once it is pressed again.
  hold({Key::R, Key::Right}, 10);
  // Ten frames of 1.5 degrees. If R acted on every frame it is held, the roll would keep being put
  // back and never reach 15.
  EXPECT_NEAR(phone.roll(), 15, 1e-3f);
}

TEST_F(Phone, IndicatorShowsOnlyWhileTilted) {
  RenderSystem render({.headless = true, .width = 90, .height = 160});
  int calls = 0;
  render.addScreenPass(0, [&](Painter& p) {
    ++calls;
    // A black background means that any lit pixel comes from the indicator.
    p.fillRect({0, 0, 90, 160}, Color::black());
    phone.drawIndicator(p);
  });
  const auto path = std::filesystem::temp_directory_path() / ("vondrake-phone-" + std::to_string(::getpid()) + ".png");
  auto litPixels = [&] {
    render.render();
    std::string error;
    EXPECT_TRUE(render.screenshot(path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // Each pixel is one 32-bit word, so the pitch in bytes is divided by 4 to step between rows.
    // The mask picks out the low byte, blue in ARGB8888, and values above 128 count as lit.
    int lit = 0;
    for (int y = 0; y < image->h; ++y)
      for (int x = 0; x < image->w; ++x)
        lit += (static_cast<const uint32_t*>(image->pixels)[y * image->pitch / 4 + x] & 0xff) > 128;
    SDL_FreeSurface(image);
    return lit;
  };
  EXPECT_EQ(litPixels(), 0);
  // 20 frames tilt the phone by 30 degrees.
  hold({Key::Right}, 20);
  EXPECT_GT(litPixels(), 20);
  std::filesystem::remove(path);
  // The pass runs once per render, and litPixels was called twice.
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
