// Creation and the scene-change reset of the locator.
#include "core/baselib/ServiceFactory.h"

#include <utility>
#include <vector>

// Resolving looks in singletons first, then in transients. A singleton's creator runs on the first
// resolve, and later resolves are answered from singletonInstances under the same key. Reset and
// HandleNewSceneLoaded both go through these instances and use MultiSceneOf to pick the ones they
// keep or start.
ServiceFactory& ServiceFactory::Instance() {
  static ServiceFactory instance;
  return instance;
}

IMultiSceneSingleton* ServiceFactory::MultiSceneOf(const Created& created) {
  // A void pointer cannot be cast by run-time type, so MakeCreated stored this one beforehand.
  if (created.object) return created.multiScene;
  return dynamic_cast<IMultiSceneSingleton*>(created.component.get());
}

std::optional<ServiceFactory::Created> ServiceFactory::ResolveErased(std::type_index type, bool onlyExisting) {
  if (const auto singleton = singletons.find(type); singleton != singletons.end()) {
    if (const auto made = singletonInstances.find(type); made != singletonInstances.end()) return made->second;
    // Entries kept by Reset have an empty create, and calling it would throw.
    if (onlyExisting || !singleton->second.create) return std::nullopt;
    Created created = singleton->second.create();
    // Stored before the call below, so a resolve of this type from there finds it.
    singletonInstances.insert_or_assign(type, created);
    if (IMultiSceneSingleton* multi = MultiSceneOf(created)) {
      // Asked for once at creation and dropped unstarted, as the locator has always done.
      engine::Routine discarded = multi->HandleNewSceneLoaded();
    }
    return created;
  }
  if (const auto transient = transients.find(type); transient != transients.end()) return transient->second.create();
  return std::nullopt;
}

void ServiceFactory::Reset() {
  std::vector<std::pair<std::type_index, Created>> kept;
  for (const auto& [type, created] : singletonInstances) {
    if (MultiSceneOf(created)) kept.emplace_back(type, created);
  }
  singletons.clear();
  transients.clear();
  singletonInstances.clear();
  for (auto& [type, created] : kept) {
    const engine::Component* component = created.component.get();
    const std::type_index runtime = created.runtimeType ? *created.runtimeType : std::type_index(typeid(*component));
    singletons.insert_or_assign(type, Registration{runtime, {}});
    singletonInstances.insert_or_assign(type, std::move(created));
  }
}

void ServiceFactory::HandleNewSceneLoaded() {
  // Collected first, so a starting routine that resolves services cannot disturb the map walk.
  std::vector<engine::Ref<engine::Component>> scenePart;
  for (const auto& [type, created] : singletonInstances) {
    if (created.component && MultiSceneOf(created)) scenePart.push_back(created.component);
  }
  for (const auto& component : scenePart) {
    if (auto* live = component.get())
      live->startRoutine(dynamic_cast<IMultiSceneSingleton*>(live)->HandleNewSceneLoaded());
  }
}
