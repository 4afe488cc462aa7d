// "Home": the title, the three mode buttons, the settings and no-ads buttons, the choice popup
// with its paged thumbnails and the settings popup.
#include "content/menu/menu_scenes.h"
#include "content/ui/ui_kit.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ElementObject.h"
#include "game/MenuController.h"
#include "game/Page.h"
#include "game/Setting.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;

// Returns the component on the template's own root, not on a copy. The result is null when the
// path yields no template or its root has no T. T appears only in the return type, so the caller
// has to name it.
template <class T>
T* templateComponent(std::string_view path) {
  GameObject* original = engine::Engine::current().resources().loadTemplate(path);
  return original ? original->getComponent<T>() : nullptr;
}

// A dimmed full-screen layer that keeps taps away from what lies below.
void dim(GameObject& parent) {
  GameObject& shade = ui::object("Dim", &parent);
  ui::fill(shade);
  ui::image(shade, nullptr, engine::Color{0.16f, 0.1f, 0.22f, 0.55f}, true);
}

// The box is 1.6 times as high as the text size, so a size of 120 gets 192 units, while the width
// stays 1000 whatever the text.
void title(GameObject& parent, const char* text, Vec2 anchor, Vec2 offset, float size) {
  GameObject& words = ui::object("Title", &parent);
  ui::place(words, anchor, offset, {1000, size * 1.6f});
  ui::label(words, std::string("<b>") + text + "</b>", size);
}

// Borrowed pointers to the popup's parts, which the scene's objects own; they serve only to pass
// the parts on to the menu controller.
struct Choice {
  GameObject* popup;
  GameObject* pageHolder;
  engine::Button* back;
};

// Builds the popup with an empty page holder and leaves it inactive. The pages themselves come
// from the page template that the menu controller is given beside this holder.
Choice buildChoicePopUp(GameObject& canvas) {
  GameObject& popup = ui::object("choicePopUp", &canvas);
  ui::fill(popup);
  dim(popup);
  GameObject& panel = ui::object("Panel", &popup);
  ui::place(panel, {0.5f, 0.5f}, {0, 40}, {1030, 1400});
  ui::image(panel, ui::panelSprite(), engine::Color::white(), true);
  title(panel, "Choose a drink", {0.5f, 1}, {0, -40}, 64);
  engine::Button& back =
      ui::button(panel, "backBtn", {1, 1}, {-24, -24}, {120, 120}, "", ui::icon("ui/close", art::IconKind::Close));
  GameObject& viewport = ui::object("Pages", &panel);
  ui::place(viewport, {0.5f, 0}, {0, 60}, {960, 1120});
  auto& scroll = viewport.addComponent<engine::ScrollRect>();
  GameObject& holder = ui::object("pageHolder", &viewport);
  auto& content = holder.addComponent<engine::RectTransform>();
  // Anchors and pivot all sit at the top left, so the holder's position is that of its left edge.
  // If it is widened for more pages, it grows to the right and the first page stays in place.
  content.setAnchors({0, 1}, {0, 1});
  content.setPivot({0, 1});
  // Starts at exactly the viewport's size, 960 by 1120, which is room for one page.
  content.setSizeDelta({960, 1120});
  holder.addComponent<engine::HorizontalLayoutGroup>();
  scroll.content = &content;
  GameObject& hint = ui::object("Hint", &panel);
  ui::place(hint, {0.5f, 0}, {0, 8}, {900, 60});
  ui::label(hint, "Swipe for more", 34, ui::kInk.withAlpha(0.6f));
  popup.setActive(false);
  return {&popup, &holder, &back};
}

// A switch row: its toggle is on while the feature is off. The toggle's first child, a green pill,
// shows while the feature is on; its graphic, "OFF" on the grey track, while the toggle is on.
engine::Toggle& switchRow(GameObject& panel, const char* name, const char* text, float y) {
  // Label and switch share y, a distance from the panel's top edge that is negative downwards. The
  // callers' rows at -230, -400 and -570 are 170 apart, which leaves 40 units between labels 130
  // high.
  GameObject& words = ui::object(std::string(name) + "Label", &panel);
  ui::place(words, {0, 1}, {70, y}, {380, 130});
  ui::label(words, text, 54).alignment = engine::TextAlign::Left;
  GameObject& root = ui::object(name, &panel);
  ui::place(root, {1, 1}, {-70, y}, {240, 120});
  ui::image(root,
            engine::SpriteLibrary::roundedRect(
                "ui/switchOff",
                {.width = 96, .height = 48, .radius = 24, .fill = engine::Color::fromRgb(0xC9C2D3), .nineSlice = true}),
            engine::Color::white(), true);
  auto& toggle = root.addComponent<engine::Toggle>();
  // Has to be created before "Off", because the pill is found by its place as the toggle's first
  // child.
  GameObject& on = ui::object("On", &root);
  ui::fill(on);
  ui::image(on,
            engine::SpriteLibrary::roundedRect(
                "ui/switchOn",
                {.width = 96, .height = 48, .radius = 24, .fill = engine::Color::fromRgb(0x6CCB8C), .nineSlice = true}),
            engine::Color::white());
  GameObject& off = ui::object("Off", &root);
  ui::fill(off);
  ui::label(off, "<b>OFF</b>", 44, engine::Color::white());
  toggle.graphic = off.getComponent<engine::Text>();
  return toggle;
}

// Two things hide the finished popup: its root is inactive and its panel is scaled to zero.
// Showing it takes both an active root and a panel scaled up again.
Setting& buildSettings(GameObject& canvas) {
  GameObject& root = ui::object("Setting", &canvas);
  ui::fill(root);
  auto& layer = root.addComponent<engine::Canvas>();
  // The layer sorts by its own "Popup" layer instead of following the menu canvas it is nested in.
  layer.overrideSorting = true;
  layer.sortingLayerName = "Popup";
  dim(root);
  GameObject& panel = ui::object("popUp", &root);
  ui::place(panel, {0.5f, 0.5f}, {}, {860, 940});
  ui::image(panel, ui::panelSprite(), engine::Color::white(), true);
  title(panel, "Settings", {0.5f, 1}, {0, -50}, 70);
  engine::Toggle& vibration = switchRow(panel, "vibration", "Vibration", -230);
  engine::Toggle& music = switchRow(panel, "music", "Music", -400);
  engine::Toggle& sound = switchRow(panel, "sound", "Sound", -570);
  engine::Button& play = ui::button(panel, "play", {0.5f, 0}, {0, 60}, {420, 150}, "<b>Play</b>", nullptr, 56);
  // The image is used without a null check, so the object ui::button returns must carry an Image.
  play.gameObject().getComponent<engine::Image>()->color = ui::kAccent;
  auto& setting = root.addComponent<Setting>();
  // The three toggles have the same type, so swapping two of them would still compile and would
  // tie a switch to the wrong setting.
  setting.SetParts(&panel, &vibration, &music, &sound, &play);
  // Only the panel is scaled; the dim layer is its sibling and keeps covering the full screen
  // whatever the panel's size.
  panel.transform().setLocalScale({0, 0, 0});
  root.setActive(false);
  return setting;
}

}  // namespace

void buildHomeScene() {
  GameObject& canvas = ui::canvas("Canvas", true);
  title(canvas, "Vondrake", {0.5f, 1}, {0, -260}, 120);
  GameObject& tagline = ui::object("Tagline", &canvas);
  ui::place(tagline, {0.5f, 1}, {0, -470}, {1000, 80});
  ui::label(tagline, "Pour, mix and drink", 50, ui::kInk.withAlpha(0.75f));

  // y counts from the canvas centre. The buttons are 190 high and placed 240 apart (120, -120,
  // -360), which leaves gaps of 50.
  auto modeButton = [&](const char* name, const char* text, float y) -> engine::Button& {
    engine::Button& b =
        ui::button(canvas, name, {0.5f, 0.5f}, {0, y}, {680, 190}, std::string("<b>") + text + "</b>", nullptr, 70);
    return b;
  };
  MenuController::Parts parts;
  parts.playBtn = &modeButton("playBtn", "Play", 120);
  parts.buffetBtn = &modeButton("buffetBtn", "Buffet", -120);
  parts.drinkBtn = &modeButton("drinkBtn", "Drink", -360);
  parts.settingBtn = &ui::button(canvas, "settingBtn", {1, 1}, {-40, -40}, {150, 150}, "",
                                 ui::icon("ui/settings", art::IconKind::Settings));
  parts.noAdsBtn = &ui::button(canvas, "noAdsBtn", {0, 1}, {40, -40}, {250, 150}, "<b>No Ads</b>", nullptr, 46);
  const Choice choice = buildChoicePopUp(canvas);
  parts.backBtn = choice.back;
  parts.choicePopUp = choice.popup;
  parts.pageHolder = choice.pageHolder;
  // Both are the shared originals, meant for copying. They are null unless registerMenuTemplates
  // ran before this scene is built.
  parts.pagePrefab = templateComponent<Page>(kPageTemplate);
  parts.elementPrefab = templateComponent<ElementObject>(kElementTemplate);
  parts.setting = &buildSettings(canvas);
  // The controller comes last, once each part has been built and its pointer stored. It sits on an
  // object of its own outside the canvas.
  ui::object("MenuController").addComponent<MenuController>().SetParts(parts);
}

}  // namespace content
