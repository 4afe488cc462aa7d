// A material: named colour and float properties that change how a renderer draws (a tint, the
// liquid's drop colour, the liquid's opacity). Shared through std::shared_ptr: a material lives as
// long as some renderer or game object holds it. Main thread only.
#pragma once

#include "engine/math/math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The property names the renderers understand.
inline constexpr std::string_view kColorProperty = "_Color";           // multiplies a sprite's colour
inline constexpr std::string_view kDropColorProperty = "_Drop_Color";  // a liquid drop's colour (its alpha unused)
inline constexpr std::string_view kOpacityProperty = "_Opacity";  // on the liquid surface: the liquid's opacity 0..1

class Material {
 public:
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}

  // The same id for the same name for the whole process; ids are small and dense.
  static int propertyToId(std::string_view name);
  static const std::string& propertyName(int id);

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Setting a property of the other kind replaces it.
  void setColor(int id, Color color);
  void setColor(std::string_view name, Color color) { setColor(propertyToId(name), color); }
  void setFloat(int id, float value);
  void setFloat(std::string_view name, float value) { setFloat(propertyToId(name), value); }

  // A property the material does not have (or has as the other kind) reads as `fallback`.
  Color getColor(int id, Color fallback = Color::clear()) const;
  Color getColor(std::string_view name, Color fallback = Color::clear()) const {
    return getColor(propertyToId(name), fallback);
  }
  float getFloat(int id, float fallback = 0) const;
  float getFloat(std::string_view name, float fallback = 0) const { return getFloat(propertyToId(name), fallback); }

  bool hasProperty(int id) const { return find(id) != nullptr; }
  bool hasProperty(std::string_view name) const { return hasProperty(propertyToId(name)); }

 private:
  struct Property {
    int id;
    bool isColor;
    Color value;  // a float property keeps its value in r
  };
  const Property* find(int id) const;
  Property& slot(int id);

  std::string name_;
  std::vector<Property> properties_;  // few per material, so a linear search beats a map
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
