// The buttons of the gameplay scene's cup, topping and straw lists: a tile with the item's picture
// and, for a locked item, an ad marker in its corner; a tap runs the element's select.
#include "content/templates/template_parts.h"
#include "content/templates/templates.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ElementCup.h"
#include "game/ElementStraw.h"
#include "game/ElementTopping.h"

#include <string>

namespace content {
namespace {

constexpr engine::Vec2 kTileSize{150, 130};  // reference units

struct Parts {
  engine::Image* picture;
  engine::GameObject* adsIcon;
};

// The tile, its picture and its ad marker, under the root the template gives.
Parts buildTile(engine::GameObject& root) {
  root.addComponent<engine::RectTransform>().setSizeDelta(kTileSize);
  auto& tile = root.addComponent<engine::Image>();
  tile.sprite = engine::SpriteLibrary::roundedRect("ui/tile", {.width = 96,
                                                               .height = 96,
                                                               .radius = 22,
                                                               .fill = engine::Color::white(),
                                                               .outline = engine::Color{0.78f, 0.84f, 0.92f, 1},
                                                               .outlineWidth = 3});
  tile.color = engine::Color::fromRgb(0xC9BBDD, 0.95f);  // dark enough for the faint glass of the cups to show
  root.addComponent<engine::Button>();

  engine::GameObject& pictureObject = engine::GameObject::create("Picture", &root);
  auto& pictureRect = pictureObject.addComponent<engine::RectTransform>();
  pictureRect.stretchToParent();
  pictureRect.setOffsetMin({14, 10});
  pictureRect.setOffsetMax({-14, -10});
  auto& picture = pictureObject.addComponent<engine::Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;

  engine::GameObject& icon = engine::GameObject::create("iconAds", &root);
  auto& iconRect = icon.addComponent<engine::RectTransform>();
  iconRect.setAnchors({1, 1}, {1, 1});
  iconRect.setPivot({1, 1});
  iconRect.setAnchoredPosition({-6, -6});
  iconRect.setSizeDelta({54, 34});
  auto& badge = icon.addComponent<engine::Image>();
  badge.sprite = engine::SpriteLibrary::roundedRect(
      "ui/adBadge", {.width = 54, .height = 34, .radius = 10, .fill = engine::Color::fromRgb(0xFF8A00)});
  badge.raycastTarget = false;
  engine::GameObject& label = engine::GameObject::create("Label", &icon);
  label.addComponent<engine::RectTransform>().stretchToParent();
  auto& text = label.addComponent<engine::Text>();
  text.text = "AD";
  text.fontSize = 22;
  text.raycastTarget = false;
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
