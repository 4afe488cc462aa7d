// The game's sounds, made in code when first played: the pour loop "waterpour", the gulp
// "drinking", the crunch "eating", the ice clink "icedrop", the plop "toppingdrop", the drip
// "dropToCup", the button click "soundButton", the reward chime "reward" and the music bed
// "music". Fixed seeds give the same samples on every run and machine; the pour and the music loop
// seamlessly.
#pragma once

namespace content::art {

// Gives the engine's clip library the recipe of each sound above; call before the first clip is asked for.
void defineSounds();

}  // namespace content::art
