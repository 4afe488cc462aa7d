/*
 * Builds small scenes in an Engine, runs frames, and checks the pixels that come out of
 * RenderSystem against colours worked out by hand or against a second way of drawing the same
 * scene. Most pictures take one path: scene objects and screen passes are set up, a frame draws
 * them, the screenshot goes to a PNG in a temporary folder, and Image reads it back into memory. A
 * world point (x, y) lands on pixel (45 + 10x, 80 - 10y) in the 90 x 160 views that use the shared
 * camera. Where a system is added to an engine, it is removed again before either is destroyed.
 * The window tests also depend on SDL_VIDEODRIVER, which has to be set before the RenderSystem is
 * built.
 */
#include "engine/render/render_system.h"

#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/liquid_surface.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace engine {
namespace {

constexpr float kFrame = 1 / 60.f;
constexpr int kWaterLayer = Layers::kWater;

// Channels are whole bytes from 0 to 255 kept in ints, so differences between them can go negative
// without wrapping.
struct Rgb {
  int r, g, b;
};

// Each channel may be off by the tolerance on its own. The failures are not fatal, so one picture
// can report several wrong pixels.
void expectNear(Rgb actual, Rgb expected, int tolerance = 8) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// Adding 0.5 before the cast rounds to the nearest byte: kViewBackground (0.2, 0.4, 0.6) becomes
// (51, 102, 153). Alpha is dropped.
Rgb rgbOf(Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

// A screenshot held wholly in memory. The file can be overwritten or deleted afterwards without
// changing an Image already read from it.
class Image {
 public:
  // A file that does not load leaves the size at zero and the pixels empty, which is what loaded()
  // tests.
  explicit Image(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return;
    // Converting to one fixed format lets at() use the same shifts whatever pixel layout the PNG
    // was loaded with.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    width_ = argb->w, height_ = argb->h;
    pixels_.resize(static_cast<size_t>(width_ * height_));
    // Rows are copied one at a time because SDL's pitch, the bytes from one row to the next, may
    // be larger than width times 4.
    for (int y = 0; y < height_; ++y)
      std::memcpy(&pixels_[static_cast<size_t>(y * width_)],
                  static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch, static_cast<size_t>(width_) * 4);
    SDL_FreeSurface(argb);
  }
  bool loaded() const { return !pixels_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // The caller keeps x and y inside the picture: there is no range check, and an x past the width
  // would read from the next row.
  Rgb at(int x, int y) const {
    const uint32_t p = pixels_[static_cast<size_t>(y * width_ + x)];
    return {static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff)};
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Owns a folder for the life of the object: made in the constructor, removed with all its contents
// in the destructor.
class TempFolder {
 public:
  TempFolder() {
    // The process id keeps test processes that run side by side apart, and the counter keeps
    // folders within one process apart.
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("vondrake-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload does not throw on a file system error, so a folder that cannot be
    // removed does not end the test run from inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// As bytes this is (51, 102, 153). The expected colours of half-transparent draws are worked out
// from these numbers, so changing them means recomputing those too.
constexpr Color kViewBackground{0.2f, 0.4f, 0.6f, 1};

// The main camera at the origin that shows the tests' 90 x 160 view at 10 pixels a world unit.
Camera& addViewCamera(Engine& engine) {
  GameObject& o = engine.createObject("Main Camera");
  o.setTag("MainCamera");
  o.transform().setPosition({0, 0, -10});
  Camera& camera = o.addComponent<Camera>();
  // The size is half the height of the view: 8 gives 16 units over 160 pixels, hence 10 pixels a
  // unit, and the 90 pixels of width show 9 units.
  camera.setOrthographicSize(8);
  camera.setBackgroundColor(kViewBackground);
  return camera;
}

// A 90 x 160 view of a camera at the origin, 10 pixels per world unit: x -4.5..4.5, y -8..8.
class Rendering : public ::testing::Test {
 protected:
  // The options are a parameter so that a derived fixture can start the same scene helpers on a
  // differently configured renderer, as WithoutFont does.
  explicit Rendering(RenderOptions options = {.headless = true, .width = 90, .height = 160}) : render(options) {
    engine.addSystem(render);
  }
  // Members are destroyed in reverse order, so render goes before engine. Taking it out here,
  // while both still exist, keeps the engine from holding a system that is gone.
  ~Rendering() override { engine.removeSystem(render); }

  Camera& addCamera() { return addViewCamera(engine); }

  // A one-unit square of colour at a world position.
  SpriteRenderer& addSquare(Vec2 at, Color color, int order = 0, float scale = 1) {
    GameObject& o = engine.createObject("square");
    o.transform().setPosition({at, 0});
    o.transform().setLocalScale({scale, scale, 1});
    auto& r = o.addComponent<SpriteRenderer>();
    // Ten sprite pixels at 10 pixels per unit make one world unit, which the camera shows as 10
    // screen pixels, so an unscaled square maps one to one.
    r.setSprite(
        SpriteLibrary::roundedRect("Test/Square10", {.width = 10, .height = 10, .radius = 0, .pixelsPerUnit = 10}));
    r.setColor(color);
    r.setSortingOrder(order);
    return r;
  }

  // Twenty drops of 0.6 units packed round a point, red themselves but green by their material.
  void addDrops(Vec2 around) {
    // All twenty drops hold the same Material object, so a change made through one of them reaches
    // them all. Their own red differs from its green, which lets a test see which of the two
    // colours was used.
    auto liquid = std::make_shared<Material>("Liquid");
    liquid->setColor(kDropColorProperty, Color{0, 1, 0, 1});
    for (int i = 0; i < 20; ++i) {
      GameObject& o = engine.createObject("drop");
      o.setLayer(kWaterLayer);
      // Five columns at offsets -0.4 to 0.4 and four rows at -0.3 to 0.3. The 0.2 spacing is a
      // third of a drop's diameter, so neighbours overlap and leave no gap at the middle.
      o.transform().setPosition(
          {around.x + 0.2f * static_cast<float>(i % 5 - 2), around.y + 0.2f * static_cast<float>(i / 5) - 0.3f, 0});
      auto& r = o.addComponent<SpriteRenderer>();
      r.setSprite(SpriteLibrary::drop("Test/Drop6", {.diameter = 6, .pixelsPerUnit = 10}));
      r.setColor(Color{1, 0, 0, 1});
      r.setSharedMaterial(liquid);
    }
  }

  // The order places the whole liquid among the sprites, and the opacity is read from the quad's
  // own material, not from the drops' material.
  LiquidSurface& addLiquidSurface(float opacity, int order) {
    GameObject& o = engine.createObject("Liquid Quad");
    auto& quad = o.addComponent<SpriteRenderer>();
    quad.setSprite(SpriteLibrary::roundedRect("Test/Square10", {}));
    quad.setColor(Color{1, 0, 1, 1});  // never shown: the quad shows the liquid
    quad.setSortingOrder(order);
    quad.material()->setFloat(kOpacityProperty, opacity);
    return o.addComponent<LiquidSurface>();
  }

  // Runs one frame of its own before saving, so a test that counts frames or pass calls has to
  // include it. A failed screenshot is reported but does not stop the test, hence the loaded()
  // checks in some callers.
  Image shot() {
    engine.frame(kFrame);
    const auto path = folder.path() / "shot.png";
    std::string error;
    EXPECT_TRUE(render.screenshot(path, &error)) << error;
    return Image(path);
  }

  Engine engine;
  RenderSystem render;
  TempFolder folder;
};

// No frame is run here: the sizes have to be right as soon as the system has been constructed.
TEST_F(Rendering, KeepsScreenAtTheViewSize) {
  EXPECT_TRUE(render.headless());
  EXPECT_EQ(Screen::width(), 90);
  EXPECT_EQ(Screen::height(), 160);
  EXPECT_EQ(render.painter().screenSize(), (Vec2{90, 160}));
}

// The function takes the base fixture because KnownScene, which is parameterised on this struct,
// is declared only afterwards.
struct LiquidCase {
  const char* name;
  std::function<void(Rendering&)> arrange;  // runs after the scene is built
  Rgb atLiquid;
};

// The using declarations make protected members of the fixture public, so that the case lambdas,
// which are not members, can build on the scene.
class KnownScene : public Rendering, public ::testing::WithParamInterface<LiquidCase> {
 public:
  using Rendering::addLiquidSurface;
  using Rendering::addSquare;
  using Rendering::engine;
};

// The liquid's pixel is the only expectation that varies. The others stay the same in each case,
// so a surface or extra square that spilled over the rest of the view would show.
TEST_P(KnownScene, HasTheExpectedColoursAtChosenPixels) {
  addCamera();
  addSquare({-2, 4}, Color{1, 0, 0, 1});  // pixels 20..30 x 35..45
  addDrops({2, -4});                      // round pixel (65, 120)
  GetParam().arrange(*this);
  const Image image = shot();
  ASSERT_TRUE(image.loaded());
  EXPECT_EQ(image.width(), 90);
  EXPECT_EQ(image.height(), 160);
  expectNear(image.at(5, 5), rgbOf(kViewBackground));
  expectNear(image.at(25, 40), {255, 0, 0});
  expectNear(image.at(17, 40), rgbOf(kViewBackground));
  expectNear(image.at(65, 60), rgbOf(kViewBackground));
  expectNear(image.at(65, 120), GetParam().atLiquid);
  expectNear(image.at(65, 150), rgbOf(kViewBackground));
}

// The half-opaque case mixes green with the background bytes (51, 102, 153): (0 + 51) / 2, (255 +
// 102) / 2 and (0 + 153) / 2 round to 26, 179 and 77. The last argument names each case, and
// GoogleTest allows no spaces or punctuation in those names.
INSTANTIATE_TEST_SUITE_P(
    Liquid, KnownScene,
    ::testing::Values(
        LiquidCase{"OnTopWithoutASurface", [](Rendering&) {}, {0, 255, 0}},
        // Mixed drops carry a colour with alpha 0; it still shows.
        LiquidCase{
            "MixedDropsWhoseColourAlphaIsZero",
            [](Rendering& fixture) {
              // It does not matter which of the twenty drops is found, since they share one
              // material. The downcast is valid because the test body passes itself, a KnownScene.
              GameObject* drop = static_cast<KnownScene&>(fixture).engine.find("drop");
              drop->getComponent<SpriteRenderer>()->sharedMaterial()->setColor(kDropColorProperty, Color{0, 1, 0, 0});
            },
            {0, 255, 0}},
        LiquidCase{"AtTheSurfaceOpacity",
                   [](Rendering& fixture) { static_cast<KnownScene&>(fixture).addLiquidSurface(0.5f, 0); },
                   {26, 179, 77}},  // half green over the background
        LiquidCase{"BehindASpriteOrderedAfterTheSurface",
                   [](Rendering& fixture) {
                     // The square sits on the same spot as the drops and covers pixels 60..70 x
                     // 115..125, so the sampled pixel shows whichever of the two is drawn last.
                     // Here the square's order 1 beats the surface's 0.
                     auto& scene = static_cast<KnownScene&>(fixture);
                     scene.addLiquidSurface(1, 0);
                     scene.addSquare({2, -4}, Color{0, 0, 1, 1}, 1);
                   },
                   {0, 0, 255}},
        LiquidCase{"InFrontOfASpriteOrderedBeforeTheSurface",
                   [](Rendering& fixture) {
                     // Same square, but the surface now has order 2 and is drawn over it. At
                     // opacity 1 nothing of the blue is left.
                     auto& scene = static_cast<KnownScene&>(fixture);
                     scene.addLiquidSurface(1, 2);
                     scene.addSquare({2, -4}, Color{0, 0, 1, 1}, 1);
                   },
                   {0, 255, 0}}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(Rendering, SpritesTurnFlipAndScaleWithTheirTransform) {
  addCamera();
  // Red on the left half, blue on the right.
  auto halves = std::make_shared<Sprite>();
  halves->name = "Test/Halves";
  halves->width = 10, halves->height = 10, halves->pixelsPerUnit = 10;
  // Pixels are packed as red, green, blue, alpha from the high byte down: 0xff0000ff is opaque red
  // and 0x0000ffff opaque blue.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) halves->rgba.push_back(x < 5 ? 0xff0000ffu : 0x0000ffffu);

  GameObject& plain = engine.createObject("plain");
  plain.transform().setPosition({-2, 4, 0});   // pixels 20..30 x 35..45
  plain.transform().setLocalScale({2, 2, 1});  // now 15..35 x 30..50
  plain.addComponent<SpriteRenderer>().setSprite(halves);
  GameObject& flipped = engine.createObject("flipped");
  flipped.transform().setPosition({2, 4, 0});  // pixels 60..70 x 35..45
  auto& flippedRenderer = flipped.addComponent<SpriteRenderer>();
  flippedRenderer.setSprite(halves);
  // The mirror is about the sprite's own middle: it still covers pixels 60..70, but blue is now on
  // the left at 62 and red on the right at 68.
  flippedRenderer.setFlipX(true);
  GameObject& turned = engine.createObject("turned");
  turned.transform().setPosition({0, -4, 0});  // centre pixel (45, 120)
  turned.transform().setRotation(45);
  turned.addComponent<SpriteRenderer>().setSprite(halves);

  const Image image = shot();
  expectNear(image.at(18, 40), {255, 0, 0});
  expectNear(image.at(32, 40), {0, 0, 255});
  expectNear(image.at(62, 40), {0, 0, 255});
  expectNear(image.at(68, 40), {255, 0, 0});
  // Turned 45 degrees counter-clockwise about its centre (45, 120): the unturned square's corner is
  // background, the right half turned to the top and the left half to the bottom left.
  expectNear(image.at(40, 115), rgbOf(kViewBackground));
  // This pixel is 6 above the centre. Turned back by 45 degrees it lies about 4.2 right and 4.2
  // up, inside the 5-pixel half side and on the blue half.
  expectNear(image.at(45, 114), {0, 0, 255});
  expectNear(image.at(41, 121), {255, 0, 0});
}

// The headless world is drawn in bands of rows on several threads: a seam, a row drawn twice or
// a draw out of order within a band would show against the picture drawn on one thread.
TEST(RenderBands, TheWorldLooksTheSameDrawnOnOneThreadOrOnSeveral) {
  // Each call builds its own engine and renderer and repeats the same steps, so the thread count
  // is the only thing that differs between the two pictures.
  auto drawScene = [](int threads, const std::filesystem::path& png) {
    Engine engine;
    RenderSystem render({.headless = true, .width = 90, .height = 160, .drawThreads = threads});
    engine.addSystem(render);
    addViewCamera(engine);
    const SpritePtr square =
        SpriteLibrary::roundedRect("Test/Square10", {.width = 10, .height = 10, .radius = 0, .pixelsPerUnit = 10});
    const SpritePtr drop = SpriteLibrary::drop("Test/Drop6", {.diameter = 6, .pixelsPerUnit = 10});
    // Overlapping see-through squares, turned and tall, across many bands; drops across others.
    for (int i = 0; i < 12; ++i) {
      GameObject& o = engine.createObject("square");
      // The centres run from pixel row 10 (y 7) down to row 153 (y -7.3), so the squares reach
      // over nearly the full height.
      o.transform().setPosition({-3 + 0.5f * static_cast<float>(i), 7 - 1.3f * static_cast<float>(i), 0});
      o.transform().setRotation(17.f * static_cast<float>(i));
      o.transform().setLocalScale({1.5f, 0.5f + 0.4f * static_cast<float>(i % 4), 1});
      auto& r = o.addComponent<SpriteRenderer>();
      r.setSprite(square);
      // With alpha at 0.6 the result of an overlap depends on which square is drawn first, so a
      // changed order changes the colour.
      r.setColor(Color{static_cast<float>(i % 3) / 2, 1 - static_cast<float>(i) / 12, 0.5f, 0.6f});
      // Orders repeat every five squares: 0, 5 and 10 all have order 0. Ties therefore have to be
      // settled the same way in both runs, too.
      r.setSortingOrder(i % 5);
    }
    for (int i = 0; i < 60; ++i) {
      GameObject& o = engine.createObject("drop");
      o.setLayer(kWaterLayer);
      o.transform().setPosition({-2 + 0.35f * static_cast<float>(i % 12), -6 + 0.45f * static_cast<float>(i / 12), 0});
      auto& r = o.addComponent<SpriteRenderer>();
      r.setSprite(drop);
      // Neighbouring drops alternate between green and magenta, so the mixing of colours is
      // compared as well as the shape.
      r.setColor(i % 2 ? Color{0, 1, 0, 1} : Color{1, 0, 1, 1});
    }
    engine.frame(kFrame);
    std::string error;
    EXPECT_TRUE(render.screenshot(png, &error)) << error;
    // The local renderer is destroyed before the engine declared above it, so it has to be taken
    // out first.
    engine.removeSystem(render);
  };
  TempFolder folder;
  drawScene(0, folder.path() / "one.png");
  drawScene(3, folder.path() / "four.png");
  const Image one(folder.path() / "one.png"), four(folder.path() / "four.png");
  ASSERT_TRUE(one.loaded() && four.loaded());
  const Rgb background = rgbOf(kViewBackground);
  int differing = 0, drawn = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x) {
      const Rgb a = one.at(x, y), b = four.at(x, y);
      // Compared exactly, without a tolerance: both pictures come from the same drawing code, and
      // the number of threads must not change even one value.
      if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
      if (a.r != background.r || a.g != background.g || a.b != background.b) ++drawn;
    }
  EXPECT_EQ(differing, 0);
  // Two empty pictures would also be equal. At least 2881 of the 14400 pixels have to differ from
  // the background.
  EXPECT_GT(drawn, one.width() * one.height() / 5);  // the scene is really there
}

TEST_F(Rendering, SortingLayersComeBeforeOrdersAndUnknownLayersDrawInDefault) {
  addCamera();
  EXPECT_EQ(SortingLayers::indexOf("Default"), 0);
  EXPECT_GE(SortingLayers::indexOf("Popup"), 1);
  const int front = SortingLayers::add("Test/Front");
  // Test/Back goes in before Default and takes index 0, which moves Default and Test/Front up by
  // one. An index kept from before an insertion is therefore out of date.
  EXPECT_EQ(SortingLayers::add("Test/Back", "Default"), 0);
  EXPECT_EQ(SortingLayers::indexOf("Test/Front"), front + 1);  // moved along by Back
  EXPECT_EQ(SortingLayers::add("Test/Front"), front + 1);      // already there
  // Three squares on one spot: the layer decides before the order does.
  addSquare({-2, 4}, Color{1, 0, 0, 1}, 100).setSortingLayerName("Test/Back");
  // By order alone the red square at 100 would win over this one at -100. Green on top shows that
  // the layer is compared first.
  addSquare({-2, 4}, Color{0, 1, 0, 1}, -100).setSortingLayerName("Test/Front");
  addSquare({-2, 4}, Color{0, 0, 1, 1}, 0);
  // An unknown layer counts as Default, after the blue square by its order: on top of it, under Front.
  log::Capture capture;
  addSquare({2, 4}, Color{0, 0, 1, 1}, 0);
  // The two squares here differ only in colour, order and the unknown name, so yellow on top means
  // the name fell back to the blue square's layer, where 1 beats 0.
  addSquare({2, 4}, Color{1, 1, 0, 1}, 1).setSortingLayerName("Test/NoSuchLayer");
  const Image image = shot();
  expectNear(image.at(25, 40), {0, 255, 0});
  expectNear(image.at(65, 40), {255, 255, 0});
  EXPECT_TRUE(capture.contains("Test/NoSuchLayer", log::Level::Warning));
}

TEST_F(Rendering, SceneWithoutACameraDrawsTheBackgroundAndWarnsOnceItHasAWorld) {
  log::Capture capture;
  // Counts over all the text captured so far, so the same helper can show that later frames added
  // nothing.
  auto warnings = [&] {
    const std::string& text = capture.text();
    size_t count = 0;
    for (size_t at = text.find("no enabled Camera"); at != std::string::npos;
         at = text.find("no enabled Camera", at + 1))
      ++count;
    return count;
  };
  engine.frame(kFrame);  // nothing but canvases, as on a loading screen: nothing is missing
  EXPECT_EQ(warnings(), 0u);
  addSquare({0, 0}, Color{1, 0, 0, 1});
  engine.frame(kFrame);
  engine.frame(kFrame);
  const Image image = shot();
  // The background colour belongs to the camera, so without one the view is black, and the red
  // square at its centre is not drawn.
  expectNear(image.at(45, 80), {0, 0, 0});
  // Three frames have run since the square was added, two directly and one in shot(), and they
  // give one warning between them.
  EXPECT_EQ(warnings(), 1u);
}

TEST_F(Rendering, ScreenshotThatCannotBeWrittenFailsWithAMessage) {
  // The temporary stream closes at the end of the statement, leaving an ordinary file where the
  // screenshot below needs a folder, so that folder cannot be made.
  std::ofstream(folder.path() / "file") << "not a folder";
  engine.frame(kFrame);
  std::string error;
  EXPECT_FALSE(render.screenshot(folder.path() / "file" / "shot.png", &error));
  EXPECT_NE(error.find((folder.path() / "file").string()), std::string::npos) << error;
  // Missing parent folders are created on the way. Only a path that cannot become a folder fails.
  EXPECT_TRUE(render.screenshot(folder.path() / "made" / "on" / "demand.png", &error)) << error;
}

TEST_F(Rendering, ScreenPassesRunAfterTheWorldInOrder) {
  addCamera();
  std::vector<std::string> ran;
  // Added first but with the higher order, so the recorded sequence shows that the order number
  // decides and not the order of registration.
  render.addScreenPass(2, [&](Painter& p) {
    ran.push_back("two");
    p.fillRect({0, 0, 45, 160}, Color{0, 0, 1, 1});
  });
  const int removed = render.addScreenPass(1, [&](Painter&) { ran.push_back("removed"); });
  render.addScreenPass(1, [&](Painter& p) {
    ran.push_back("one");
    // Screen coordinates count from the top left with y downwards, so this keeps the red to the
    // upper 80 rows. That is why (70, 120) stays background.
    p.setClip(Rect{0, 0, 90, 80});  // reset before the next pass
    p.fillRect({0, 0, 90, 160}, Color{1, 0, 0, 1});
  });
  render.removeScreenPass(removed);
  const Image image = shot();
  // shot() runs exactly one frame, so each remaining pass is listed once; another frame would
  // append both names again.
  EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));
  expectNear(image.at(20, 100), {0, 0, 255});  // the second pass was not clipped
  expectNear(image.at(70, 40), {255, 0, 0});
  expectNear(image.at(70, 120), rgbOf(kViewBackground));
}

struct FillCase {
  const char* name;
  // The values in braces are the method, the filled share, the origin and the direction. As the
  // cases show, origin 0 is the left for horizontal fills and the bottom for vertical and radial
  // ones, 1 is the right, 2 is the top, and true means clockwise.
  FillSpec fill;
  std::vector<std::pair<int, int>> covered, clear;  // pixels within the 40 x 40 square at (20, 20)
};

class Fills : public Rendering, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fills, ShowOnlyTheFilledPart) {
  addCamera();
  const SpritePtr white = SpriteLibrary::roundedRect("Test/White", {.radius = 0});
  render.addScreenPass(0, [&](Painter& p) {
    // The sprite is plain white, so a covered pixel shows the tint unchanged as (255, 255, 0).
    p.drawSpriteFilled(*white, {20, 20, 40, 40}, Color{1, 1, 0, 1}, GetParam().fill);
  });
  const Image image = shot();
  for (auto [x, y] : GetParam().covered) {
    SCOPED_TRACE(testing::Message() << "covered " << x << "," << y);
    expectNear(image.at(20 + x, 20 + y), {255, 255, 0});
  }
  for (auto [x, y] : GetParam().clear) {
    SCOPED_TRACE(testing::Message() << "clear " << x << "," << y);
    expectNear(image.at(20 + x, 20 + y), rgbOf(kViewBackground));
  }
}

// A quarter from the right fills local columns 30 to 39, so 35 is covered and 25 is clear. Three
// quarters anticlockwise from the bottom sweep the lower right, upper right and upper left,
// leaving only the lower left clear. The sample points keep away from the borders, where an edge
// pixel could be blended.
INSTANTIATE_TEST_SUITE_P(
    Painter, Fills,
    ::testing::Values(
        FillCase{"HorizontalFromTheLeft", {FillMethod::Horizontal, 0.5f, 0}, {{5, 20}, {15, 5}}, {{25, 20}, {35, 35}}},
        FillCase{"HorizontalFromTheRight", {FillMethod::Horizontal, 0.25f, 1}, {{35, 20}}, {{25, 20}, {5, 5}}},
        FillCase{"VerticalFromTheBottom", {FillMethod::Vertical, 0.5f, 0}, {{20, 35}, {5, 25}}, {{20, 5}, {35, 15}}},
        FillCase{"RadialQuarterFromTheTopClockwise",
                 {FillMethod::Radial360, 0.25f, 2, true},
                 {{30, 5}, {35, 15}},
                 {{5, 5}, {5, 35}, {35, 35}}},
        FillCase{"RadialThreeQuartersFromTheBottomAnticlockwise",
                 {FillMethod::Radial360, 0.75f, 0, false},
                 {{35, 35}, {35, 5}, {5, 5}},
                 {{5, 35}}},
        FillCase{"Empty", {FillMethod::Radial360, 0.f, 0}, {}, {{20, 20}, {5, 5}}}),
    [](const auto& named) { return std::string(named.param.name); });

// The UI's steady draws become copies of prepared textures from their second frame: they look as
// the first frame's tinted, stretched and nine-sliced draws did, and the slices leave no seams.
TEST_F(Rendering, SteadyScreenDrawsLookTheSameOnceTheyArePrepared) {
  addCamera();
  const SpritePtr panel = SpriteLibrary::roundedRect(
      "Test/OutlinedPanel",
      {.radius = 12, .outline = Color{1, 0, 0, 1}, .outlineWidth = 3, .nineSlice = true, .pixelsPerUnit = 10});
  const SpritePtr white = SpriteLibrary::roundedRect("Test/White", {.radius = 0});
  render.addScreenPass(0, [&](Painter& p) {
    // Fractional positions and sizes put the edges between pixels, where a prepared copy is most
    // likely to differ from a direct draw.
    p.drawSprite(*panel, {10.6f, 20.6f, 60.7f, 50.3f}, Color{0.5f, 1, 1, 1});
    p.drawSprite(*white, {10, 90, 33.3f, 40}, Color{1, 1, 0, 0.5f});
  });
  const Image first = shot();
  // The first picture is frame one, this call is frame two, and the next shot() draws frame three,
  // by which time the copies are in use.
  engine.frame(kFrame);
  const Image prepared = shot();
  for (const Image* image : {&first, &prepared}) {
    SCOPED_TRACE(image == &first ? "first frame" : "prepared");
    // The outline is 5 pixels wide on screen.
    for (int x = 18; x <= 64; ++x) expectNear(image->at(x, 45), {128, 255, 255}, 24);  // across the columns
    // The panel spans x 10.6 to 71.3 and y 20.6 to 70.9. Inside the 5-pixel outline that leaves
    // 15.6 to 66.3 and 25.6 to 65.9, so both scans stay on the fill, where white times the tint is
    // (128, 255, 255).
    for (int y = 28; y <= 64; ++y) expectNear(image->at(40, y), {128, 255, 255}, 24);  // across the rows
    expectNear(image->at(13, 45), {128, 0, 0}, 24);                                    // the outline, tinted
    expectNear(image->at(25, 110), {153, 179, 77}, 12);  // half yellow over the background
  }
  // Both resample the sprite, each its own way, and may put an edge a pixel apart: nothing more.
  int worst = 0;
  double total = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 90; ++x) {
      const Rgb a = prepared.at(x, y), b = first.at(x, y);
      // A pixel's difference is that of its worst channel, so a shift in one colour is not
      // averaged away by the other two.
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      worst = std::max(worst, d);
      total += d;
    }
  EXPECT_LE(worst, 110) << "mean " << total / (90 * 160);
  // The mean limits how many pixels may differ: a total of 28800 is allowed, or about 260 pixels
  // at the full 110. That is room for shifted edges but not for a changed area.
  EXPECT_LE(total / (90 * 160), 2.0) << "worst " << worst;
}

TEST_F(Rendering, TextIsDrawnInsideItsRectangleAndMeasured) {
  addCamera();
  Vec2 shortSize, longSize, boldSize;
  // Text is measured through the Painter, which the pass receives while a frame is drawn, so the
  // sizes are set only once shot() has run.
  render.addScreenPass(0, [&](Painter& p) {
    shortSize = p.measureText("Hi", 20);
    longSize = p.measureText("Hi there", 20);
    boldSize = p.measureText("<b>Hi there</b>", 20);
    // On black, a pixel with red above 128 can only come from the white text, so the loop below
    // needs no reference picture.
    p.fillRect({0, 0, 90, 160}, Color::black());
    p.drawText("WWW", {10, 100, 70, 40}, 16, Color::white(), TextAlign::Center);
  });
  const Image image = shot();
  EXPECT_GT(shortSize.x, 10);
  EXPECT_GT(longSize.x, shortSize.x);
  EXPECT_GT(boldSize.x, longSize.x);
  EXPECT_NEAR(shortSize.y, 23, 4);
  int bright = 0, outside = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 90; ++x) {
      const bool lit = image.at(x, y).r > 128;
      const bool inRect = x >= 10 && x < 80 && y >= 100 && y < 140;
      (inRect ? bright : outside) += lit;
    }
  // The rectangle has 70 x 40 = 2800 pixels. A little over one in seventy has to be bright, which
  // shows there is text without depending on the exact glyph shapes.
  EXPECT_GT(bright, 40);
  EXPECT_EQ(outside, 0);
}

class WithoutFont : public Rendering {
 protected:
  WithoutFont()
      : Rendering({.headless = true,
                   .width = 90,
                   .height = 160,
                   .fontPath = "/nowhere/Missing.ttf",
                   .boldFontPath = "/nowhere/MissingBold.ttf"}) {}
};

TEST_F(WithoutFont, TextIsSkippedWithAWarningAndEverythingElseDraws) {
  // The fixture has built the renderer before this line, so the expected warning is one logged
  // later, while the text is being drawn or measured.
  log::Capture capture;
  addCamera();
  Vec2 measured;
  render.addScreenPass(0, [&](Painter& p) {
    p.drawText("Hello", {0, 0, 90, 80}, 30, Color{1, 0, 0, 1}, TextAlign::Left);
    p.drawText("<b>Hello</b>", {0, 0, 90, 80}, 30, Color{1, 0, 0, 1}, TextAlign::Left);
    measured = p.measureText("Hello", 20);
    p.fillRect({0, 80, 90, 80}, Color{0, 1, 0, 1});
  });
  const Image image = shot();
  // The background's red is only 51, so any red text in the upper half would stand out at a
  // sampled pixel.
  for (int y = 0; y < 80; y += 4)
    for (int x = 0; x < 90; x += 4) ASSERT_LT(image.at(x, y).r, 128) << x << "," << y;
  // This rectangle comes after the text calls in the same pass, so it shows that skipped text does
  // not cut the pass short.
  expectNear(image.at(45, 120), {0, 255, 0});
  EXPECT_GT(measured.x, 0);
  EXPECT_GT(measured.y, 0);
  EXPECT_TRUE(capture.contains("Missing.ttf", log::Level::Warning));
}

TEST(RenderWindow, DisplayThatCannotOpenFallsBackToHeadless) {
  log::Capture capture;
  ::setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
  {
    // SDL reads the variable when its video part starts, so it is set before this line. The block
    // ends the renderer's life before the variable is cleared.
    RenderSystem render({.headless = false, .width = 54, .height = 96});
    EXPECT_TRUE(render.headless());
    EXPECT_EQ(render.viewSize(), (Vec2{54, 96}));
    // No engine has been attached: rendering has to work with nothing to draw.
    render.render();
  }
  ::unsetenv("SDL_VIDEODRIVER");
  EXPECT_TRUE(capture.contains("running headless", log::Level::Warning));
}

// SDL's dummy video driver opens real (invisible) windows with a software renderer, so the window
// path runs here too when asked for by name.
class DummyWindow : public ::testing::Test {
 protected:
  // GoogleTest constructs the fixture before the test body, so the variable is in place when the
  // body builds its RenderSystem, and it is cleared after the body's locals are gone.
  DummyWindow() { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }
  ~DummyWindow() override { ::unsetenv("SDL_VIDEODRIVER"); }

  static SDL_Window* window() {
    // SDL hands out the ids, so the first few are tried in turn. The first window found is taken,
    // which relies on the test having just one open.
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }
};

TEST_F(DummyWindow, LetterboxesTheViewAndMapsWindowPointsIntoIt) {
  Engine engine;
  RenderSystem render({.headless = false, .width = 540, .height = 960});
  ASSERT_FALSE(render.headless());
  EXPECT_EQ(render.viewSize(), (Vec2{540, 960}));
  ASSERT_NE(window(), nullptr);

  // The view keeps its 540 x 960 shape inside the window. At 800 x 960 the height limits it and
  // (800 - 540) / 2 = 130 pixels are left on each side, so window x 130 is view x 0. At 540 x 1200
  // the bars are 120 high, so y 600 becomes 480. At 1080 x 1920 the shape fits and the view itself
  // grows.
  struct Case {
    int windowWidth, windowHeight;
    Vec2 view;
    Vec2 windowPoint, viewPoint;
  };
  for (const Case& c : {Case{800, 960, {540, 960}, {130, 0}, {0, 0}},         // bars left and right
                        Case{540, 1200, {540, 960}, {270, 600}, {270, 480}},  // bars above and below
                        Case{1080, 1920, {1080, 1920}, {1080, 1920}, {1080, 1920}}}) {
    SDL_SetWindowSize(window(), c.windowWidth, c.windowHeight);
    // Called by hand because no event loop runs here to pass on the change of size.
    render.windowResized();
    EXPECT_EQ(render.viewSize(), c.view);
    EXPECT_EQ(Screen::width(), static_cast<int>(c.view.x));
    EXPECT_EQ(Screen::height(), static_cast<int>(c.view.y));
    EXPECT_EQ(render.windowToView(c.windowPoint), c.viewPoint);
  }
}

// The same scene through SDL's renderer (the window path) and through the headless rasteriser.
TEST_F(DummyWindow, WorldLooksTheSameInAWindowAndHeadless) {
  auto drawScene = [](bool headless, const std::filesystem::path& png) {
    Engine engine;
    RenderSystem render({.headless = headless, .width = 90, .height = 160});
    // If the window could not open, the renderer would fall back to headless and the comparison
    // would set one path against itself.
    EXPECT_EQ(render.headless(), headless);
    engine.addSystem(render);
    addViewCamera(engine);
    const SpritePtr square =
        SpriteLibrary::roundedRect("Test/Square10", {.width = 10, .height = 10, .radius = 0, .pixelsPerUnit = 10});
    for (const auto& [at, degrees, color] :
         {std::tuple{Vec2{-2, 4}, 0.f, Color{1, 0, 0, 1}}, std::tuple{Vec2{2, 4}, 30.f, Color{1, 1, 0, 0.5f}}}) {
      GameObject& o = engine.createObject("square");
      o.transform().setPosition({at, 0});
      o.transform().setRotation(degrees);
      auto& r = o.addComponent<SpriteRenderer>();
      r.setSprite(square);
      r.setColor(color);
    }
    for (int i = 0; i < 9; ++i) {
      GameObject& o = engine.createObject("drop");
      o.setLayer(kWaterLayer);
      // A 3 x 3 block with 0.3 between centres, about pixel (45, 120). The drops are 0.6 wide, so
      // they overlap into one body.
      o.transform().setPosition({0.3f * static_cast<float>(i % 3 - 1), -4 + 0.3f * static_cast<float>(i / 3 - 1), 0});
      auto& r = o.addComponent<SpriteRenderer>();
      r.setSprite(SpriteLibrary::drop("Test/Drop6", {.diameter = 6, .pixelsPerUnit = 10}));
      r.setColor(Color{0, 1, 0, 1});
    }
    engine.frame(kFrame);
    std::string error;
    EXPECT_TRUE(render.screenshot(png, &error)) << error;
    engine.removeSystem(render);
  };
  TempFolder folder;
  drawScene(false, folder.path() / "window.png");
  drawScene(true, folder.path() / "headless.png");
  const Image window(folder.path() / "window.png"), headless(folder.path() / "headless.png");
  ASSERT_TRUE(window.loaded() && headless.loaded());
  for (auto [x, y] : {std::pair{5, 5}, {25, 40}, {65, 40}, {62, 36}, {45, 120}, {45, 112}, {45, 150}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    // The two paths smooth edges differently, so chosen points are compared with a wide tolerance
    // instead of the whole picture.
    expectNear(window.at(x, y), headless.at(x, y), 24);
  }
  // Fixed colours for one of the pictures, since two that are wrong in the same way would still
  // agree with each other.
  expectNear(headless.at(45, 120), {0, 255, 0});
  expectNear(headless.at(65, 40), {153, 179, 77});  // half yellow over the background
}

TEST_F(DummyWindow, ScreenshotIsTheGameViewNotTheWindow) {
  Engine engine;
  RenderSystem render({.headless = false, .width = 90, .height = 160});
  ASSERT_FALSE(render.headless());
  // The window is wider than the view, leaving bars of (200 - 90) / 2 = 55 pixels on each side. A
  // picture of the window would be 200 wide and show a bar at x 10.
  SDL_SetWindowSize(window(), 200, 160);
  render.windowResized();
  engine.addSystem(render);
  GameObject& o = engine.createObject("camera");
  o.addComponent<Camera>().setBackgroundColor(Color{0, 1, 0, 1});
  render.addScreenPass(0, [](Painter& p) { p.fillRect({0, 0, 45, 160}, Color{1, 0, 0, 1}); });
  engine.frame(kFrame);
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(render.screenshot(folder.path() / "window.png", &error)) << error;
  const Image image(folder.path() / "window.png");
  ASSERT_TRUE(image.loaded());
  EXPECT_EQ(image.width(), 90);
  EXPECT_EQ(image.height(), 160);
  expectNear(image.at(10, 80), {255, 0, 0});
  expectNear(image.at(80, 80), {0, 255, 0});
  engine.removeSystem(render);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The expected sizes leave 40 pixels free in height and 8 in width. 728 - 40 = 688 high gives 688
// x 540 / 960 = 387 wide; 500 - 8 = 492 wide gives 874.67 high, cut down to 874. A display with
// more room does not enlarge the window.
TEST(WindowFit, TheWindowOpensWhollyOnTheDisplayKeepingItsShape) {
  struct Case {
    int usableWidth, usableHeight;
    WindowSize expected;
  };
  const Case cases[] = {
      {1366, 728, {387, 688}},   // a 1366x768 laptop with its task bar: scaled to the usable height
      {1920, 1040, {540, 960}},  // room enough: as asked
      {500, 1400, {492, 874}},   // a narrow display: scaled to its width
      {0, 0, {540, 960}},        // no usable area reported: as asked
  };
  for (const Case& c : cases)
    EXPECT_EQ(fitWindowToDisplay({540, 960}, c.usableWidth, c.usableHeight), c.expected)
        << c.usableWidth << "x" << c.usableHeight;
}

}  // namespace
}  // namespace engine
