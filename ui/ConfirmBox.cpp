/*
 * Shows one reusable message box whose texts, buttons and actions are replaced for each message.
 * Setup finds or creates the single copy and shows it, and the caller then fills it with one of
 * the AddMessage methods. Each fill goes through FillTitleAndYes and then decides which other
 * buttons are visible, since the previous message may have left them in any state. A click on a
 * bound button closes the box and then runs its action, while DoClose shrinks the panel and ends
 * with actionHide.
 */
#include "ui/ConfirmBox.h"

#include "core/PathPrefabs.h"
#include "engine/scene/tweening.h"

namespace {

constexpr float kCloseSeconds = 0.5f;

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject().setActive(shown);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text, const char* fallback) {
  if (engine::Text* t = label.get()) t->text = text.empty() ? fallback : text;
}

}  // namespace

ConfirmBox* ConfirmBox::Setup() {
  // Empty on the first call and again once the copy has been destroyed; either way a new one is
  // made.
  engine::GameObject* object = instance.get();
  if (!object) {
    engine::GameObject* prefab = engine::Engine::current().resources().loadTemplate(PathPrefabs::CONFIRM_POPUP);
    if (!prefab) return nullptr;
    // Checked before the copy is made, so that instance is not set to an object without the box,
    // which is used below without a null check.
    if (!prefab->getComponent<ConfirmBox>()) {
      engine::log::error("The template \"{}\" holds no ConfirmBox; the box cannot open", PathPrefabs::CONFIRM_POPUP);
      return nullptr;
    }
    object = &engine::instantiate(*prefab);
    instance = object;
  }
  ConfirmBox* box = object->getComponent<ConfirmBox>();
  box->Show();
  return box;
}

void ConfirmBox::AddMessageYes(const std::string& str, const std::string& message, Action actionYes) {
  FillTitleAndYes(str, message, std::move(actionYes));
  ShowOtherButtons(false, false);
}

void ConfirmBox::AddMessageYesNo(const std::string& str, const std::string& message, Action actionYes, Action actionNo,
                                 const std::string& stringYes, const std::string& stringNo) {
  FillTitleAndYes(str, message, std::move(actionYes));
  SetLabel(textYes, stringYes, "Yes");
  if (engine::Button* no = noBtn.get()) {
    no->gameObject().setActive(true);
    Bind(*no, std::move(actionNo));
  }
  SetLabel(textNo, stringNo, "No");
  SetShown(closeBtn, false);
}

void ConfirmBox::AddMessageYesHasCloseBtn(const std::string& str, const std::string& message, Action actionYes) {
  FillTitleAndYes(str, message, std::move(actionYes));
  ShowOtherButtons(false, true);
}

void ConfirmBox::FillTitleAndYes(const std::string& str, const std::string& message, Action actionYes) {
  if (engine::Text* title = titleText.get()) title->text = str;
  if (engine::Text* text = messegerText.get()) text->text = message;
  if (engine::Button* yes = yesBtn.get()) {
    yes->gameObject().setActive(true);
    Bind(*yes, std::move(actionYes));
  }
}

void ConfirmBox::ShowOtherButtons(bool no, bool close) {
  SetShown(noBtn, no);
  SetShown(closeBtn, close);
}

void ConfirmBox::Bind(engine::Button& button, Action action) {
  button.onClick.removeAllListeners();
  // The listener holds a Ref because the box may be gone by the time of the click; the action runs
  // even then. An empty action leaves a button that only closes.
  button.onClick.addListener([box = engine::Ref<ConfirmBox>(this), action = std::move(action)] {
    if (ConfirmBox* self = box.get()) self->Close();
    if (action) action();
  });
}

void ConfirmBox::DoClose() {
  BaseBox::DoClose();
  if (moreActionOff) moreActionOff();
  engine::RectTransform* panel = mainPanel.get();
  if (!panel) return;
  // The shrinking starts from full size whatever scale the panel had when the close began.
  panel->gameObject().transform().setLocalScale({1, 1, 1});
  engine::tweenScale(panel->gameObject(), 0, kCloseSeconds)
      .setEase(engine::Ease::InBack)
      .setRealTime(true)
      .onComplete([box = engine::Ref<ConfirmBox>(this)] {
        ConfirmBox* self = box.get();
        if (!self || !self->actionHide) return;
        // Copied first, because the action may replace actionHide or destroy the box, and either
        // would destroy the function while it runs.
        const Action hide = self->actionHide;
        hide();
        // Run, then cleared: an action the hide itself stores goes with it.
        if ((self = box.get())) self->actionHide = nullptr;
      });
}
