// Builds the standard level scene from a level description: the camera object "GameCamera", the
// interface root "GameUIRootJr", the backdrop "LevelBackdrop" (sky and water in the level's tile set),
// and the grid object "GridLogic" carrying GridLogic and the level's goal components, with one child
// per piece in reading order of the piece's first cell.
//
// Pieces come from the templates under Pieces/ (Ground, Fruit, Goal, Spike, Box, Portal, GoalSlot,
// Snake). A piece whose shape or name is its own (a two-cell box "Box1", the portal "Portal(") gets a
// template of its own, registered in memory under Level/<name>, so that the undo history can rebuild
// it by name like any other piece.
#pragma once

#include "app/LevelFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ff
{
class Engine;
class Scene;

// Reads and parses a level file; on failure the message is "FILE:LINE:COLUMN: what is wrong".
std::optional<LevelDescription> ReadLevelFile(const std::filesystem::path& a_File, std::string& a_Error);

struct LevelExtras;

// Builds the level into the (current, empty) scene, with the extras of its companion file
// (LevelExtras.h). Problems with templates and extras are appended to a_Errors. A standalone level (a
// file played on its own) leads nowhere when it is completed: it shows that it is done
// (StandaloneLevel) until the player plays it again or quits.
bool BuildLevelScene(const LevelDescription& a_Level, std::vector<std::string>& a_Errors,
                     const LevelExtras& a_Extras, bool a_Standalone = false);
bool BuildLevelScene(const LevelDescription& a_Level, std::vector<std::string>& a_Errors);

// Makes every data/levels/*.level a loadable scene named after the file (without extension), and
// a_ExtraFile (when given) too, which is played standalone. Finishing a shipped level fades back to
// the world map. A level file that cannot be read is no loadable scene: asking for it keeps the
// running scene, and the engine log says why (once per version of the file).
void AddLevelSceneSources(Engine& a_Engine, const std::filesystem::path& a_DataDir,
                          const std::filesystem::path& a_ExtraFile = {});

// The scene name of a level file: its name without the extension.
std::string LevelSceneName(const std::filesystem::path& a_File);

// The template name of each piece kind, and the object name a piece gets.
std::string PieceTemplate(LevelPiece::Kind a_Kind);
std::string PieceName(const LevelPiece& a_Piece);
} // namespace ff
