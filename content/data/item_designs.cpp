/*
 * Turns the catalogue's JSON text into lists of cup and topping designs. Both public readers run
 * through readDesigns, which walks the list, takes the template's name from each entry and hands
 * the entry to a lambda that checks the members of its kind. The lambda answers with an empty
 * string when the design is good, or with the words that finish the error message. One bad entry
 * therefore costs only itself, and the rest keep their order.
 */
#include "content/data/item_designs.h"

#include "game/CatalogueJson.h"
#include "game/Color32.h"

#include <fmt/format.h>

#include <optional>

namespace content {
namespace {

using nlohmann::json;

// Sizes a sprite may have, pixels: from a speck to twice the screen's width.
constexpr int kMinPixels = 8;
constexpr int kMaxPixels = 2048;

// The template's name from the entry's "prefab" path, or nothing when it has none.
std::optional<std::string> templateName(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto prefab = catalogue_json::OptionalText(entry, "prefab");
  // A path ending in a slash has no last part to use as a name.
  if (!prefab || prefab->empty() || prefab->back() == '/') return std::nullopt;
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a bare "Cup1" is taken whole.
  return prefab->substr(prefab->rfind('/') + 1);
}

// The entry must be an object; readDesigns makes sure of it by skipping those templateName
// refuses. Both limits are allowed, while 48.0 and "48" are refused because they are not JSON
// integers.
std::optional<int> pixels(const json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
  // Read as 64 bits so that a huge number fails the range check: 4294967344 cut to 32 bits would
  // pass as 48.
  const auto value = it->get<int64_t>();
  if (value < kMinPixels || value > kMaxPixels) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<std::string> text(const json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Reads each entry of the list with `read`, which says what is wrong with it, or nothing.
template <class Design, class Read>
std::vector<Design> readDesigns(std::string_view catalogueText, std::string_view asset, const char* listKey,
                                std::string_view kind, Read read) {
  std::vector<Design> designs;
  const auto list = catalogue_json::ReadList(catalogueText, asset, listKey);
  // A list that could not be read gives no designs.
  if (!list) return designs;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    const auto name = templateName(entry);
    if (!name) continue;  // the catalogue itself reports an entry without a template
    Design design{};
    design.name = *name;
    const std::string why = read(entry, design);
    if (why.empty()) {
      designs.push_back(std::move(design));
    } else {
      // `why` completes the sentence, as in: entry 2 ("Cup1") needs a "shape", one of ...; the cup
      // is left out.
      engine::log::error("{}: entry {} (\"{}\") {}; the {} is left out", asset, i, *name, why, kind);
    }
  }
  return designs;
}

}  // namespace

std::vector<CupDesign> readCupDesigns(std::string_view catalogueText) {
  return readDesigns<CupDesign>(catalogueText, "CupData", "cups", "cup", [](const json& entry, CupDesign& cup) {
    const auto shapeName = text(entry, "shape");
    const auto shape = shapeName ? art::cupShapeFromName(*shapeName) : std::nullopt;
    if (!shape) {
      // Built from kCupShapes, so the message follows the list of shapes by itself.
      std::string known;
      for (art::CupShape s : art::kCupShapes)
        known += fmt::format("{}\"{}\"", known.empty() ? "" : ", ", art::cupShapeName(s));
      return fmt::format("needs a \"shape\", one of {}", known);
    }
    const auto width = pixels(entry, "width"), height = pixels(entry, "height");
    if (!width || !height)
      return fmt::format("needs a \"width\" and a \"height\": whole pixels from {} to {}", kMinPixels, kMaxPixels);
    const auto fill = entry.find("fillLine");
    // Both ends are excluded: a line at 0 or at 1 is refused. The type is tested first, because
    // get<double>() throws on a string.
    if (fill == entry.end() || !fill->is_number() || !(fill->get<double>() > 0 && fill->get<double>() < 1))
      return std::string("needs a \"fillLine\" between 0 and 1 (a fraction of its height)");
    cup.shape = *shape;
    cup.width = *width;
    cup.height = *height;
    cup.fillLine = fill->get<float>();
    return std::string();
  });
}

std::vector<ToppingDesign> readToppingDesigns(std::string_view catalogueText) {
  return readDesigns<ToppingDesign>(
      catalogueText, "ToppingData", "toppings", "topping", [](const json& entry, ToppingDesign& topping) {
        const auto lookName = text(entry, "look");
        const auto look = lookName ? art::toppingLookFromName(*lookName) : std::nullopt;
        // These names are written out by hand and must follow toppingLookName when a look is
        // added.
        if (!look) return std::string("needs a \"look\": \"Round\", \"Star\", \"Heart\", \"Ice\" or \"Block\"");
        const auto size = pixels(entry, "size");
        if (!size) return fmt::format("needs a \"size\": whole pixels from {} to {}", kMinPixels, kMaxPixels);
        const auto colourText = text(entry, "color");
        const auto colour = colourText ? Color32::FromHex(*colourText) : std::nullopt;
        if (!colour) return std::string("needs a \"color\": \"#RRGGBB\" or \"#RRGGBBAA\"");
        topping.look = *look;
        topping.size = *size;
        topping.color = colour->ToColor();
        return std::string();
      });
}

}  // namespace content
