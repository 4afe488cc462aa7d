// The menu's templates: a choice page (three rows of thumbnails), a thumbnail with its lock mark,
// and the rising no-video text.
#include "content/menu/menu_scenes.h"
#include "content/ui/ui_kit.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ElementObject.h"
#include "game/Page.h"
#include "game/TextNoAds.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;

constexpr engine::Vec2 kPageSize{960, 1080};
constexpr float kRowHeight = 340, kRowSpacing = 30;
constexpr float kThumbnailSpacing = 50;

// The index counts from 0 while the object names count from 1. Each row starts 370 below the one
// before, its height plus the spacing, so the tops lie at -20, -390 and -760.
GameObject& row(GameObject& page, int index) {
  GameObject& holder = ui::object("Row" + std::to_string(index + 1), &page);
  ui::place(holder, {0.5f, 1}, {0, -20 - index * (kRowHeight + kRowSpacing)}, {kPageSize.x, kRowHeight});
  auto& layout = holder.addComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = kThumbnailSpacing;
  // The row sets the size of its children, so the 240 by 240 a thumbnail is built with does not
  // hold once it is placed in a row.
  layout.childControlWidth = layout.childControlHeight = true;
  layout.childAlignment = engine::ChildAlignment::MiddleCenter;
  return holder;
}

// The rows are left empty in the template; Page receives them as its three holders.
void buildPage(GameObject& root) {
  root.addComponent<engine::RectTransform>().setSizeDelta(kPageSize);
  auto& page = root.addComponent<Page>();
  page.drinkElementHolder = &row(root, 0);
  page.drinkElementHolder2 = &row(root, 1);
  page.drinkElementHolder3 = &row(root, 2);
}

// A card with the drink's picture on it; the layout sizes the card to the picture's pixels.
void buildThumbnail(GameObject& root) {
  root.addComponent<engine::RectTransform>().setSizeDelta({240, 240});
  // Carries the size the card asks of its row.
  root.addComponent<engine::LayoutElement>();
  ui::image(root,
            engine::SpriteLibrary::roundedRect("ui/card", {.width = 96,
                                                           .height = 96,
                                                           .radius = 26,
                                                           .fill = engine::Color::fromRgb(0xF3ECFA),
                                                           .outline = engine::Color::fromRgb(0xDCCFEA),
                                                           .outlineWidth = 3,
                                                           .nineSlice = true}),
            engine::Color::white(), true);
  root.addComponent<engine::Button>();
  GameObject& pictureObject = ui::object("Picture", &root);
  ui::fill(pictureObject);
  // The template has no picture of its own; ElementObject gets this image through SetParts.
  engine::Image& picture = ui::image(pictureObject, nullptr, engine::Color::white());
  picture.preserveAspect = true;
  GameObject& lock = ui::lockMark(root, 78);
  // Hidden by default, so a copy shows no lock until its mark is switched on.
  lock.setActive(false);
  root.addComponent<ElementObject>().SetParts(&picture, &lock);
}

// Centred in whatever parent the copy is given.
void buildTextNoAds(GameObject& root) {
  ui::place(root, {0.5f, 0.5f}, {}, {900, 120});
  ui::label(root, "<b>No video right now, try again later</b>", 48, engine::Color::fromRgb(0x3A2D4A));
  root.addComponent<TextNoAds>();
}

}  // namespace

// Hands over the builder functions under their paths. This has to happen before the home scene is
// built, since that looks up the page and thumbnail templates by the same constants.
void registerMenuTemplates() {
  engine::Resources::registerTemplate(std::string(kPageTemplate), &buildPage);
  engine::Resources::registerTemplate(std::string(kElementTemplate), &buildThumbnail);
  engine::Resources::registerTemplate(std::string(kTextNoAdsTemplate), &buildTextNoAds);
}

}  // namespace content
