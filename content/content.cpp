/*
 * Registers the content's recipes and opens a scene by name on request; startScene refuses a name
 * the scene manager does not know, "GamePlay" included, so registerContent has to run first.
 */
#include "content/content.h"

#include "content/ads/ad_templates.h"
#include "content/art/profile_pictures.h"
#include "content/art/sounds.h"
#include "content/developer/template_game_scenes.h"
#include "content/developer/template_scene.h"
#include "content/effects/effects.h"
#include "content/gameplay/start_game_play.h"
#include "content/popups/popups.h"
#include "content/scenes/scenes.h"
#include "engine/scene/engine.h"

#include <cstdio>

namespace content {

void registerContent() {
  art::defineSounds();
  art::registerProfilePictures();
  registerScenes();
  registerAdTemplates();
  registerPopupTemplates();
  registerTemplateScene();
  registerTemplateGameScenes();
  registerEffectTemplates();
}

bool startScene(engine::Engine& engine, const std::string& scene, const std::optional<std::string>& drink,
                const std::optional<std::string>& mode) {
  if (!engine::SceneManager::hasScene(scene)) {
    std::fprintf(stderr, "vondrake: no scene named \"%s\"\n", scene.c_str());
    return false;
  }
  // `drink` and `mode` matter to this scene alone and are ignored for the others. With no mode
  // given, "play" is looked up; a name that playModeFromName cannot match also ends as
  // PlayMode::Play.
  if (scene == "GamePlay") {
    // The command line has checked the mode's name already.
    startGamePlay(engine, drink.value_or(""), playModeFromName(mode.value_or("play")).value_or(PlayMode::Play));
  } else {
    engine.scenes().loadScene(scene);
  }
  return true;
}

}  // namespace content
