// The template's message box ("UI/Popups/ConfirmBox"): a title, a message and a yes button, yes and
// no, or yes and a close button. One copy is loaded and reused for every message: each fill drops
// the listeners of the message before it, and every button closes the box before its own action.
#pragma once

#include "core/BaseBox.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <functional>
#include <string>

class ConfirmBox : public engine::Behaviour<ConfirmBox, BaseBox> {
 public:
  using Action = std::function<void()>;

  // The one loaded copy of the template: the object, not the box.
  static inline engine::Ref<engine::GameObject> instance;

  Action moreActionOff;  // run at every close, right after the box is hidden
  Action actionHide;     // run once, when the close tween has finished, then cleared

  // Set by the template; textYes and textNo may be absent.
  engine::Ref<engine::Button> yesBtn;
  engine::Ref<engine::Text> textYes;
  engine::Ref<engine::Button> noBtn;
  engine::Ref<engine::Text> textNo;
  engine::Ref<engine::Button> closeBtn;  // its action is bound in the template
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> messegerText;

  // Loads the template once, then on every call shows the box (stacked, with its appear tween) and
  // returns it for one of the fills below. Null when the template is missing.
  static ConfirmBox* Setup();

  void AddMessageYes(const std::string& str, const std::string& message, Action actionYes);
  // An empty label gives the default, "Yes" or "No".
  void AddMessageYesNo(const std::string& str, const std::string& message, Action actionYes, Action actionNo,
                       const std::string& stringYes = "", const std::string& stringNo = "");
  void AddMessageYesHasCloseBtn(const std::string& str, const std::string& message, Action actionYes);

  void OnStart() override {}
  // Hides the box, runs moreActionOff, and shrinks the panel away in 0.5 s of real time, after which
  // actionHide runs.
  void DoClose() override;

  void visitRefs(engine::RefVisitor& v) override {
    BaseBox::visitRefs(v);
    v(yesBtn);
    v(textYes);
    v(noBtn);
    v(textNo);
    v(closeBtn);
    v(titleText);
    v(messegerText);
  }

 private:
  // Steps 1 and 2 of every fill: the texts, and the yes button bound to this message only.
  void FillTitleAndYes(const std::string& str, const std::string& message, Action actionYes);
  // Shows or hides the no and close buttons.
  void ShowOtherButtons(bool no, bool close);
  // Replaces every listener the button had with: close the box, then the action.
  void Bind(engine::Button& button, Action action);
};
