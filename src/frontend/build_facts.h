// Facts of this game's build list (content/build.json) that the game's code relies on.
// The engine knows none of them: it reads the build list and "after_levels_from".
#pragma once

namespace build {

// Build index 0 is the main menu and 1 .. kLastLevel the numbered levels; every other scene
// comes after them (content/build.json's "after_levels_from" is kLastLevel + 1).
inline constexpr int kLastLevel = 60;

// The last level whose pause panel's resume also hides the map offer (AdPanel); in the
// levels after it the offer stays as the player left it.
inline constexpr int kLastMapOfferLevel = 53;

}  // namespace build
