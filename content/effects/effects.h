// The template's fly effects: the effect template under "Effects/MoneyEffect" and the hub's
// controller with the screen canvas its effects appear on.
#pragma once

#include <string_view>

class MoneyEffectController;

namespace engine {
class GameObject;
}

namespace content {

inline constexpr std::string_view kMoneyEffectTemplate = "Effects/MoneyEffect";

// Call once, before the first engine starts.
void registerEffectTemplates();
// The controller on a child of the hub's object, above the popups and below the fade overlay.
MoneyEffectController& buildMoneyEffects(engine::GameObject& hub);

}  // namespace content
