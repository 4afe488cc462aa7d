// The ads' popup template: the ad break shown for a second before an in-game interstitial
// ("UI/PopupDelayInter", its root carrying AdBreak).
#pragma once

namespace content {

// Call once, before the first engine starts.
void registerAdTemplates();

}  // namespace content
