/*
 * Turns the menu's JSON text into checked drink entries and gives each a painted thumbnail.
 * FromJson passes each list entry to CheckElement, which fills an ElementData and returns either a
 * reason for refusing it or an empty text. The ids accepted so far travel along in a set, so the
 * first sound entry with an id wins. Thumbnails are made in one batch after the loop and matched
 * by index, so the accepted list must keep its order until then.
 */
#include "game/ElementDataHandle.h"

#include "game/CatalogueJson.h"
#include "game/DrinkThumbnail.h"
#include "game/ItemCatalogues.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>

namespace {

// The menu shows a thumbnail at its texture's size: three of these fill a row of a choice page.
constexpr int kThumbnailPixels = 240;

constexpr std::string_view kAsset = "ElementDataHandle";

// Why an entry is left out, or empty when it is sound. `known` holds the ids accepted so far.
std::string CheckElement(const nlohmann::json& entry, const CupData* cups, const DrinkData* drinks,
                         const std::set<std::string>& known, ElementData& element) {
  if (!entry.is_object()) return "is not an object";
  auto id = catalogue_json::OptionalText(entry, "ElementId");
  if (!id || id->empty()) return "needs \"ElementId\", the drink's number as a text";
  // Stored before the checks below, so that FromJson can name the entry in its log line even when
  // the id itself is refused.
  element.ElementId = *id;
  // from_chars would accept a leading minus, so "-3" has to be caught here.
  const bool digitsOnly = std::all_of(id->begin(), id->end(), [](char c) { return c >= '0' && c <= '9'; });
  int number = 0;
  // A number too large for int still consumes its digits: "99999999999" passes the next check with
  // result_out_of_range and is then refused by the range check, which gives the more fitting
  // message.
  const auto [end, ec] = std::from_chars(id->data(), id->data() + id->size(), number);
  if (!digitsOnly || ec == std::errc::invalid_argument || end != id->data() + id->size())
    return "has an ElementId that is not a whole number";
  // Without a drink catalogue the upper limit is lifted, which leaves int's own maximum, the
  // 2147483647 of the message.
  const size_t drinkCount = drinks ? drinks->drinks.size() : std::numeric_limits<size_t>::max();
  if (ec == std::errc::result_out_of_range || number < 1 || static_cast<size_t>(number) > drinkCount)
    return fmt::format("has an ElementId outside 1..{}, the numbers of the ready-made drinks",
                       drinks ? std::to_string(drinkCount) : std::string("2147483647"));
  if (known.count(*id)) return "repeats the ElementId of an earlier entry";

  auto cupId = catalogue_json::OptionalText(entry, "cupId");
  if (!cupId || cupId->empty()) return "needs \"cupId\", the template name of its start cup";
  // Compared by template name, the same key GameManager::GetCup later uses to find the start cup.
  if (cups &&
      std::none_of(cups->cups.begin(), cups->cups.end(), [&](const Cup& cup) { return cup.prefab.Name() == *cupId; }))
    return fmt::format("names the start cup \"{}\", which is not in the cup catalogue", *cupId);
  element.cupId = *cupId;

  // Each pair ties a JSON key to the field it fills, so both colours get the same check and
  // message.
  for (auto [key, colour] : {std::pair{"color1", &element.color1}, std::pair{"color2", &element.color2}}) {
    auto text = catalogue_json::OptionalText(entry, key);
    auto parsed = text ? Color32::FromHex(*text) : std::nullopt;
    if (!parsed) return fmt::format("needs \"{}\" as \"#RRGGBB\" or \"#RRGGBBAA\"", key);
    *colour = *parsed;
  }

  auto isAds = catalogue_json::OptionalBool(entry, "isAds");
  if (!isAds) return "has an \"isAds\" that is not true or false";
  element.isAds = *isAds;

  auto cup = catalogue_json::OptionalText(entry, "cup");
  auto straw = catalogue_json::OptionalText(entry, "straw");
  if (!cup || !straw) return "has a \"cup\" or \"straw\" that is not a resource path text";
  element.cup.path = *cup;
  element.straw.path = *straw;

  // Without the key the list pointer stays null, while an empty list gives a pointer to an empty
  // vector.
  if (auto it = entry.find("topping"); it != entry.end()) {
    if (!it->is_array()) return "has a \"topping\" that is not a list";
    auto choices = std::make_shared<std::vector<ToppingChoice>>();
    for (const auto& choice : *it) {
      auto path = choice.is_object() ? catalogue_json::OptionalText(choice, "topping") : std::nullopt;
      auto count = choice.is_object() ? choice.find("number") : choice.end();
      // The order matters: a choice that is not an object has no path, so count is not
      // dereferenced. The cast to 32 bits and back finds numbers that do not fit: 3000000000 would
      // turn into -1294967296 and is refused.
      if (!path || count == choice.end() || !count->is_number_integer() ||
          count->get<int64_t>() != static_cast<int32_t>(count->get<int64_t>()))
        return "has a \"topping\" choice without a template path text and a whole \"number\"";
      ToppingChoice parsed;
      parsed.topping.prefab.path = *path;
      parsed.number = static_cast<int32_t>(count->get<int64_t>());
      choices->push_back(std::move(parsed));
    }
    element.topping = std::move(choices);
  }
  return {};
}

}  // namespace

// The leading :: picks the free function; without it the method would call itself without end.
int ElementDataHandle::ExtractNumberFromFileName(std::string_view fileName) {
  return ::ExtractNumberFromFileName(fileName);
}

std::shared_ptr<ElementDataHandle> ElementDataHandle::FromJson(std::string_view text, const CupData* cups,
                                                               const DrinkData* drinks) {
  auto handle = std::make_shared<ElementDataHandle>();
  auto list = catalogue_json::ReadList(text, kAsset, "elements");
  if (!list) return handle;
  std::set<std::string> known;
  for (size_t i = 0; i < list->size(); ++i) {
    ElementData element;
    const std::string why = CheckElement((*list)[i], cups, drinks, known, element);
    if (!why.empty()) {
      // The index counts from 0 in the file's list, refused entries included.
      const std::string name = element.ElementId.empty() ? "" : fmt::format(" (ElementId \"{}\")", element.ElementId);
      engine::log::error("{}: entry {}{} {}; the drink is left out of the menu", kAsset, i, name, why);
      continue;
    }
    // Recorded after acceptance, so a refused entry does not block a later sound one with the same
    // id.
    known.insert(element.ElementId);
    handle->elements.push_back(std::move(element));
  }
  std::vector<DrinkThumbnailOrder> orders;
  for (const ElementData& element : handle->elements)
    orders.push_back({element.color1, element.color2, "thumb_" + element.ElementId});
  std::vector<engine::SpritePtr> thumbnails = MakeDrinkThumbnails(orders, kThumbnailPixels);
  for (size_t i = 0; i < thumbnails.size(); ++i) handle->elements[i].demo = std::move(thumbnails[i]);
  return handle;
}
