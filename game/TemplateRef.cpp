#include "game/TemplateRef.h"

#include "engine/scene/engine.h"

std::string TemplateRef::Name() const {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

engine::GameObject* TemplateRef::Load() const {
  if (path.empty()) return nullptr;
  return engine::Engine::current().resources().loadTemplate(path);
}
