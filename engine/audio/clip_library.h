// Sound clips made in code and cached by name. A recipe is defined once per process (the game's are
// in content/art) with the clip's length; each library hands out a clip on the first request for its
// name, whose samples the recipe makes when they are first played (see AudioClip), so the same
// recipe gives the same samples to every library.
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
  // Makes exactly `frames` mono samples at AudioClip::kSampleRate, in [-1, 1].
  using Recipe = AudioClip::Maker;

  // Says how the clip called `name` is made and how long it is (seconds > 0, at least one frame);
  // replaces an earlier recipe of that name for the clips handed out after.
  static void define(std::string name, double seconds, Recipe recipe);
  // Every defined name, sorted.
  static std::vector<std::string> names();

  // The clip, the same one on every request; null, with a logged error, for a name that no recipe
  // makes.
  std::shared_ptr<const AudioClip> clip(std::string_view name) const;

 private:
  mutable std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
