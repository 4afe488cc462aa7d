// The drink game's scene changes all go one way: the shared overlay of GameManager fades to opaque
// in 0.2 s, the next scene loads when the fade completes, and the new scene fades it back to clear.
// Tweens of game time, like the rest of the game's animation.
#pragma once

#include <functional>
#include <string>

// Seconds of each overlay fade.
inline constexpr float kOverlayFadeSeconds = 0.2f;

// Fades GameManager's overlay from where it is to `alpha`; `done` runs when the fade completes.
// Without a manager or an overlay `done` runs at once. In real time it also runs while the game's
// time scale is 0.
void FadeOverlayTo(float alpha, std::function<void()> done = {}, bool realTime = false);
// Fades to opaque, then loads the scene (replacing the active one).
void FadeToScene(const std::string& sceneName);
