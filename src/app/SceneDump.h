// What headless play prints and waits for outside the board itself.
//
// Every dump starts with the scene line; a level's board dump (BoardDump.h) follows it, and on the
// world map the selection and one line per active node in child order:
//
//     scene: LevelSelector
//     selected: Level02
//     node Tutorial: completed
//     node Level02: unlocked
//     node Level03: locked
//
// A node's state is the one it shows: a default-unlocked node reads "unlocked" while the progress
// store still holds Locked for it.
#pragma once

#include "persistence/SaveStateManager.h"

#include <string>

namespace ff
{
class Engine;
class LevelGrid;

std::string SceneLine(const std::string& a_Scene);
// "locked", "just-unlocked", "unlocked", "just-completed" or "completed".
const char* LevelStateName(LevelState a_State);
std::string DumpMap(const LevelGrid& a_Map);
// The world map of the current scene, or nullptr.
LevelGrid* FindMap(Engine& a_Engine);

// Something of the game around the board is still on its way: the splash, a scene transition or the
// scene load it asked for, or a map node counting down to its unlocking look.
bool ShellBusy(Engine& a_Engine);
} // namespace ff
