// Every sound effect and the music bed of the game, made from short procedural recipes when the
// library is built (a few milliseconds, fixed seeds: the same samples on every run and machine).
#pragma once

#include "engine/audio/audio_clip.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ClipLibrary {
 public:
  // Synthesises "waterpour", "drinking", "eating", "icedrop", "toppingdrop", "dropToCup",
  // "soundButton" and "music". The pour loop and the music loop seamlessly.
  ClipLibrary();

  // Null, with a logged error, for a name the library does not have.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;
  // Sorted.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
