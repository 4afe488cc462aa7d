// What both local ad networks share: the call record, answers on a later frame (delayed, late,
// twice, withheld or on a worker as the settings say) that are dropped once the network is gone,
// and the fill rule of a kind of ad.
#pragma once

#include "sdk/ads/ad_settings.h"
#include "sdk/stand_in.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sdk {

class LocalNetwork {
 public:
  // What a network's ads keep of it: answers through a link stop once the network is gone.
  class Link {
   public:
    void call(std::string operation, nlohmann::json arguments = nlohmann::json::object()) const;
    // After how.delaySeconds of real time, `settle` (the network's own bookkeeping) runs on the
    // main thread, then `event` (the game's callbacks) is delivered as `how` says.
    void answer(const Delivery& how, std::string operation, nlohmann::json arguments, std::function<void()> settle,
                std::function<void()> event) const;
    // An event on the next frame.
    void later(std::string operation, nlohmann::json arguments, std::function<void()> event) const {
      answer({.delaySeconds = 0}, std::move(operation), std::move(arguments), nullptr, std::move(event));
    }
    bool alive() const { return !life_.expired(); }

   private:
    friend class LocalNetwork;
    Link(std::weak_ptr<int> life, std::string service) : life_(std::move(life)), service_(std::move(service)) {}
    std::weak_ptr<int> life_;
    std::string service_;
  };

  explicit LocalNetwork(std::string service) : service_(std::move(service)) {}

  Link link() const { return Link(life_, service_); }

  // One more request of that kind: whether it fills.
  static bool fills(const AdKindSettings& kind, int& requestCount);
  static int64_t micros(const AdKindSettings& kind);

  // Error codes the local networks answer with.
  static constexpr int kNoFill = 204;
  static constexpr int kDisplayFailed = -23;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::string service_;
};

}  // namespace sdk
