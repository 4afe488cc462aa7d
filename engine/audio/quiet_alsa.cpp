#include "engine/audio/internal/quiet_alsa.h"

#ifdef VONDRAKE_HAS_ALSA
#include <alsa/asoundlib.h>
#endif

namespace engine::detail {

#ifdef VONDRAKE_HAS_ALSA
namespace {

// A printf-style handler that drops everything: why a device did not open reaches SDL_GetError.
void dropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAlsaMessages() { snd_lib_error_set_handler(&dropMessage); }
#else
void quietAlsaMessages() {}
#endif

}  // namespace engine::detail
