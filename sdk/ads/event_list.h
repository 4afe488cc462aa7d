// The handler lists an SDK's events keep: a game registers handlers with add(), the SDK calls
// them all in registration order with fire(). Handlers added while firing wait for the next fire.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class EventList {
 public:
  using Handler = std::function<void(Args...)>;

  void add(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }

  void fire(Args... args) const {
    // A copy: a handler may add another or clear the list.
    const std::vector<Handler> now = handlers_;
    for (const Handler& handler : now) handler(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace sdk
