#include "sdk/ads/local_network.h"

#include "engine/scene/engine.h"

#include <cmath>

namespace sdk {

void LocalNetwork::Link::later(float seconds, std::function<void()> answer) const {
  auto guarded = [life = life_, answer = std::move(answer)] {
    if (!life.expired()) answer();
  };
  // A real-time timer: answers come while an ad holds game time still, and at the earliest next frame.
  engine::Engine::current().timers().after(seconds, std::move(guarded), engine::TimeKind::Real);
}

bool LocalNetwork::fills(const AdKindSettings& kind, int& requestCount) {
  ++requestCount;
  return kind.fillEvery > 0 && requestCount % kind.fillEvery == 0;
}

int64_t LocalNetwork::micros(const AdKindSettings& kind) { return std::llround(kind.revenue * 1e6); }

}  // namespace sdk
