/*
 * Builds templates and data assets from recipes registered by path. Registering only stores a
 * function in a process-wide table; a load runs it when this instance's cache holds nothing usable
 * for the path, and an unknown path gives null and a logged error. The caches belong to one
 * Resources instance, while the recipes outlive it. Text assets use neither table nor cache and
 * are read from disk on each call.
 */
#include "engine/scene/resources.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"

#include <fstream>
#include <sstream>

#ifndef VONDRAKE_CONTENT_DIR
#define VONDRAKE_CONTENT_DIR "content"
#endif

namespace engine {
namespace {

struct DataRecipe {
  std::type_index type;
  std::function<std::shared_ptr<void>()> build;
};

// A function-local static is built on first use, so registration can run during static
// initialisation without depending on the order of source files.
std::unordered_map<std::string, Resources::TemplateRecipe>& templateRecipes() {
  static std::unordered_map<std::string, Resources::TemplateRecipe> table;
  return table;
}
std::unordered_map<std::string, DataRecipe>& dataRecipes() {
  static std::unordered_map<std::string, DataRecipe> table;
  return table;
}
std::filesystem::path& contentFolderPath() {
  static std::filesystem::path folder = VONDRAKE_CONTENT_DIR;
  return folder;
}

}  // namespace

void Resources::registerTemplate(std::string path, TemplateRecipe recipe) {
  templateRecipes()[std::move(path)] = std::move(recipe);
}

void Resources::registerDataErased(std::string path, std::type_index type,
                                   std::function<std::shared_ptr<void>()> build) {
  // DataRecipe has no default constructor because std::type_index has none, so operator[] would
  // not compile here. A second registration of a path replaces the first.
  dataRecipes().insert_or_assign(std::move(path), DataRecipe{type, std::move(build)});
}

void Resources::setContentFolder(std::filesystem::path folder) { contentFolderPath() = std::move(folder); }

const std::filesystem::path& Resources::contentFolder() { return contentFolderPath(); }

bool Resources::hasTemplate(std::string_view path) { return templateRecipes().count(std::string(path)) != 0; }

GameObject* Resources::loadTemplate(std::string_view path) {
  const std::string key(path);
  // A cached handle reads empty once its template was destroyed; the code then falls through and
  // builds it again.
  if (auto it = templates_.find(key); it != templates_.end() && it->second) return it->second.get();
  auto recipe = templateRecipes().find(key);
  if (recipe == templateRecipes().end()) {
    log::error("No resource at \"{}\"; nothing was loaded", path);
    return nullptr;
  }
  Scene& templates = *engine_.scenes_->templates_;
  if (!holder_) {
    // Templates sit under an inactive holder, so they are live objects that run no callbacks.
    GameObject& holder = engine_.createObject("Templates");
    engine_.moveToScene(holder, templates);
    holder.setActive(false);
    holder_ = Ref<GameObject>(&holder);
  }
  // The object is named after the last path segment: "UI/Popups/ConfirmBox" gives "ConfirmBox",
  // and a path without a slash is used whole.
  const size_t slash = key.rfind('/');
  GameObject& root = engine_.createObject(slash == std::string::npos ? key : key.substr(slash + 1), holder_.get());
  recipe->second(root);
  templates_[key] = Ref<GameObject>(&root);
  return &root;
}

std::shared_ptr<void> Resources::loadDataErased(std::string_view path, std::type_index type) {
  const std::string key(path);
  auto recipe = dataRecipes().find(key);
  if (recipe == dataRecipes().end()) {
    log::error("No data asset at \"{}\"; nothing was loaded", path);
    return nullptr;
  }
  // loadData casts the erased pointer statically, so the requested type must match the registered
  // one exactly; a base class is refused too.
  if (recipe->second.type != type) {
    log::error("The data asset at \"{}\" is of another type; nothing was loaded", path);
    return nullptr;
  }
  // The reference survives a rehash, so build() may itself load other data. A null result is not
  // kept as a success: the next load builds again.
  auto& cached = data_[key];
  if (!cached) cached = recipe->second.build();
  return cached;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  for (const char* extension : {"", ".json", ".txt"}) {
    const std::filesystem::path file = contentFolder() / (std::string(path) + extension);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that exists but did not open, and ends the search without trying the next
    // extension. An empty file yields an empty string.
    if (!in.good() && !in.eof()) {
      log::error("Could not read the text asset \"{}\" ({})", path, file.string());
      return std::nullopt;
    }
    return text.str();
  }
  log::error("No text asset at \"{}\" under {}", path, contentFolder().string());
  return std::nullopt;
}

}  // namespace engine
