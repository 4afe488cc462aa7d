// The consent stand-in: answers from the "consent" settings, the form as a modal dialog in the game
// (consentAcceptBtn, consentRefuseBtn, consentCloseBtn), and the user's choice kept in
// "consent-choice.json" in the data folder, as a device would. A file there that holds no choice of
// ours (damaged, of the wrong kind, a link, FIFO or device, too large) reads as no choice kept: it
// is moved aside, logged and noted in the record. A choice that cannot be kept (a full disk, a
// read-only folder) is noted too, and the form closes with an error instead of reporting it kept.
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
  ConsentChoice GetUserChoice() const override;

 private:
  void Answer(ConsentCallback closed, std::optional<ConsentError> error);
  // The user's answer, from a tap or the scripted pick: "accept", "refuse" or "close".
  void Picked(const std::string& pick, ConsentCallback closed);
  void OpenDialog(ConsentCallback closed);
  // The choice kept in the running engine's data folder.
  ConsentChoice KeptChoice() const;
  // Writes the choice; false with *why when it could not be kept.
  bool KeepChoice(ConsentChoice choice, std::string* why);
};

}  // namespace sdk
