// The consent stand-in: answers from the "consent" settings, the form as a modal dialog in the game
// (consentAcceptBtn, consentRefuseBtn, consentCloseBtn), and the user's choice kept in
// "consent-choice.json" in the data folder, as a device would.
//
// Settings section "consent" (every field optional):
//   "status":  "not_required" (default), "required", "unknown" or "obtained": the answer of an
//              update while no choice is kept; once the user has chosen it reads "obtained"
//   "update":  {"delay", "delivery", "error"}: the information update; a non-empty "error" fails it
//   "form":    {"delay", "delivery", "error", "choice"}: loading the form ("error" fails the load) and
//              what the user picks: "ask" (default: wait for a tap), "accept", "refuse" or "close"
//              (closed with an error), picked "delay" seconds after the form shows
//   "privacy_options": {"required": false, "delay", "delivery", "error"}
#pragma once

#include "sdk/consent.h"

#include <filesystem>
#include <string>

namespace sdk {

class LocalConsent final : public Consent {
 public:
  // The stand-in behind Consent::defaultInstance().
  static LocalConsent& instance();

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback done) override;
  ConsentStatus GetConsentStatus() const override;
  void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> done) override;
  void ShowForm(std::shared_ptr<ConsentForm> form, ConsentCallback closed) override;
  PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override;
  void ShowPrivacyOptionsForm(ConsentCallback closed) override;
  bool HasConsentForAds() const override;

 private:
  void Answer(ConsentCallback closed, std::optional<ConsentError> error);
  // The user's answer, from a tap or the scripted pick: "accept", "refuse" or "close".
  void Picked(const std::string& pick, ConsentCallback closed);
  void OpenDialog(ConsentCallback closed);
  // "accepted", "refused", or empty when the user has not chosen on this device.
  std::string KeptChoice() const;
  void KeepChoice(const std::string& choice);

  mutable std::filesystem::path keptFrom_;
  mutable std::string kept_;
};

}  // namespace sdk
