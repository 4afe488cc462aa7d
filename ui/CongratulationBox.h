// A plain congratulation popup ("UI/Popups/RewardCongratulationBox") with no behaviour of its own:
// it opens with the base Show and closes like any box.
#pragma once

#include "core/BaseBox.h"

#include <functional>

class CongratulationBox : public engine::Behaviour<CongratulationBox, BaseBox> {
 public:
  static inline engine::Ref<CongratulationBox> instance;

  // The popup, made from its template on first use; null when the template is missing. The
  // arguments are not used, and the popup is not shown.
  static CongratulationBox* Setup(bool isSaveBox = false, std::function<void()> actionOpenBoxSave = nullptr);
  void Init() {}
  void InitState() {}
};
