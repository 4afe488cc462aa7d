// The process-wide ad SDKs: the local networks, unless a test installed others.
#include "sdk/ads/local_mediation_sdk.h"
#include "sdk/ads/local_mobile_ads_sdk.h"

namespace sdk {
namespace {

// Holds one SDK slot: a replacement wins, otherwise the local network is built on the first get()
// and kept. The replacement is not owned, so whoever installs it must keep it alive until
// install(nullptr) brings the local one back.
template <class Interface, class Local>
struct Installed {
  Interface* replacement = nullptr;
  std::unique_ptr<Local> local;
  Interface& get() {
    if (replacement) return *replacement;
    if (!local) local = std::make_unique<Local>();
    return *local;
  }
};

Installed<MediationSdk, LocalMediationSdk>& mediation() {
  static Installed<MediationSdk, LocalMediationSdk> installed;
  return installed;
}

Installed<MobileAdsSdk, LocalMobileAdsSdk>& mobileAds() {
  static Installed<MobileAdsSdk, LocalMobileAdsSdk> installed;
  return installed;
}

}  // namespace

MediationSdk& MediationSdk::defaultInstance() { return mediation().get(); }
// Affects later defaultInstance() calls only; a reference taken earlier still points to the
// previous SDK.
void MediationSdk::install(MediationSdk* replacement) { mediation().replacement = replacement; }
MobileAdsSdk& MobileAdsSdk::defaultInstance() { return mobileAds().get(); }
void MobileAdsSdk::install(MobileAdsSdk* replacement) { mobileAds().replacement = replacement; }

}  // namespace sdk
