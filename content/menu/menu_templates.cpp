// The menu's templates: a choice page (three rows of thumbnails), a thumbnail with its lock mark,
// and the rising no-video text.
#include "content/menu/menu_scenes.h"
#include "content/ui/ui_kit.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/ui_builder.h"
#include "game/ElementObject.h"
#include "game/Page.h"
#include "game/TextNoAds.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::ui::RectDef;

// As wide as the viewport of the choice popup, so that each page fills one view.
constexpr engine::Vec2 kPageSize{960, 1080};
constexpr float kRowHeight = 340, kRowSpacing = 30;
constexpr float kThumbnailSpacing = 50;

// The index counts from 0, the object's name from 1. Row tops lie 370 apart, starting 20 below the
// page's top: index 2 gives -20 - 2 * 370 = -760.
GameObject& row(GameObject& page, int index) {
  GameObject& holder = engine::ui::element(
      page, "Row" + std::to_string(index + 1),
      RectDef::at({0.5f, 1}, {0, -20 - index * (kRowHeight + kRowSpacing)}, {kPageSize.x, kRowHeight}));
  auto& layout = holder.addComponent<engine::HorizontalLayoutGroup>();
  layout.spacing = kThumbnailSpacing;
  // Lets the layout set the size of the thumbnails; otherwise they would keep the 240 by 240 they
  // are built with.
  layout.childControlWidth = layout.childControlHeight = true;
  layout.childAlignment = engine::ChildAlignment::MiddleCenter;
  return holder;
}

// The three rows start empty; Page holds them as the places for its thumbnails.
void buildPage(GameObject& root) {
  engine::ui::place(root, {.size = kPageSize});
  auto& page = root.addComponent<Page>();
  page.drinkElementHolder = &row(root, 0);
  page.drinkElementHolder2 = &row(root, 1);
  page.drinkElementHolder3 = &row(root, 2);
}

// A card with the drink's picture on it; the layout sizes the card to the picture's pixels.
void buildThumbnail(GameObject& root) {
  engine::ui::place(root, {.size = {240, 240}});
  // No sizes are set on it here, so the template itself asks for none.
  root.addComponent<engine::LayoutElement>();
  // The card takes the taps for the button added to the same object; the picture on top is not set
  // to take hits.
  engine::ui::image(
      root, {.sprite = engine::SpriteLibrary::roundedRect("ui/card", {.width = 96,
                                                                      .height = 96,
                                                                      .radius = 26,
                                                                      .fill = engine::Color::fromRgb(0xF3ECFA),
                                                                      .outline = engine::Color::fromRgb(0xDCCFEA),
                                                                      .outlineWidth = 3,
                                                                      .nineSlice = true}),
             .takesHits = true});
  root.addComponent<engine::Button>();
  // Built without a sprite and handed to ElementObject, so one template serves for any drink.
  engine::Image& picture =
      engine::ui::image(engine::ui::element(root, "Picture", RectDef::fill()), {.preserveAspect = true});
  GameObject& lock = ui::lockMark(root, 78);
  // Hidden by default, so a copy shows as unlocked until its lock is switched on.
  lock.setActive(false);
  root.addComponent<ElementObject>().SetParts(&picture, &lock);
}

// A canvas of its own sorts it over the thumbnails beside the one it rises from.
void buildTextNoAds(GameObject& root) {
  engine::ui::place(root, {.size = {900, 130}});
  auto& layer = root.addComponent<engine::Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = 1;
  engine::ui::label(root, "<b>No video right now, try again later</b>", ui::text(44, engine::Color::fromRgb(0x3A2D4A)));
  root.addComponent<TextNoAds>();
}

}  // namespace

// Must run before buildHomeScene, which loads the page and thumbnail templates by these same
// paths.
void registerMenuTemplates() {
  engine::Resources::registerTemplate(std::string(kPageTemplate), &buildPage);
  engine::Resources::registerTemplate(std::string(kElementTemplate), &buildThumbnail);
  engine::Resources::registerTemplate(std::string(kTextNoAdsTemplate), &buildTextNoAds);
}

}  // namespace content
