// The loading screen of "Loading": the title, a drink picture, the progress bar and the cycling
// text, over the backdrop the menu shares.
#include "content/menu/menu_scenes.h"
#include "content/ui/ui_kit.h"
#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ElementDataHandle.h"
#include "game/Loading.h"

#include <cmath>
#include <string>

namespace content {

using engine::GameObject;

// Builds the widgets first and the loader last, because the loader needs pointers to the bar's
// fill image and the text.
void buildLoadingScreen() {
  GameObject& canvas = ui::canvas("LoadingCanvas", true);
  GameObject& title = ui::object("Title", &canvas);
  ui::place(title, {0.5f, 0.5f}, {0, 420}, {1000, 200});
  ui::label(title, "<b>Vondrake</b>", 130);

  // Three drinks of the menu, fanned out.
  const auto drinks = engine::Engine::current().resources().loadData<ElementDataHandle>("Data/ElementDataHandle");
  // Stops early when the menu has fewer than three drinks, and shows no pictures at all when the
  // data did not load.
  for (size_t i = 0; drinks && i < 3 && i < drinks->elements.size(); ++i) {
    GameObject& picture = ui::object("Drink" + std::to_string(i + 1), &canvas);
    // Runs -1, 0, 1. The first drink lands at x -250, lowered by 40 and turned by 12 degrees; the
    // second stays upright in the centre; the third mirrors the first.
    const float side = static_cast<float>(i) - 1;
    ui::place(picture, {0.5f, 0.5f}, {side * 250, std::abs(side) * -40}, {300, 300});
    picture.transform().setLocalRotation(side * -12);
    ui::image(picture, drinks->elements[i].demo, engine::Color::white()).preserveAspect = true;
  }
  GameObject& track = ui::object("ProgressTrack", &canvas);
  ui::place(track, {0.5f, 0.5f}, {0, -420}, {760, 56});
  ui::image(track,
            engine::SpriteLibrary::roundedRect("ui/barTrack", {.width = 96,
                                                               .height = 48,
                                                               .radius = 24,
                                                               .fill = engine::Color::white(),
                                                               .outline = engine::Color::fromRgb(0xD9CDE6),
                                                               .outlineWidth = 3,
                                                               .nineSlice = true}),
            engine::Color::white());
  GameObject& bar = ui::object("progressBar", &track);
  auto& barRect = ui::fill(bar);
  // An inset of 8 on each side turns the 760 by 56 track into a bar of 744 by 40, the exact size
  // of the fill sprite below. Changing the track's size or the inset means changing that sprite
  // too.
  barRect.setOffsetMin({8, 8});
  barRect.setOffsetMax({-8, -8});
  engine::Image& fill = ui::image(
      bar,
      engine::SpriteLibrary::roundedRect("ui/barFill", {.width = 744, .height = 40, .radius = 20, .fill = ui::kAccent}),
      engine::Color::white());
  // Progress uncovers part of the picture from one side instead of squeezing it, so the rounded
  // end keeps its shape.
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  GameObject& text = ui::object("txtLoading", &canvas);
  ui::place(text, {0.5f, 0.5f}, {0, -520}, {760, 100});
  engine::Text& words = ui::label(text, "LOADING .", 52);
  // With a centred pivot, the box 760 wide moved to x 250 has its left edge at 250 - 380 = -130,
  // where the words begin.
  words.alignment = engine::TextAlign::Left;
  // The text's left edge stays put while the dots grow.
  text.getComponent<engine::RectTransform>()->setAnchoredPosition({250, -520});

  auto& loading = ui::object("Loading").addComponent<Loading>();
  loading.progressBar = &fill;
  loading.txtLoading = &words;
}

}  // namespace content
