// Where the game goes between scenes: the names every hand-over component agrees on.
//
//   title screen   the last tile set played + "_TitleScreen"; "T1_TitleScreen" before any was played
//   play           "Tutorial" until it is completed, then the last level played, else the world map
//                  (whatever cannot be loaded becomes the world map)
#pragma once

#include <string>

namespace ff
{
inline constexpr const char* kWorldMapScene = "LevelSelector";
inline constexpr const char* kBootScene = "RestoreState";
inline constexpr const char* kFirstTitleScene = "T1_TitleScreen";
inline constexpr const char* kTutorialScene = "Tutorial";

// The title screen of the last tile set played (no check that such a scene exists).
std::string TitleScreenName();
// The same, but "T1_TitleScreen" when the engine cannot load that scene.
std::string LoadableTitleScreenName();
// Where the title's play leads.
std::string PlayTarget();
} // namespace ff
