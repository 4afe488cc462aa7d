/*
 * Resolves a template path through the engine's resources, answering an empty path without asking
 * them.
 */
#include "game/TemplateRef.h"

#include "engine/scene/engine.h"

engine::GameObject* TemplateRef::Load() const {
  if (path.empty()) return nullptr;
  return engine::Engine::current().resources().loadTemplate(path);
}

bool TemplateRef::Exists() const { return !path.empty() && engine::Resources::hasTemplate(path); }
