/*
 * Runs the consent flow as a chain of static steps: information update, form load, form display,
 * close. Each SDK answer passes through a wrapper that moves it to the main thread and lets it act
 * once. The steps share one stored callback, which the step that ends the flow calls with true or
 * false. A preference remembers a finished form, so later starts can answer without the SDK's
 * form.
 */
#include "services/NorvuUMP.h"

#include "core/UseProfile.h"
#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "sdk/reachability.h"
#include "sdk/stand_in.h"

#include <type_traits>
#include <utility>

namespace {

sdk::Consent& ConsentSdk() { return sdk::Consent::defaultInstance(); }

// An SDK callback taken to the main thread and acted on once: an SDK that answers twice does not
// run a step of the flow twice.
template <class... Args>
std::function<void(Args...)> OnceOnMainThread(std::type_identity_t<std::function<void(Args...)>> step) {
  // Shared because std::function can be copied: all copies of one callback must see the same flag.
  auto fired = std::make_shared<bool>(false);
  return [fired, step = std::move(step)](Args... args) {
    sdk::onMainThread([fired, step, args...] {
      // The flag is tested inside the main-thread task, so a plain bool needs no lock.
      if (std::exchange(*fired, true)) return;
      step(args...);
    });
  };
}

}  // namespace

bool NorvuUMP::IsChooseCMP() { return engine::Engine::current().prefs().getInt(IS_CHOOSE_CMP, 0) == 1; }

void NorvuUMP::SetIsChooseCMP(bool value) {
  auto& prefs = engine::Engine::current().prefs();
  prefs.setInt(IS_CHOOSE_CMP, value ? 1 : 0);
  prefs.save();
}

void NorvuUMP::ShowConsentForm(std::function<void(bool)> onConsentValidated) {
  // Stored before any request, because the later steps are static functions that find the caller
  // only here.
  _onConsentValidated = onConsentValidated;
  if (IsChooseCMP() && ConsentSdk().GetUserChoice() == sdk::ConsentChoice::None) {
    // The device lost what the player chose (a damaged or deleted choice file): the record here
    // would stand for a choice nobody keeps, so the player is asked again.
    engine::log::error("DravelUMP > the consent SDK keeps no choice any more; asking again");
    SetIsChooseCMP(false);
  }
  if (IsChooseCMP() || !sdk::Reachability::defaultInstance().isReachable()) {
    // An offline start records nothing: the next online start asks again.
    if (onConsentValidated) onConsentValidated(true);
    return;
  }
  RequestConsentInfo();
}

void NorvuUMP::RequestConsentInfo() {
  ConsentSdk().RequestConsentInfoUpdate({.tagForUnderAgeOfConsent = false},
                                        OnceOnMainThread<std::optional<sdk::ConsentError>>(&OnConsentInfoUpdated));
}

void NorvuUMP::OnConsentInfoUpdated(std::optional<sdk::ConsentError> consentError) {
  if (consentError) {
    engine::log::error("DravelUMP > OnConsentInfoUpdated === Error: {}", consentError->message);
    if (_onConsentValidated) _onConsentValidated(false);
    return;
  }
  const sdk::ConsentStatus status = ConsentSdk().GetConsentStatus();
  // Any status other than Required needs no form and ends the flow with true.
  if (status == sdk::ConsentStatus::Required) {
    ConsentSdk().LoadForm(
        OnceOnMainThread<std::shared_ptr<sdk::ConsentForm>, std::optional<sdk::ConsentError>>(&OnConsentFormLoaded));
    return;
  }
  engine::log::info("DravelUMP > OnConsentInfoUpdated === ConsentStatus: {}", sdk::ToString(status));
  if (_onConsentValidated) _onConsentValidated(true);
}

void NorvuUMP::OnConsentFormLoaded(std::shared_ptr<sdk::ConsentForm> form, std::optional<sdk::ConsentError> error) {
  if (!error) {
    ConsentSdk().ShowForm(std::move(form), OnceOnMainThread<std::optional<sdk::ConsentError>>(&OnConsentFormClosed));
    return;
  }
  engine::log::error("DravelUMP > OnConsentInfoUpdated === ConsentForm load error: {}", error->message);
  if (_onConsentValidated) _onConsentValidated(false);
}

// Only a close without error records the choice. After an error the record stays unset, so the
// next online ShowConsentForm asks again.
void NorvuUMP::OnConsentFormClosed(std::optional<sdk::ConsentError> error) {
  if (!error) {
    if (_onConsentValidated) _onConsentValidated(true);
    SetIsChooseCMP(true);
    return;
  }
  engine::log::error("DravelUMP > OnConsentInfoUpdated === ConsentForm load error: {}", error->message);
  if (_onConsentValidated) _onConsentValidated(false);
}

bool NorvuUMP::RequirePrivacyOptionsForm() {
  return ConsentSdk().GetPrivacyOptionsRequirementStatus() == sdk::PrivacyOptionsRequirementStatus::Required;
}

// The action travels inside the closure, not in _onConsentValidated, so opening this form leaves a
// consent flow under way undisturbed.
void NorvuUMP::ShowPrivacyOptionsForm(std::function<void()> actionError) {
  ConsentSdk().ShowPrivacyOptionsForm(OnceOnMainThread<std::optional<sdk::ConsentError>>(
      [actionError = std::move(actionError)](std::optional<sdk::ConsentError> error) {
        OnPrivacyOptionsFormClosed(error, actionError);
      }));
}

void NorvuUMP::OnPrivacyOptionsFormClosed(std::optional<sdk::ConsentError> error,
                                          const std::function<void()>& actionError) {
  if (!error) return;
  engine::log::error("DravelUMP > ShowPrivacyOptionsForm === Error: {}", error->message);
  if (actionError) actionError();
}

// Only an explicit refusal blocks: with the profile flag true, a choice of None gives true and
// Refused gives false. A false profile flag gives false whatever the choice.
bool NorvuUMP::HasConsentForAds() {
  return UseProfile::IsTrackedPremission() && ConsentSdk().GetUserChoice() != sdk::ConsentChoice::Refused;
}
