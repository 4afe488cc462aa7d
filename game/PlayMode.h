// The three ways to make a drink: free pouring into a chosen cup, the same beside a ready-made
// drink in the chosen colours, or drinking from a full screen.
#pragma once

enum class PlayMode : int { Play = 0, Buffet = 1, Drink = 2 };
