// The consent SDK: asks, where the law needs it, whether the user lets ads use their data. The game
// updates the consent information, reads the status, and when it is required loads and shows the
// form; a privacy-options form lets the user change the answer later.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// The numbers are the SDK's own; the game tests for 2.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };
const char* ToString(ConsentStatus status);  // "UNKNOWN", "NOT_REQUIRED", "REQUIRED", "OBTAINED"
// What the user picked in a consent form, as the SDK keeps it on the device.
enum class ConsentChoice { None, Accepted, Refused };

struct ConsentError {
  std::string message;
};
using ConsentCallback = std::function<void(std::optional<ConsentError>)>;

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

class ConsentForm;  // a loaded form, shown once

// Every callback runs on a later frame, as the settings say (on the main thread unless "worker").
class Consent {
 public:
  virtual ~Consent() = default;
  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback done) = 0;
  virtual ConsentStatus GetConsentStatus() const = 0;
  virtual void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> done) = 0;
  // `closed` runs once when the user closes the form.
  virtual void ShowForm(std::shared_ptr<ConsentForm> form, ConsentCallback closed) = 0;
  virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;
  virtual void ShowPrivacyOptionsForm(ConsentCallback closed) = 0;
  // The choice kept on this device: None until the user accepted or refused in a form (a form
  // closed without a choice keeps nothing), and None again when what was kept is lost.
  virtual ConsentChoice GetUserChoice() const = 0;

  // The process-wide instance: the local stand-in unless a test installed another.
  static Consent& defaultInstance();
  // Tests: replaces the instance until called again with null. The caller keeps ownership.
  static void install(Consent* replacement);
};

}  // namespace sdk
