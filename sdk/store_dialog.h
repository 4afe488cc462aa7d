// The local store's purchase confirmation: a modal "TEST STORE" dialog over everything that names
// the product and its price, with "storeBuyBtn" and "storeCancelBtn". The pick goes out once, then
// the dialog goes. Main thread only.
#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace sdk {

class StoreDialog : public engine::Behaviour<StoreDialog> {
 public:
  // Opens the dialog for one purchase on a kept-alive object of the running engine; `picked` gets
  // true for Buy, false for Cancel.
  static StoreDialog& Open(const std::string& productId, const std::string& price, std::function<void(bool)> picked);
  // Whether a dialog of the running engine waits for a pick.
  static bool IsOpen();

  void Pick(bool buy);

 private:
  void Build(const std::string& productId, const std::string& price);

  std::function<void(bool)> picked_;
};

}  // namespace sdk
