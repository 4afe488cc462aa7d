// Every sound effect and the music bed of the game, made from short procedural recipes (fixed
// seeds: the same samples on every run and machine). Each is made when it is first asked for, so
// start-up pays only for the clips the game uses (the music bed alone takes tens of milliseconds).
// Main thread only.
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
  // Knows "waterpour", "drinking", "eating", "icedrop", "toppingdrop", "dropToCup", "soundButton"
  // and "music". The pour loop and the music loop seamlessly.
  ClipLibrary();

  // Null, with a logged error, for a name the library does not have.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;
  // Sorted.
  std::vector<std::string> names() const;

 private:
  struct Recipe {
    std::vector<float> (*synthesise)();
    mutable std::shared_ptr<const AudioClip> made;  // once first asked for
  };
  std::map<std::string, Recipe, std::less<>> clips_;
};

}  // namespace engine
