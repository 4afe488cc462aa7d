// "Home": the title, the three mode buttons, the settings and no-ads buttons, the choice popup
// with its paged thumbnails and the settings popup.
#include "content/menu/menu_scenes.h"
#include "content/ui/ui_kit.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "game/ElementObject.h"
#include "game/MenuController.h"
#include "game/Page.h"
#include "game/Setting.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectDef;

// Gives the component on the template object itself, not on a copy, so changing it would change
// the template. The result is null when the path yields no object or the object has no T.
template <class T>
T* templateComponent(std::string_view path) {
  GameObject* original = engine::Engine::current().resources().loadTemplate(path);
  return original ? original->getComponent<T>() : nullptr;
}

// A dimmed full-screen layer that keeps taps away from what lies below.
void dim(GameObject& parent) {
  // Both popups call this before they add their panel, which makes the layer the earlier sibling
  // and leaves the panel's own buttons within reach.
  engine::ui::image(engine::ui::element(parent, "Dim", RectDef::fill()),
                    {.color = {0.16f, 0.1f, 0.22f, 0.55f}, .takesHits = true});
}

// The box is 1.6 times the font size high to leave room for one line: size 120 gives a box 192
// high.
void title(GameObject& parent, const char* text, Vec2 anchor, Vec2 offset, float size) {
  GameObject& words = engine::ui::element(parent, "Title", RectDef::at(anchor, offset, {1000, size * 1.6f}));
  engine::ui::label(words, std::string("<b>") + text + "</b>", ui::text(size));
}

// Plain pointers to objects that live under the canvas; buildHomeScene passes them on to the
// MenuController.
struct Choice {
  GameObject* popup;
  GameObject* pageHolder;
  engine::Button* back;
};

// Builds the frame of the popup only. The page holder is left empty, and MenuController receives
// it together with the page and thumbnail templates.
Choice buildChoicePopUp(GameObject& canvas) {
  GameObject& popup = engine::ui::element(canvas, "choicePopUp", RectDef::fill());
  dim(popup);
  GameObject& panel = engine::ui::element(popup, "Panel", RectDef::at({0.5f, 0.5f}, {0, 40}, {1030, 1400}));
  engine::ui::panel(panel, ui::kPanel);
  title(panel, "Choose a drink", {0.5f, 1}, {0, -40}, 64);
  engine::Button& back = engine::ui::button(panel,
                                            {.name = "backBtn",
                                             .rect = RectDef::at({1, 1}, {-24, -24}, {120, 120}),
                                             .icon = ui::icon("ui/close", art::IconKind::Close)},
                                            ui::button());
  // Centred in the 1030 wide panel, the 960 wide viewport leaves 35 units free on each side. Its
  // width equals that of the page template, so one page fills the view; change both together.
  GameObject& viewport = engine::ui::element(panel, "Pages", RectDef::at({0.5f, 0}, {0, 60}, {960, 1120}));
  auto& scroll = viewport.addComponent<engine::ScrollRect>();
  GameObject& holder = engine::ui::element(viewport, "pageHolder", RectDef::at({0, 1}, {}, {960, 1120}));
  // The holder starts at the viewport's top left corner with the same size, and the layout group
  // sets pages side by side from there.
  holder.addComponent<engine::HorizontalLayoutGroup>();
  // The scroll rect moves only its content, so without this link a swipe would leave the pages
  // where they are.
  scroll.content = holder.getComponent<engine::RectTransform>();
  GameObject& hint = engine::ui::element(panel, "Hint", RectDef::at({0.5f, 0}, {0, 8}, {900, 60}));
  engine::ui::label(hint, "Swipe for more", ui::text(34, ui::kInk.withAlpha(0.6f)));
  // Hidden from the start, so the Home scene opens on its mode buttons.
  popup.setActive(false);
  return {&popup, &holder, &back};
}

// A switch row: its toggle is on while the feature is off. The toggle's first child, a green pill
// reading "ON", shows while the feature is on; its graphic, "OFF" on the grey track, while the
// toggle is on.
engine::Toggle& switchRow(GameObject& panel, const char* name, const char* text, float y) {
  // The label hangs from the panel's left edge and the switch from its right edge. Both use the
  // same y, measured down from the top, which keeps them on one line.
  GameObject& words = engine::ui::element(panel, std::string(name) + "Label", RectDef::at({0, 1}, {70, y}, {380, 130}));
  engine::ui::label(words, text, ui::text(54, ui::kInk, engine::TextAlign::Left));
  GameObject& root = engine::ui::element(panel, name, RectDef::at({1, 1}, {-70, y}, {240, 120}));
  engine::ui::image(
      root,
      {.sprite = engine::SpriteLibrary::roundedRect(
           "ui/switchOff",
           {.width = 96, .height = 48, .radius = 24, .fill = engine::Color::fromRgb(0xC9C2D3), .nineSlice = true}),
       .takesHits = true});
  auto& toggle = root.addComponent<engine::Toggle>();
  // Must remain the first element created under the root, ahead of "Off", because the pill is
  // found by its place as the first child. It takes no hits itself; the track on the root does.
  GameObject& on = engine::ui::element(root, "On", RectDef::fill());
  engine::ui::image(
      on,
      {.sprite = engine::SpriteLibrary::roundedRect(
           "ui/switchOn",
           {.width = 96, .height = 48, .radius = 24, .fill = engine::Color::fromRgb(0x6CCB8C), .nineSlice = true})});
  engine::ui::label(engine::ui::element(on, "Word", RectDef::fill()), "<b>ON</b>",
                    ui::text(44, engine::Color::white()));
  toggle.graphic = &engine::ui::label(engine::ui::element(root, "Off", RectDef::fill()), "<b>OFF</b>",
                                      ui::text(44, engine::Color::white()));
  return toggle;
}

// Builds the popup from the outside in and adds the Setting component once its panel, switches and
// button exist, since SetParts needs them all.
Setting& buildSettings(GameObject& canvas) {
  GameObject& root = engine::ui::element(canvas, "Setting", RectDef::fill());
  auto& layer = root.addComponent<engine::Canvas>();
  // With its own sorting the popup is ordered by the "Popup" layer and not by its place among the
  // canvas's children.
  layer.overrideSorting = true;
  layer.sortingLayerName = "Popup";
  dim(root);
  GameObject& panel = engine::ui::element(root, "popUp", RectDef::at({0.5f, 0.5f}, {}, {860, 940}));
  engine::ui::panel(panel, ui::kPanel);
  title(panel, "Settings", {0.5f, 1}, {0, -50}, 70);
  // The rows are 170 apart and each switch is 120 high, so 50 units stay free between them. A
  // further row would go at -740.
  engine::Toggle& vibration = switchRow(panel, "vibration", "Vibration", -230);
  engine::Toggle& music = switchRow(panel, "music", "Music", -400);
  engine::Toggle& sound = switchRow(panel, "sound", "Sound", -570);
  engine::Button& play = engine::ui::button(
      panel, {.name = "play", .rect = RectDef::at({0.5f, 0}, {0, 60}, {420, 150}), .text = "<b>Play</b>"},
      ui::accentButton(56));
  auto& setting = root.addComponent<Setting>();
  setting.SetParts(&panel, &vibration, &music, &sound, &play);
  // The panel is stored at scale zero. Activating the root alone would show the dim layer without
  // a panel, so whatever opens the popup must scale the panel up as well.
  panel.transform().setLocalScale({0, 0, 0});
  root.setActive(false);
  return setting;
}

}  // namespace

// Creates the widgets first and the MenuController last, because the controller is handed pointers
// to all of them in one go.
void buildHomeScene() {
  GameObject& canvas = ui::canvas("Canvas", true);
  title(canvas, "Vondrake", {0.5f, 1}, {0, -260}, 120);
  GameObject& tagline = engine::ui::element(canvas, "Tagline", RectDef::at({0.5f, 1}, {0, -470}, {1000, 80}));
  engine::ui::label(tagline, "Pour, mix and drink", ui::text(50, ui::kInk.withAlpha(0.75f)));

  // Each button is 190 high and the three calls below step down by 240, which leaves gaps of 50.
  auto modeButton = [&](const char* name, const char* text, float y) -> engine::Button& {
    return engine::ui::button(canvas,
                              {.name = name,
                               .rect = RectDef::at({0.5f, 0.5f}, {0, y}, {680, 190}),
                               .text = std::string("<b>") + text + "</b>"},
                              ui::button(70));
  };
  MenuController::Parts parts;
  parts.playBtn = &modeButton("playBtn", "Play", 120);
  parts.buffetBtn = &modeButton("buffetBtn", "Buffet", -120);
  parts.drinkBtn = &modeButton("drinkBtn", "Drink", -360);
  parts.settingBtn = &engine::ui::button(canvas,
                                         {.name = "settingBtn",
                                          .rect = RectDef::at({1, 1}, {-40, -40}, {150, 150}),
                                          .icon = ui::icon("ui/settings", art::IconKind::Settings)},
                                         ui::button());
  parts.noAdsBtn = &engine::ui::button(
      canvas, {.name = "noAdsBtn", .rect = RectDef::at({0, 1}, {40, -40}, {250, 150}), .text = "<b>No Ads</b>"},
      ui::button(46));
  // Created after the title and the buttons, so it comes later among the canvas's children and its
  // dim layer covers them.
  const Choice choice = buildChoicePopUp(canvas);
  parts.backBtn = choice.back;
  parts.choicePopUp = choice.popup;
  parts.pageHolder = choice.pageHolder;
  // registerMenuTemplates must have run by now: templateComponent passes on a null when a path
  // yields no template.
  parts.pagePrefab = templateComponent<Page>(kPageTemplate);
  parts.elementPrefab = templateComponent<ElementObject>(kElementTemplate);
  parts.setting = &buildSettings(canvas);
  GameObject::create("MenuController").addComponent<MenuController>().SetParts(parts);
}

}  // namespace content
