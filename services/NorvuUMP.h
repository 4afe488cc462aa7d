// The user-consent flow that runs before any ad starts. No consent SDK is wired into this build
// yet: the flow answers "no consent" on a later frame, the way a real flow answers later too.
#pragma once

#include <functional>

class NorvuUMP {
 public:
  NorvuUMP() = delete;

  // onConsentValidated (may be empty) is called once, on the main thread, with the answer.
  static void ShowConsentForm(std::function<void(bool)> onConsentValidated);
};
