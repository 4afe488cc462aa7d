// What both local ad networks share: answers delivered on a later frame after a delay of real
// time, dropped once the network that promised them is gone, and the fill rule of a kind of ad.
#pragma once

#include "sdk/ads/ad_settings.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace sdk {

class LocalNetwork {
 public:
  // What a network's ads keep of it: answers through a link stop once the network is gone.
  class Link {
   public:
    // Runs answer on the main thread after `seconds` of real time, never inside the calling frame.
    void later(float seconds, std::function<void()> answer) const;
    bool alive() const { return !life_.expired(); }

   private:
    friend class LocalNetwork;
    explicit Link(std::weak_ptr<int> life) : life_(std::move(life)) {}
    std::weak_ptr<int> life_;
  };

  Link link() const { return Link(life_); }
  void later(float seconds, std::function<void()> answer) const { link().later(seconds, std::move(answer)); }

  // One more request of that kind: whether it fills.
  static bool fills(const AdKindSettings& kind, int& requestCount);
  static int64_t micros(const AdKindSettings& kind);

  // Error codes the local networks answer with.
  static constexpr int kNoFill = 204;
  static constexpr int kDisplayFailed = -23;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace sdk
