// Names a scene-object template by its resource path ("Prefabs/Cups/Cup1"), the way the catalogues
// refer to cups, toppings, straws and ready-made drinks. Naming loads nothing: a template is built
// only when asked for, so a path whose recipe is not registered yet costs nothing until then.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

struct TemplateRef {
  std::string path;  // empty: no template

  bool Empty() const { return path.empty(); }
  // The template object's name: the last segment of its path, as the resources name the root.
  std::string Name() const { return path.substr(path.rfind('/') + 1); }
  // The live template, built on first use; null (with the resources' logged error) when no recipe
  // is registered under the path or the path is empty. Needs a running engine.
  engine::GameObject* Load() const;
  // A recipe is registered under the path, so Load would give a template; builds nothing.
  bool Exists() const;

  bool operator==(const TemplateRef&) const = default;
};
