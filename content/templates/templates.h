// The gameplay scene's templates, registered by resource path: the drop ("Prefabs/Water/Drop"),
// the cups, toppings and ready-made drinks the catalogues name ("Prefabs/Cups/Cup1",
// "Prefabs/Toppings/Ice1", "Prefabs/Drinks/Drink1", ...) and the list buttons
// ("Prefabs/UI/ElementCup", "Prefabs/UI/ElementTopping", "Prefabs/UI/ElementStraw"). Every picture
// is drawn by the sprite library.
#pragma once

#include "engine/math/math.h"
#include "engine/render/sprite_library.h"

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

// A cup: a sprite-library shape at a size, with its fill line (a fraction of the sprite's height
// from its bottom) placed on the level sensor's line.
struct CupDesign {
  std::string_view name;  // the template's name, "Cup1"
  engine::CupShape shape;
  int width, height;      // sprite pixels, 100 to a world unit
  float fillLine;         // fraction of the height
};
std::span<const CupDesign> cupDesigns();
// A small picture of the cup named so (a template name, "Cup1") for the cup list, about 100 pixels
// high; null for a name no design has.
engine::SpritePtr cupThumbnail(std::string_view name);

// The inside of a cup in its template's own coordinates (world units, origin at the sprite's
// centre): the wall's inner face from the top of the left wall, down and round the bottom, to the
// top of the right wall. Its colliders lie outside this line.
std::vector<engine::Vec2> cupInside(const CupDesign& design);
// World units: the thinnest wall and the bottom.
inline constexpr float kCupWallThickness = 0.35f;
inline constexpr float kCupBottomThickness = 0.5f;

}  // namespace content
