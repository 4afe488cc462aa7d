/*
 * Builds small UI pieces and a camera under a given parent, wiring each to the component that
 * drives it. Each builder creates its objects, adds the component, then hands it what it needs or
 * calls Init. For the buttons and the toggle, control then comes through persistent listeners,
 * which call the component on the same object.
 */
#include "content/template/template_parts.h"
#include "content/ui/ui_kit.h"
#include "core/ButtonToolEventSelect.h"
#include "core/DeploymentSettings.h"
#include "core/GetTypeLevel.h"
#include "core/MatchWidth.h"
#include "core/ToggleEventSelect.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "game/DrinkItem.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectDef;

// A ring around its parent's rect that a marker component shows and hides.
GameObject& Marker(GameObject& parent, const char* name) {
  GameObject& marker = GameObject::create(name, &parent);
  auto& rect = engine::ui::place(marker, RectDef::fill());
  // On a stretched rect the size delta is added to the parent's size, so a 380 by 150 parent gets
  // a ring of 404 by 174. This has to follow place, which lays the rect out first.
  rect.setSizeDelta({24, 24});
  // The clear fill keeps the parent visible inside the ring, and nine-slicing keeps the corners
  // and the 8 wide outline from stretching with it.
  engine::ui::image(marker,
                    {.sprite = engine::SpriteLibrary::roundedRect("ui/selectionRing", {.width = 96,
                                                                                       .height = 96,
                                                                                       .radius = 30,
                                                                                       .fill = engine::Color::clear(),
                                                                                       .outline = ui::kAccent,
                                                                                       .outlineWidth = 8,
                                                                                       .nineSlice = true})});
  return marker;
}

// The anchor is a fraction of the parent's rect, so a dot keeps its relative place at any slot
// size. The disc is white so that the image's colour can tint it.
GameObject& Dot(GameObject& parent, const char* name, Vec2 anchor, float size, engine::Color color) {
  GameObject& dot = GameObject::create(name, &parent);
  engine::ui::place(dot, RectDef::at(anchor, {}, {size, size}));
  engine::ui::image(
      dot, {.sprite = engine::SpriteLibrary::circle("ui/dot", {.diameter = 64, .fill = engine::Color::white()}),
            .color = color});
  return dot;
}

}  // namespace

void BuildMatchWidthCamera(GameObject& parent) {
  GameObject& view = GameObject::create("MatchWidthCamera", &parent);
  view.addComponent<engine::Camera>();
  view.addComponent<MatchWidth>().Init();
}

void BuildSelectionMarkers(GameObject& slot) {
  engine::Button& button = engine::ui::button(
      slot,
      {.name = "selectToolBtn", .rect = RectDef::at({0.5f, 0.5f}, {-230, 0}, {380, 150}), .text = "<b>Hold me</b>"},
      ui::button(44));
  auto& held = button.gameObject().addComponent<ButtonToolEventSelect>();
  held.SetObjShow(&Marker(button.gameObject(), "objShow"));
  // Press and release are bound separately because a click is a single event and could not tell
  // when the hold ends. The cast holds because the Ref passed in is this same component.
  button.onPress.addPersistentListener(engine::Ref<engine::Component>(&held), [](engine::Component& c) {
    static_cast<ButtonToolEventSelect&>(c).OnSelected(true);
  });
  button.onRelease.addPersistentListener(engine::Ref<engine::Component>(&held), [](engine::Component& c) {
    static_cast<ButtonToolEventSelect&>(c).OnSelected(false);
  });

  GameObject& toggleObject = GameObject::create("selectToggle", &slot);
  engine::ui::place(toggleObject, RectDef::at({0.5f, 0.5f}, {230, 0}, {380, 150}));
  engine::ui::panel(toggleObject, ui::kPanel);
  GameObject& words = GameObject::create("Label", &toggleObject);
  engine::ui::place(words, RectDef::fill());
  engine::ui::label(words, "<b>Switch me</b>", ui::text(44));
  auto& toggle = toggleObject.addComponent<engine::Toggle>();
  auto& selected = toggleObject.addComponent<ToggleEventSelect>();
  selected.SetObjSelect(&Marker(toggleObject, "objSelect"));
  // The toggle passes its new value to OnChangeValue, so one listener covers switching on and off.
  toggle.onValueChanged.addPersistentListener(selected, &ToggleEventSelect::OnChangeValue);
}

void BuildDrinkItem(GameObject& slot) {
  GameObject& drink = GameObject::create("DrinkItem", &slot);
  engine::ui::place(drink, RectDef::fill());
  engine::ui::panel(drink, ui::kPanel).raycastTarget = false;
  GameObject& toppings = GameObject::create("Toppings", &drink);
  engine::ui::place(toppings, RectDef::fill());
  Dot(toppings, "Topping1", {0.3f, 0.8f}, 50, engine::Color::fromRgb(0xFF8A00));
  Dot(toppings, "Topping2", {0.7f, 0.8f}, 50, engine::Color::fromRgb(0x6CCB8C));
  Dot(drink, "Drop1", {0.35f, 0.35f}, 80, engine::Color::fromRgb(0xFF7FA8));
  Dot(drink, "Drop2", {0.65f, 0.35f}, 80, engine::Color::fromRgb(0x7FB2FF));
  // Init comes last because it looks for the toppings and drops among what exists at that moment;
  // a part created after it would be missed.
  drink.addComponent<DrinkItem>().Init();
}

GetTypeLevel& BuildLevelTypesButton(GameObject& slot) {
  engine::Button& button = engine::ui::button(slot,
                                              {.name = "loadLevelTypesBtn",
                                               .rect = RectDef::at({0.5f, 0.5f}, {}, {520, 150}),
                                               .text = "<b>Load level types</b>"},
                                              ui::button(44));
  auto& levels = button.gameObject().addComponent<GetTypeLevel>();
  levels.docID = DeploymentSettings::Get(kLevelTypesDocumentEntry);
  button.onClick.addPersistentListener(engine::Ref<engine::Component>(&levels), [](engine::Component& c) {
    auto& owner = static_cast<GetTypeLevel&>(c);
    // The id is read from the component at click time, not captured when the button is built, so a
    // later change to docID takes effect on the next click.
    owner.LoadData(owner.docID);
  });
  return levels;
}

}  // namespace content
