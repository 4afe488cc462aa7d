// The gameplay scene's templates, registered by resource path: the drop ("Prefabs/Water/Drop"),
// the cups, toppings and ready-made drinks the catalogues name ("Prefabs/Cups/Cup1",
// "Prefabs/Toppings/Ice1", "Prefabs/Drinks/Drink1", ...) and the list buttons
// ("Prefabs/UI/ElementCup", "Prefabs/UI/ElementTopping", "Prefabs/UI/ElementStraw"). The cups and
// toppings are the catalogue entries that carry a sound design (content/data/item_designs.h);
// their pictures are drawn by content/art when first shown.
#pragma once

#include "content/data/item_designs.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"

#include <span>
#include <string_view>
#include <vector>

namespace content {

inline constexpr std::string_view kDropTemplate = "Prefabs/Water/Drop";
inline constexpr std::string_view kCupButtonTemplate = "Prefabs/UI/ElementCup";
inline constexpr std::string_view kToppingButtonTemplate = "Prefabs/UI/ElementTopping";
inline constexpr std::string_view kStrawButtonTemplate = "Prefabs/UI/ElementStraw";

// Registers every template above; call once, before the first engine starts.
void registerGameplayTemplates();

// The drop's collider radius at scale 1; the pipes scale drops 2.5 to 3.2 times (3.5 to 4.2 in Drink mode).
inline constexpr float kDropRadius = 0.015f;

// The cups of content/data/CupData.json whose design is sound, as registered.
std::span<const CupDesign> cupDesigns();
const CupDesign* findCupDesign(std::string_view name);
// A small picture of the cup named so (a template name, "Cup1") for the cup list, about 100 pixels
// high; null for a name no design has.
engine::SpritePtr cupThumbnail(std::string_view name);

// The toppings of content/data/ToppingData.json whose design is sound, as registered.
std::span<const ToppingDesign> toppingDesigns();
const ToppingDesign* findToppingDesign(std::string_view name);

// The inside of a cup in its template's own coordinates (world units, origin at the sprite's
// centre): the wall's inner face from the top of the left wall, down and round the bottom, to the
// top of the right wall, its outline moved in by the picture's wall. Its colliders lie outside
// this line.
std::vector<engine::Vec2> cupInside(const CupDesign& design);
// World units: the thinnest wall and the bottom.
inline constexpr float kCupWallThickness = 0.35f;
inline constexpr float kCupBottomThickness = 0.5f;

}  // namespace content
