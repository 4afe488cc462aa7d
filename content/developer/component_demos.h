// The template's sound and layout components at work on the developer page "Template", each row
// built into a slot the page gives it (a UI object with its rect, under the page's canvas).
#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The height of either row's slot, reference pixels; they take the page's width.
inline constexpr float kComponentDemoHeight = 96;

// The pooled badge that spawnPooledBtn spawns. Register once with the other templates.
void registerComponentDemoTemplates();

// Side by side: "playMusic" (PlayMusic: the music bed starts with the page),
// "playSoundOnClickBtn" (PlaySoundOnClick on a button) and "playSoundOnClickToggle" (on a toggle:
// the plop when switched on and again when switched off).
void buildSoundDemos(engine::GameObject& slot);

// Side by side: "showDisableMeBtn", which shows "disableMe" (PlayOnAwake: a clink on each showing;
// DisableMe: off again 1.5 s later), and "spawnPooledBtn", which spawns a badge from the pool into
// "pooledArea" (PlayOnAwake as well; DisableMe with isPool: back in the pool 1.5 s later) and says
// how many badges wait in the pool.
void buildDisableMeDemos(engine::GameObject& slot);

}  // namespace content
