/*
 * Builds elements, panels, buttons and whole dialogs with the ui helpers, then checks the object
 * trees, component values and rects that result. Definitions and styles are plain structs, and the
 * helpers hand back references or pointers into the scene, through which the cases read and alter
 * the objects. Loose elements go on the fixture's canvas, while a dialog is built on a root object
 * of its own and sorts on the Popup layer. After a change to the tree, ui.layout has to run before
 * positions are compared.
 */
#include "engine/ui/ui_builder.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

using ui::RectDef;

class UiBuilder : public UiTest {
 protected:
  // An object's rect in reference units from the canvas's top left, y down.
  static Rect fromTopLeft(const GameObject& o) {
    // canvasRect counts y upwards from the bottom: a top edge at 1880 becomes 40 from the top.
    const Rect r = o.getComponent<RectTransform>()->canvasRect();
    return {r.x, 1920 - r.yMax(), r.width, r.height};
  }
  std::vector<std::string> childNames(const GameObject& o) {
    std::vector<std::string> names;
    for (const GameObject* child : o.transform().children()) names.push_back(child->name());
    return names;
  }

  // The two kinds differ in panel and label colour, so a button given the wrong look shows up in
  // either.
  const ui::DialogStyle style{
      .backdrop = Color{0.1f, 0.1f, 0.2f, 0.5f},
      .primaryButton = {.panel = {.color = Color::fromRgb(0xFF0000)}, .label = {.color = Color::white()}},
      .secondaryButton = {.panel = {.color = Color::fromRgb(0x00FF00)}, .label = {.color = Color::black()}},
  };
  // Runs while the fixture is being constructed, which works because the UiTest base is complete
  // by then.
  GameObject& canvas = makeCanvas("Canvas");
};

TEST_F(UiBuilder, RectsLandWhereTheirDefinitionSays) {
  // A 900 x 760 parent at the canvas's top left, so rects inside it read in its own units.
  GameObject& parent = ui::element(canvas, "parent", RectDef::at({0, 1}, {}, {900, 760}));
  struct Case {
    const char* name;
    RectDef rect;
    Rect expected;  // from the parent's top left, y down
  };
  // Offsets count y upwards, expected values downwards. RectDef::at uses its point as anchor and
  // pivot: in the first row the right edge is 900 - 40 = 860, so x is 860 - 140 = 720. In the
  // centre row the middle is 380 + 40 = 420 up and the top 470, giving y = 760 - 470 = 290.
  // RectDef::fill takes left and bottom insets, then right and top: 900 - 70 - 60 = 770 wide, 760
  // - 220 - 170 = 370 high. Between stretched anchors a size is a difference: 900 - 80 = 820.
  const std::vector<Case> cases{
      {"corner, pulled in", RectDef::at({1, 1}, {-40, -40}, {140, 140}), {720, 40, 140, 140}},
      {"bottom left, raised", RectDef::at({0, 0}, {30, 180}, {300, 150}), {30, 430, 300, 150}},
      {"centre", RectDef::at({0.5f, 0.5f}, {0, 40}, {200, 100}), {350, 290, 200, 100}},
      {"fill, inset", RectDef::fill({70, 220}, {60, 170}), {70, 170, 770, 370}},
      {"span of the middle, inset", RectDef::span({0, 0.25f}, {1, 0.75f}, {20, 0}, {20, 10}), {20, 200, 860, 370}},
      {"bottom strip",
       {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 60}, .size = {-80, 130}},
       {40, 570, 820, 130}},
  };
  for (const Case& c : cases) {
    GameObject& o = ui::element(parent, c.name, c.rect);
    ui.layout();
    EXPECT_TRUE(near(fromTopLeft(o), c.expected)) << c.name;
  }
}

TEST_F(UiBuilder, PanelsShareASpriteOnlyWhenItsNumbersAgree) {
  Image& a = ui::panel(ui::element(canvas, "a", {}), {.color = Color::black(), .cornerRadius = 28});
  Image& b = ui::panel(ui::element(canvas, "b", {}), {.color = Color::white(), .cornerRadius = 28});
  // One panel differs from the first two in radius alone and the next in sprite size alone, so
  // each number is shown to count by itself.
  Image& rounder = ui::panel(ui::element(canvas, "c", {}), {.cornerRadius = 40});
  Image& finer = ui::panel(ui::element(canvas, "d", {}), {.cornerRadius = 28, .spriteSize = 128});
  // Equal pointers: one sprite object serves both panels, so changing it through one would change
  // the other.
  EXPECT_EQ(a.sprite, b.sprite);  // the colour is the image's tint, not the sprite's
  EXPECT_EQ(a.color, Color::black());
  EXPECT_NE(a.sprite, rounder.sprite);
  EXPECT_NE(a.sprite, finer.sprite);
  EXPECT_EQ(finer.sprite->width, 128);
  // A sliced sprite keeps its corners while its middle stretches, which lets panels of different
  // sizes share it.
  EXPECT_TRUE(a.sprite->sliced() && a.raycastTarget);
}

TEST_F(UiBuilder, AButtonShowsItsLabelOrItsIcon) {
  const ui::ButtonStyle look{.panel = {.color = Color::fromRgb(0x336699)},
                             .label = {.fontSize = 44, .color = Color::fromRgb(0x4A3B5C)}};
  Button& worded =
      ui::button(canvas, {.name = "playBtn", .rect = RectDef::at({0, 1}, {}, {400, 150}), .text = "Play"}, look);
  // Eight pixels for 4 by 2. The shape is wider than the square button, so preserving the aspect
  // matters.
  auto icon =
      std::make_shared<Sprite>(Sprite{.name = "icon", .width = 4, .height = 2, .rgba = std::vector<uint32_t>(8)});
  Button& pictured =
      ui::button(canvas, {.name = "settingBtn", .rect = RectDef::at({1, 1}, {}, {150, 150}), .icon = icon}, look);

  EXPECT_EQ(worded.gameObject().name(), "playBtn");
  EXPECT_EQ(worded.getComponent<Image>()->color, look.panel.color);
  const Text* words = worded.gameObject().transform().find("Label")->getComponent<Text>();
  ASSERT_TRUE(words);
  EXPECT_EQ(words->text, "Play");
  EXPECT_EQ(words->fontSize, 44);
  EXPECT_EQ(words->color, look.label.color);
  // The icon takes the label's place; looking for "Label" under such a button finds nothing.
  EXPECT_EQ(childNames(pictured.gameObject()), std::vector<std::string>{"Icon"});
  const Image* picture = pictured.gameObject().transform().child(0)->getComponent<Image>();
  EXPECT_EQ(picture->sprite, icon);
  EXPECT_TRUE(picture->preserveAspect);
  // The label and the icon take no hits: a tap anywhere on the button is the button's.
  EXPECT_EQ(hitAt({200, 75}), "playBtn");
  // The button hangs from the top right corner and spans x 930 to 1080, so this is its centre.
  EXPECT_EQ(hitAt({1005, 75}), "settingBtn");
}

TEST_F(UiBuilder, ADialogHasTheNamedPartsScriptsAndPopupsFind) {
  GameObject& root = engine.createObject("ConsentForm");
  const ui::Dialog dialog = ui::dialog(
      root,
      {.title = "Your privacy",
       .message = "May we?",
       .panelHeight = 820,
       .buttons = {{.name = "refuseBtn", .text = "Refuse"}, {.name = "acceptBtn", .text = "Accept", .primary = true}},
       .closeButton = "closeBtn"},
      style);
  // The order matters as well as the names: later siblings are on top, so the panel must follow
  // the backdrop.
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"Backdrop", "mainPanel"}));
  GameObject& panel = dialog.mainPanel->gameObject();
  EXPECT_EQ(childNames(panel), (std::vector<std::string>{"Title", "Message", "Buttons", "closeBtn"}));
  EXPECT_EQ(childNames(dialog.buttonRow->gameObject()), (std::vector<std::string>{"refuseBtn", "acceptBtn"}));
  EXPECT_EQ(dialog.canvas->sortingLayerName, "Popup");
  EXPECT_EQ(dialog.title->text, "Your privacy");
  EXPECT_EQ(dialog.message->text, "May we?");
  // Only the height was given; 900 is the width a dialog has by default.
  EXPECT_EQ(dialog.mainPanel->sizeDelta(), (Vec2{900, 820}));

  // Buttons come back in the definition's order, each in the look of its kind.
  ASSERT_EQ(dialog.buttons.size(), 2u);
  EXPECT_EQ(dialog.buttons[0]->gameObject().name(), "refuseBtn");
  EXPECT_EQ(dialog.buttons[0]->getComponent<Image>()->color, style.secondaryButton.panel.color);
  EXPECT_EQ(dialog.buttons[1]->getComponent<Image>()->color, style.primaryButton.panel.color);
  EXPECT_EQ(dialog.buttons[1]->gameObject().transform().find("Label")->getComponent<Text>()->color,
            style.primaryButton.label.color);
  // The close button is returned apart from the row's buttons and shows an X that the definition
  // never mentions.
  ASSERT_TRUE(dialog.closeButton);
  EXPECT_EQ(dialog.closeButton->gameObject().transform().find("Label")->getComponent<Text>()->text, "X");

  // The backdrop takes the taps around the panel; the title and message let them through to it.
  EXPECT_EQ(hitAt({40, 200}), "Backdrop");
  // The centred panel spans x 90 to 990 and y 550 to 1370, so both of these points are on it and x
  // 40 above is not.
  EXPECT_EQ(hitAt({540, 650}), "mainPanel");
  EXPECT_EQ(hitAt({540, 900}), "mainPanel");

  GameObject& bare = engine.createObject("Box");
  // Without a name for it there is no close button and the pointer is null, so callers must check.
  // The message and the button row exist even when nothing was given for them.
  EXPECT_EQ(ui::dialog(bare, {.title = "Update available"}, style).closeButton, nullptr);
  EXPECT_EQ(childNames(*bare.transform().find("mainPanel")), (std::vector<std::string>{"Title", "Message", "Buttons"}));
}

TEST_F(UiBuilder, TheButtonRowCentresTheButtonsThatAreShown) {
  GameObject& root = engine.createObject("Box");
  const ui::Dialog dialog = ui::dialog(root,
                                       {.title = "Update available",
                                        .panelHeight = 760,
                                        .buttons = {{.name = "noThanksBtn", .text = "No, thanks"},
                                                    {.name = "updateBtn", .text = "Update", .primary = true},
                                                    {.name = "laterBtn", .text = "Later", .width = 200}}},
                                       style);
  // The panel spans x 90..990 and y 580..1340 from the top left; the row is 40 in from its sides
  // (x 130..950) and 60 above its bottom, 130 high.
  dialog.buttons[2]->gameObject().setActive(false);
  ui.layout();
  // The row is 820 wide. Two buttons of 370 and a gap of 40 take 780, leaving 20 on each side: 130
  // + 20 = 150, then 150 + 370 + 40 = 560.
  EXPECT_TRUE(near(fromTopLeft(dialog.buttons[0]->gameObject()), {150, 1150, 370, 130}));
  EXPECT_TRUE(near(fromTopLeft(dialog.buttons[1]->gameObject()), {560, 1150, 370, 130}));

  dialog.buttons[0]->gameObject().setActive(false);  // the forced box: only "Update"
  dialog.buttons[2]->gameObject().setActive(true);
  ui.layout();
  // Now 370 + 40 + 200 = 610, leaving 105 on each side: 130 + 105 = 235, then 235 + 370 + 40 =
  // 645. The hidden button takes up neither width nor a gap.
  EXPECT_TRUE(near(fromTopLeft(dialog.buttons[1]->gameObject()), {235, 1150, 370, 130}));
  EXPECT_TRUE(near(fromTopLeft(dialog.buttons[2]->gameObject()), {645, 1150, 200, 130}));
  EXPECT_EQ(hitAt({420, 1215}), "updateBtn");
}

}  // namespace
}  // namespace engine::testing
