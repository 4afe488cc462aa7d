// The consent SDK's stand-in: answers from the "consent" settings, the form as an in-game modal
// dialog, and the user's choice kept in the data folder across runs.
#include "sdk/local_consent.h"
#include "sdk/json_text.h"
#include "sdk/stand_in.h"
#include "sdk/stand_in_look.h"

#include "engine/log/log.h"
#include "engine/scene/engine.h"
#include "engine/storage/atomic_file.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"

namespace sdk {

// The header only declares this type, so callers can do no more than hand it back. It has to stay
// outside the unnamed namespace to be the type declared there.
class ConsentForm {
 public:
  // Shared by all holders of the form, so one loaded form opens at most one dialog.
  bool shown = false;
};

namespace {

constexpr const char* kService = "consent";
constexpr const char* kChoiceFile = "consent-choice.json";
constexpr size_t kChoiceFileMaxBytes = 4096;  // {"choice": "accepted"} and room to spare

// How one request turns out: when and by which route its answer comes, and whether it fails.
struct Step {
  Delivery delivery;
  std::string error;  // non-empty: the step fails with it
};

struct ConsentSettings {
  // Reported only while no choice is kept on the device.
  ConsentStatus status = ConsentStatus::NotRequired;
  Step update;
  Step form;
  std::string choice = "ask";
  bool privacyOptionsRequired = false;
  Step privacyOptions;
};

Step readStep(const SettingsSection& s) { return {.delivery = s.delivery(), .error = s.text("error", "")}; }

ConsentSettings readConsentSettings(const SettingsSection& s) {
  ConsentSettings settings;
  const std::string status = s.choice("status", {"not_required", "required", "unknown", "obtained"}, "not_required");
  settings.status = status == "required"   ? ConsentStatus::Required
                    : status == "unknown"  ? ConsentStatus::Unknown
                    : status == "obtained" ? ConsentStatus::Obtained
                                           : ConsentStatus::NotRequired;
  settings.update = readStep(s.section("update"));
  // This section and "privacy_options" are each read twice: readStep takes delivery and error,
  // then the reader takes the automatic choice or the "required" flag from the same section.
  const SettingsSection form = s.section("form");
  settings.form = readStep(form);
  settings.choice = form.choice("choice", {"ask", "accept", "refuse", "close"}, "ask");
  const SettingsSection privacy = s.section("privacy_options");
  settings.privacyOptionsRequired = privacy.flag("required", false);
  settings.privacyOptions = readStep(privacy);
  return settings;
}

const SettingsReader<ConsentSettings> consentSettings(kService, &readConsentSettings);

std::optional<ConsentError> errorOf(const Step& step) {
  // nullopt stands for success in the callbacks, so the result can be passed on to them unchanged.
  if (step.error.empty()) return std::nullopt;
  return ConsentError{step.error};
}

// As the choice file and the record write it.
const char* choiceName(ConsentChoice choice) {
  // KeptChoice compares the file's text with these same words. Changing one here means changing it
  // there, and files already written would no longer be recognised.
  switch (choice) {
    case ConsentChoice::Accepted: return "accepted";
    case ConsentChoice::Refused: return "refused";
    case ConsentChoice::None: break;
  }
  return "none";
}

nlohmann::json describe(const std::optional<ConsentError>& error) {
  return error ? nlohmann::json{{"error", error->message}} : nlohmann::json::object();
}

// The form on screen: the user's pick goes out once, then the dialog goes.
class ConsentDialog : public engine::Behaviour<ConsentDialog> {
 public:
  // The answer still owed to the caller; empty once a pick has gone out.
  std::function<void(const std::string&)> onPick;

  void awake() override {
    const engine::ui::Dialog dialog = engine::ui::dialog(
        gameObject(),
        {.title = "Your privacy",
         .message = "This game is free because it shows ads. May our partners use data from this device to choose "
                    "ads that suit you? Either way you see ads. The game keeps your answer on this device.",
         .panelHeight = 820,
         .buttons = {{.name = "consentRefuseBtn", .text = "Refuse"},
                     {.name = "consentAcceptBtn", .text = "Accept", .primary = true}},
         .closeButton = "consentCloseBtn"},
        look::kDialog);
    dialog.canvas->sortingOrder = 10000;  // over every popup of the game
    // The indices follow the button list above: 0 is Refuse, 1 is Accept. The handlers read onPick
    // only when tapped, so OpenDialog can set it after adding the component.
    dialog.buttons[0]->onClick.addListener([this] { Pick("refuse"); });
    dialog.buttons[1]->onClick.addListener([this] { Pick("accept"); });
    dialog.closeButton->onClick.addListener([this] { Pick("close"); });
  }

  // The settings' pick, `seconds` of real time after the form shows.
  void PickLater(std::string pick, double seconds) {
    // The coroutine takes its values as parameters, which are copied into its frame. Captures
    // would live in the lambda object, a temporary that is gone by the time the wait ends.
    startRoutine([](ConsentDialog* self, std::string choice, double wait) -> engine::Routine {
      co_await engine::waitRealSeconds(wait);
      self->Pick(choice);
    }(this, std::move(pick), seconds));
  }

  void Pick(const std::string& pick) {
    if (!onPick) return;  // already answered
    // Emptied before anything else happens, so a second tap, or the settings' pick arriving after
    // a tap, returns above. The function is moved to a local because the component that held it is
    // being destroyed.
    auto answer = std::exchange(onPick, nullptr);
    engine::destroy(gameObject());
    answer(pick);
  }
};

}  // namespace

Consent& Consent::defaultInstance() { return Installed<Consent>::orStandIn(&LocalConsent::instance); }

void Consent::install(Consent* replacement) { Installed<Consent>::replacement = replacement; }

LocalConsent& LocalConsent::instance() {
  static LocalConsent standIn;
  return standIn;
}

// Only schedules an answer and stores nothing, so GetConsentStatus does not depend on this call
// having finished.
void LocalConsent::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback done) {
  ServiceLog::call(kService, "request_consent_info_update",
                   {{"tagForUnderAgeOfConsent", parameters.tagForUnderAgeOfConsent}});
  const Step& step = consentSettings().update;
  auto error = errorOf(step);
  deliver(step.delivery, kService, "consent_info_updated", describe(error), [done = std::move(done), error] {
    if (done) done(error);
  });
}

ConsentStatus LocalConsent::GetConsentStatus() const {
  // A kept choice overrides the settings, and a refusal counts as much as an acceptance: with
  // status "required" and a file saying "refused", the answer is Obtained.
  const ConsentStatus status = KeptChoice() != ConsentChoice::None ? ConsentStatus::Obtained : consentSettings().status;
  ServiceLog::call(kService, "get_consent_status", {{"answer", ToString(status)}});
  return status;
}

void LocalConsent::LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> done) {
  ServiceLog::call(kService, "load_form");
  const Step& step = consentSettings().form;
  auto error = errorOf(step);
  // The callback gets either a form or an error, never both. The form is created once here, so an
  // answer delivered twice carries the same object and its one shown flag.
  auto form = error ? nullptr : std::make_shared<ConsentForm>();
  deliver(step.delivery, kService, "form_loaded", describe(error), [done = std::move(done), form, error] {
    if (done) done(form, error);
  });
}

void LocalConsent::ShowForm(std::shared_ptr<ConsentForm> form, ConsentCallback closed) {
  ServiceLog::call(kService, "show_form");
  // A null form, as a failed load gives, is answered with the same error as a used one.
  if (!form || form->shown) {
    Answer(std::move(closed), ConsentError{"This form has already been shown; load another"});
    return;
  }
  // Set before the dialog opens, so showing the same form again while it is on screen is refused
  // too.
  form->shown = true;
  OpenDialog(std::move(closed));
}

PrivacyOptionsRequirementStatus LocalConsent::GetPrivacyOptionsRequirementStatus() const {
  const auto status = consentSettings().privacyOptionsRequired ? PrivacyOptionsRequirementStatus::Required
                                                               : PrivacyOptionsRequirementStatus::NotRequired;
  ServiceLog::call(kService, "get_privacy_options_requirement_status",
                   {{"required", consentSettings().privacyOptionsRequired}});
  return status;
}

void LocalConsent::ShowPrivacyOptionsForm(ConsentCallback closed) {
  ServiceLog::call(kService, "show_privacy_options_form");
  // A configured error replaces the dialog: nothing is shown and the kept choice stays as it was.
  if (auto error = errorOf(consentSettings().privacyOptions)) {
    Answer(std::move(closed), error);
    return;
  }
  OpenDialog(std::move(closed));
}

ConsentChoice LocalConsent::GetUserChoice() const {
  const ConsentChoice choice = KeptChoice();
  ServiceLog::call(kService, "get_user_choice", {{"answer", choiceName(choice)}});
  return choice;
}

void LocalConsent::Answer(ConsentCallback closed, std::optional<ConsentError> error) {
  Delivery now = consentSettings().form.delivery;
  // With a form delay of 2 and an automatic "accept", PickLater has already waited the 2 seconds;
  // keeping the delay would make it 4. The delivery mode still applies.
  now.delaySeconds = 0;  // the user's tap is the delay
  deliver(now, kService, "form_closed", describe(error), [closed = std::move(closed), error] {
    if (closed) closed(error);
  });
}

void LocalConsent::Picked(const std::string& pick, ConsentCallback closed) {
  ServiceLog::call(kService, "user_picked", {{"choice", pick}});
  std::optional<ConsentError> error;
  std::string why;
  // Closing writes nothing, so an earlier choice stands. The other picks are written before the
  // answer is sent, so the callback can already read the new choice back.
  if (pick == "close")
    error = ConsentError{"The user closed the form without a choice"};
  else if (!KeepChoice(pick == "accept" ? ConsentChoice::Accepted : ConsentChoice::Refused, &why))
    error = ConsentError{"The choice could not be kept (" + why + ")"};
  Answer(std::move(closed), error);
}

void LocalConsent::OpenDialog(ConsentCallback closed) {
  engine::GameObject& root = engine::GameObject::create("ConsentForm");
  // Keeps the dialog through a scene change, which could otherwise remove it before the user has
  // answered.
  engine::dontDestroyOnLoad(root);
  auto& dialog = root.addComponent<ConsentDialog>();
  dialog.onPick = [this, closed = std::move(closed)](const std::string& pick) { Picked(pick, closed); };
  const ConsentSettings& settings = consentSettings();
  // "ask" leaves the pick to the user. With any other value the buttons still work during the
  // wait, and whichever pick comes first counts.
  if (settings.choice != "ask") dialog.PickLater(settings.choice, settings.form.delivery.delaySeconds);
}

ConsentChoice LocalConsent::KeptChoice() const {
  // The data folder belongs to the engine, so without one there is nowhere to look.
  if (!engine::Engine::exists()) return ConsentChoice::None;
  // Read at each question, as the device's own store would answer: a few small reads a run.
  const auto file = engine::Engine::current().dataFolder() / kChoiceFile;
  std::string why;
  engine::ReadFailure failure{};
  const auto text = engine::readDataFile(file, kChoiceFileMaxBytes, &why, &failure);
  // No file is the normal state before the first choice, so it is neither logged nor moved. Any
  // other read failure goes on to the damaged-file steps below.
  if (!text && failure == engine::ReadFailure::Missing) return ConsentChoice::None;
  if (text) {
    const auto json = parseJsonText(*text, &why);
    // The object test comes first because at() throws on other types. {"choice": 1} still yields a
    // pointer, but equals neither word and ends up as damaged.
    const auto* choice = json && json->is_object() && json->contains("choice") ? &json->at("choice") : nullptr;
    if (choice && *choice == "accepted") return ConsentChoice::Accepted;
    if (choice && *choice == "refused") return ConsentChoice::Refused;
    // Only for text that parsed; otherwise the reason parseJsonText gave would be lost.
    if (json) why = "it holds no \"choice\" of \"accepted\" or \"refused\"";
  }
  // Like every damaged store: kept for a look, out of the way, and read as no choice made.
  std::string keptAs, moveError;
  // Once moved, the file is missing at the next read, so the damage is reported once. If the move
  // fails, each later read reports it again.
  const bool moved = engine::moveAside(file, &keptAs, &moveError);
  engine::log::error("The consent choice {} is unusable ({}); {}; no choice is kept", file.string(), why,
                     moved ? "kept as " + keptAs : "could not be moved aside: " + moveError);
  ServiceLog::note(kService, "choice_unreadable", {{"file", file.string()}, {"why", why}, {"kept_as", keptAs}});
  return ConsentChoice::None;
}

bool LocalConsent::KeepChoice(ConsentChoice choice, std::string* why) {
  const auto file = engine::Engine::current().dataFolder() / kChoiceFile;
  // Writes {"choice":"accepted"} or the same with "refused", the form KeptChoice reads back. `why`
  // must not be null, since the failure branch prints it.
  if (!engine::writeFileAtomically(file, nlohmann::json{{"choice", choiceName(choice)}}.dump(), why)) {
    engine::log::error("The consent choice could not be kept: {}", *why);
    ServiceLog::note(kService, "choice_not_kept", {{"choice", choiceName(choice)}, {"why", *why}});
    return false;
  }
  return true;
}

}  // namespace sdk
