#include "services/NorvuUMP.h"

#include "engine/tasks/main_thread.h"

void NorvuUMP::ShowConsentForm(std::function<void(bool)> onConsentValidated) {
  if (!onConsentValidated) return;
  engine::MainThread::post([callback = std::move(onConsentValidated)] { callback(false); });
}
