// The buttons of the gameplay scene's cup, topping and straw lists: a tile with the item's picture
// and, for a locked item, an ad marker in its corner; a tap runs the element's select.
#include "content/templates/template_parts.h"
#include "content/templates/templates.h"
#include "content/ui/ui_kit.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/ElementCup.h"
#include "game/ElementStraw.h"
#include "game/ElementTopping.h"

#include <string>

namespace content {
namespace {

using engine::ui::RectDef;

constexpr engine::Vec2 kTileSize{150, 130};  // reference units

struct Parts {
  engine::Image* picture;
  engine::GameObject* adsIcon;
};

// The tile, its picture and its ad marker, under the root the template gives.
Parts buildTile(engine::GameObject& root) {
  engine::ui::place(root, {.size = kTileSize});
  engine::ui::image(
      root, {.sprite = engine::SpriteLibrary::roundedRect("ui/tile", {.width = 96,
                                                                      .height = 96,
                                                                      .radius = 22,
                                                                      .fill = engine::Color::white(),
                                                                      .outline = engine::Color{0.78f, 0.84f, 0.92f, 1},
                                                                      .outlineWidth = 3}),
             // dark enough for the faint glass of the cups to show
             .color = engine::Color::fromRgb(0xC9BBDD, 0.95f),
             .takesHits = true});
  root.addComponent<engine::Button>();

  engine::Image& picture = engine::ui::image(engine::ui::element(root, "Picture", RectDef::fill({14, 10}, {14, 10})),
                                             {.preserveAspect = true});

  engine::GameObject& icon = engine::ui::element(root, "iconAds", RectDef::at({1, 1}, {-6, -6}, {54, 34}));
  engine::ui::image(
      icon, {.sprite = engine::SpriteLibrary::roundedRect(
                 "ui/adBadge", {.width = 54, .height = 34, .radius = 10, .fill = engine::Color::fromRgb(0xFF8A00)})});
  engine::ui::label(engine::ui::element(icon, "Label", RectDef::fill()), "AD", ui::text(22, engine::Color::white()));
  icon.setActive(false);
  return {&picture, &icon};
}

// The tile's click is bound in the template, so every copy taps its own element.
template <class Element>
void registerButton(std::string_view path, void (Element::*tap)()) {
  engine::Resources::registerTemplate(std::string(path), [tap](engine::GameObject& root) {
    const Parts parts = buildTile(root);
    auto& element = root.addComponent<Element>();
    element.SetParts(parts.picture, parts.adsIcon);
    root.getComponent<engine::Button>()->onClick.addPersistentListener(element, tap);
  });
}

}  // namespace

void registerButtonTemplates() {
  registerButton(kCupButtonTemplate, &ElementCup::Select);
  registerButton(kToppingButtonTemplate, &ElementTopping::SelectTopping);
  registerButton(kStrawButtonTemplate, &ElementStraw::Select);
}

}  // namespace content
