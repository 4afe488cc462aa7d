/*
 * Turns property names into integer ids through one process-wide table and keeps a material's
 * values in a short list searched by id. Setters go through slot, which adds a missing entry,
 * while getters go through find, which leaves the material as it was.
 */
#include "engine/render/material.h"

#include <cassert>
#include <unordered_map>

namespace engine {
namespace {

// Looks up by string_view without making a string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct PropertyNames {
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  std::vector<std::string> names;
};

PropertyNames& propertyNames() {
  static PropertyNames table;
  return table;
}

}  // namespace

int Material::propertyToId(std::string_view name) {
  PropertyNames& table = propertyNames();
  if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
  // The id is the name's index in names, so both containers must grow together: with two names
  // stored, the third gets id 2.
  const int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Material::propertyName(int id) {
  // The returned reference lasts until propertyToId adds another name, because growing the vector
  // may move the strings.
  const PropertyNames& table = propertyNames();
  assert(id >= 0 && static_cast<size_t>(id) < table.names.size() && "an id from propertyToId");
  return table.names[static_cast<size_t>(id)];
}

const Material::Property* Material::find(int id) const {
  for (const Property& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

Material::Property& Material::slot(int id) {
  for (Property& p : properties_)
    if (p.id == id) return p;
  return properties_.emplace_back(Property{id, false, {}});
}

void Material::setColor(int id, Color color) {
  Property& p = slot(id);
  p.isColor = true;
  p.value = color;
}

void Material::setFloat(int id, float value) {
  Property& p = slot(id);
  p.isColor = false;
  p.value = {value, 0, 0, 0};
}

Color Material::getColor(int id, Color fallback) const {
  const Property* p = find(id);
  return p && p->isColor ? p->value : fallback;
}

float Material::getFloat(int id, float fallback) const {
  const Property* p = find(id);
  return p && !p->isColor ? p->value.r : fallback;
}

}  // namespace engine
