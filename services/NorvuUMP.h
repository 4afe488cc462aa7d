// The user-consent flow that runs before any ad starts: a consent-information update, then the
// consent form when the consent SDK says one is required. The answer says whether the flow ended
// without an error, not what the user chose; HasConsentForAds is the flag the ad SDKs get.
// Every consent-SDK callback is brought to the main thread before the flow goes on.
#pragma once

#include "sdk/consent.h"

#include <functional>
#include <memory>
#include <optional>

class NorvuUMP {
 public:
  NorvuUMP() = default;

  static constexpr const char* ON_OFF_CMP = "on_off_cmp_config";
  static constexpr const char* IS_CHOOSE_CMP = "is_choose_cmp";

  // The int at "is_choose_cmp" is 1: a form was closed without error on this device.
  static bool IsChooseCMP();
  // Stores 1 or 0 and saves the store at once.
  static void SetIsChooseCMP(bool value);

  // onConsentValidated (may be empty) is called once with the answer: at once when a choice is
  // recorded or the network is down, otherwise on a later frame, on the main thread. A second call
  // during a flow takes over the callback: the flow under way answers the newer caller. A recorded
  // choice that the consent SDK no longer keeps is cleared first, so the player is asked again.
  static void ShowConsentForm(std::function<void(bool)> onConsentValidated);
  static void RequestConsentInfo();
  static void OnConsentInfoUpdated(std::optional<sdk::ConsentError> consentError);
  static void OnConsentFormLoaded(std::shared_ptr<sdk::ConsentForm> form, std::optional<sdk::ConsentError> error);
  static void OnConsentFormClosed(std::optional<sdk::ConsentError> error);

  // The consent SDK's privacy-options requirement status is required.
  static bool RequirePrivacyOptionsForm();
  // actionError (may be empty) runs when the form reports an error as it closes.
  static void ShowPrivacyOptionsForm(std::function<void()> actionError);
  static void OnPrivacyOptionsFormClosed(std::optional<sdk::ConsentError> error,
                                         const std::function<void()>& actionError);

  // The ad SDKs' consent flag: the flow's answer as the profile keeps it (true when the flow ended
  // without an error: no form needed, an offline start, a form closed with a choice), except that
  // a refusal kept on this device gives false. A form closed without a choice ends with an error.
  static bool HasConsentForAds();

 private:
  static inline std::function<void(bool)> _onConsentValidated;
};
