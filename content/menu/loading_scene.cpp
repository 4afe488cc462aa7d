// The loading screen of "Loading": the title, a drink picture, the progress bar and the cycling
// text, over the backdrop the menu shares.
#include "content/menu/menu_scenes.h"
#include "content/ui/ui_kit.h"
#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/ElementDataHandle.h"
#include "game/Loading.h"

#include <cmath>
#include <string>

namespace content {

using engine::GameObject;
using engine::ui::RectDef;

void buildLoadingScreen() {
  GameObject& canvas = ui::canvas("LoadingCanvas", true);
  GameObject& title = engine::ui::element(canvas, "Title", RectDef::at({0.5f, 0.5f}, {0, 420}, {1000, 200}));
  engine::ui::label(title, "<b>Vondrake</b>", ui::text(130));

  // Three drinks of the menu, fanned out.
  const auto drinks = engine::Engine::current().resources().loadData<ElementDataHandle>("Data/ElementDataHandle");
  for (size_t i = 0; drinks && i < 3 && i < drinks->elements.size(); ++i) {
    const float side = static_cast<float>(i) - 1;
    GameObject& picture =
        engine::ui::element(canvas, "Drink" + std::to_string(i + 1),
                            RectDef::at({0.5f, 0.5f}, {side * 250, std::abs(side) * -40}, {300, 300}));
    picture.transform().setLocalRotation(side * -12);
    engine::ui::image(picture, {.sprite = drinks->elements[i].demo, .preserveAspect = true});
  }
  engine::Image& fill = ui::progressBar(canvas, RectDef::at({0.5f, 0.5f}, {0, -420}, {760, 56}));
  // Left-aligned and set right of the centre, so the text's left edge stays put while the dots grow.
  GameObject& text = engine::ui::element(canvas, "txtLoading", RectDef::at({0.5f, 0.5f}, {250, -520}, {760, 100}));
  engine::Text& words = engine::ui::label(text, "LOADING .", ui::text(52, ui::kInk, engine::TextAlign::Left));

  auto& loading = GameObject::create("Loading").addComponent<Loading>();
  loading.progressBar = &fill;
  loading.txtLoading = &words;
}

}  // namespace content
