// ALSA, under SDL's sound on Linux, prints its own errors to stderr: eight lines when a machine has
// no sound card. The audio module says it once in its own words instead.
#pragma once

namespace engine::detail {

// Stops ALSA's library messages for the rest of the process; nothing where ALSA is not built in.
void quietAlsaMessages();

}  // namespace engine::detail
