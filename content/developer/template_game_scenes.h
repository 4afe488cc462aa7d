// The template's own scenes, which the drink game never opens; the developer page "Template" has a
// button for each, and each can be started with --scene:
// - "TemplateLoading": StartLoading loads "GamePlay" behind its bar and lets it in after the first
//   app-open ad or its short timer;
// - "TemplateHome": HomeScene with playPVEBtn (the hub's fade into "GamePlay") and playPVPBtn;
// - "TemplateGame": GameScene, GamePlayController (its Init runs the day reset) and PlayerContain
//   on a panel kept clear of the top safe-area inset, its buttons bound to GameScene's handlers.
#pragma once

namespace content {

inline constexpr const char* kTemplateLoadingScene = "TemplateLoading";
inline constexpr const char* kTemplateHomeScene = "TemplateHome";
inline constexpr const char* kTemplateGameScene = "TemplateGame";

void registerTemplateGameScenes();

}  // namespace content
