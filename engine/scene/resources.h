// Resources by path, the way the game asks for them ("UI/Popups/ConfirmBox", "Data/ElementDataHandle"):
// templates (live objects built once on first load), data assets and text files from content/.
#pragma once

#include "engine/scene/ref.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Engine;
class GameObject;

class Resources {
 public:
  using TemplateRecipe = std::function<void(GameObject& root)>;

  // Registration is process-wide; what it builds belongs to the running engine.
  static void registerTemplate(std::string path, TemplateRecipe recipe);
  template <class T>
  static void registerData(std::string path, std::function<std::shared_ptr<T>()> build) {
    registerDataErased(std::move(path), typeid(T),
                       [build = std::move(build)] { return std::shared_ptr<void>(build()); });
  }
  // Where text assets live; defaults to the source tree's content/ folder.
  static void setContentFolder(std::filesystem::path folder);
  static const std::filesystem::path& contentFolder();

  // The template object (inactive holder, so it runs no callbacks), or null with a logged error.
  GameObject* loadTemplate(std::string_view path);
  // A recipe is registered under the path; builds nothing (a template's pictures can be costly).
  static bool hasTemplate(std::string_view path);
  template <class T>
  std::shared_ptr<T> loadData(std::string_view path) {
    return std::static_pointer_cast<T>(loadDataErased(path, typeid(T)));
  }
  // content/<path>, trying the path as it is, then with ".json" and ".txt". Needs no engine, so
  // recipes can read their data while they are registered.
  static std::optional<std::string> loadText(std::string_view path);

 private:
  friend class Engine;
  explicit Resources(Engine& engine) : engine_(engine) {}
  static void registerDataErased(std::string path, std::type_index type, std::function<std::shared_ptr<void>()> build);
  std::shared_ptr<void> loadDataErased(std::string_view path, std::type_index type);

  Engine& engine_;
  Ref<GameObject> holder_;
  std::unordered_map<std::string, Ref<GameObject>> templates_;
  std::unordered_map<std::string, std::shared_ptr<void>> data_;
};

}  // namespace engine
