// Sound clips made in code and cached by name. A recipe is defined once per process (the game's are
// in content/art); each library makes a clip from its recipe on the first request for its name, so
// the same recipe gives the same samples to every library.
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
  // Mono samples at AudioClip::kSampleRate, in [-1, 1]; at least one.
  using Recipe = std::function<std::vector<float>()>;

  // Says how the clip called `name` is made; replaces an earlier recipe of that name for the clips
  // made after.
  static void define(std::string name, Recipe recipe);
  // Every defined name, sorted.
  static std::vector<std::string> names();

  // The clip, made now if this is its first request; null, with a logged error, for a name that no
  // recipe makes.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;

 private:
  mutable std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
