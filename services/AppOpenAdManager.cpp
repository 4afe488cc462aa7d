#include "services/AppOpenAdManager.h"

#include "engine/tasks/main_thread.h"

AppOpenAdManager& AppOpenAdManager::Instance() {
  static AppOpenAdManager manager;
  return manager;
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> action) {
  // No ad to show: the step is over at once, reported on a later frame as an SDK would.
  if (action) engine::MainThread::post(std::move(action));
}
