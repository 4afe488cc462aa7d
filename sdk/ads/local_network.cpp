/*
 * Answers wait on a real-time timer, settle the network's own state, then go to the game, with the
 * network's life checked before each step.
 */
#include "sdk/ads/local_network.h"

#include "engine/scene/engine.h"

#include <cmath>

namespace sdk {

void LocalNetwork::Link::call(std::string operation, nlohmann::json arguments) const {
  ServiceLog::call(service_, std::move(operation), std::move(arguments));
}

void LocalNetwork::Link::answer(const Delivery& how, std::string operation, nlohmann::json arguments,
                                std::function<void()> settle, std::function<void()> event) const {
  auto step = [life = life_, service = service_, how, operation = std::move(operation),
               arguments = std::move(arguments), settle = std::move(settle), event = std::move(event)] {
    if (life.expired()) return;
    if (settle) settle();
    // The wait is already over, so only the mode is passed on.
    deliver({.delaySeconds = 0, .mode = how.mode}, service, operation, arguments, [life, event] {
      if (!life.expired() && event) event();
    });
  };
  // A real-time timer: answers come while an ad holds game time still, and never in this frame.
  engine::Engine::current().timers().after(static_cast<float>(how.delaySeconds), std::move(step),
                                           engine::TimeKind::Real);
}

// With fillEvery 3, requests 3, 6 and 9 fill; zero or less never fills.
bool LocalNetwork::fills(const AdKindSettings& kind, int& requestCount) {
  ++requestCount;
  return kind.fillEvery > 0 && requestCount % kind.fillEvery == 0;
}

// Rounds to the nearest micro: 0.0125 becomes 12500.
int64_t LocalNetwork::micros(const AdKindSettings& kind) { return std::llround(kind.revenue * 1e6); }

}  // namespace sdk
