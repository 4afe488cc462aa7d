// The scenes before the game: "Loading" (the first, with the kept-alive hub and game manager
// built by the scene registry) and "Home" with its choice popup and settings popup, and the
// templates the menu copies ("Prefabs/UI/Page", "Prefabs/UI/ElementObject", "Prefabs/UI/TextNoAds").
#pragma once

#include <string_view>

namespace content {

inline constexpr std::string_view kPageTemplate = "Prefabs/UI/Page";
inline constexpr std::string_view kElementTemplate = "Prefabs/UI/ElementObject";
inline constexpr std::string_view kTextNoAdsTemplate = "Prefabs/UI/TextNoAds";

void registerMenuTemplates();
// The loading screen of the first scene (its progress bar, text and loader).
void buildLoadingScreen();
void buildHomeScene();

}  // namespace content
