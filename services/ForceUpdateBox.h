// The update box ("UI/ForceUpdateBox"): tells the player to update, with a button to the store
// page. Forced, it cannot be closed; optional, its "No, thanks" button closes it.
#pragma once

#include "core/BaseBox.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class ForceUpdateBox : public engine::Behaviour<ForceUpdateBox, BaseBox> {
 public:
  static constexpr const char* FORCE_UPDATE_BOX = "UI/ForceUpdateBox";
  static inline engine::Ref<ForceUpdateBox> instance;

  engine::Ref<engine::Button> forceUpdateBtn;
  engine::Ref<engine::Button> noThanksBtn;
  engine::Ref<engine::Text> forceUpdateTxt;

  // The one box, made and wired on first use; null when the template is missing.
  static ForceUpdateBox* Setup();
  void Init();
  // Optional (isNothanks) or forced; a forced box locks the back action.
  void Show(bool isNothanks);
  // Opens the store page; the box stays open.
  void ForceUpdate();
  void NoThanks();

  void visitRefs(engine::RefVisitor& v) override {
    BaseBox::visitRefs(v);
    v(forceUpdateBtn);
    v(noThanksBtn);
    v(forceUpdateTxt);
  }

  using BaseBox::Show;
};
