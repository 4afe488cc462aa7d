/*
 * Prepares the program before its first scene: deployment settings first, then the scene-unload
 * hook, then the game services.
 */
#include "core/ApplicationStart.h"

#include "core/DeploymentSettings.h"
#include "core/UseProfile.h"
#include "core/baselib/MessageRouter.h"
#include "core/baselib/ServiceFactory.h"
#include "services/GameServices.h"
#include "services/RemoteConfigController.h"

void ApplicationStart::OnStartBeforeSceneLoad() {
  DeploymentSettings::Load(engine::Engine::current().dataFolder() / "deployment.json");
  RegisterSceneEvent();
  RegisterServices();
}

void ApplicationStart::RegisterSceneEvent() {
  ServiceFactory::Instance().RegisterSingleton<MessageRouter>();
  engine::Engine::current().scenes().addSceneUnloaded([](const engine::Scene&) {
    // The router is reset while the factory can still be asked for it; a null result is skipped.
    if (auto router = ServiceFactory::Instance().Resolve<MessageRouter>()) router->Reset();
    ServiceFactory::Instance().Reset();
  });
}

void ApplicationStart::RegisterServices() {
  // Skipped on a first-time install; otherwise done before the services are registered.
  if (!UseProfile::IsFirstTimeInstall()) RemoteConfigController::ReloadFirebaseKeys();
  RegisterService<GameServices>();
}
