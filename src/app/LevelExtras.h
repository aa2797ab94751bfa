// Level extras: what a level's companion file NAME.json (beside NAME.level) adds to its scene, in the
// template notation, so that the map stays a picture and designers need no new header keys.
//
//     {
//       "extend": {
//         "snake R":     { "overrides": { "Snake": { "m_BeakDirection": [0, 1] } } },
//         "cell 6,1":    { "components": [ { "type": "PointOfInterest", "m_ID": "flower" } ] },
//         "GridLogic":   { "components": [ ... ] },
//         "GameCamera":  { "overrides": { "GameCameraMovement": { "m_FinnishedFadeTime": 2 } } }
//       },
//       "objects": [
//         { "name": "Hint", "template": "Level/GoalArrow", "cell": [3, 2], "parent": "GridLogic" }
//       ]
//     }
//
// "extend" adds to objects the level builds: a snake by its head letter ("snake R"), the piece lying
// on a cell of the map ("cell X,Y", x from the left, y from the bottom, as in the map), or the scene's
// "GridLogic", "GameCamera" and "GameUIRootJr". Each takes "components" (added, or setting the fields
// of a component the object has), "overrides" (fields of components it has) and "children". A piece
// keeps its extras through undo: they become part of the piece's own template.
//
// "objects" are new objects: a node of the template notation with "cell": [x, y] for its place and
// "parent" naming "GridLogic" (the object becomes a piece of the grid; it needs a name of its own),
// "GameCamera" or "GameUIRootJr"; without a parent it is a root of the scene.
//
// A damaged companion file never stops the level: every problem is reported as "FILE: what" (with
// line and column for broken JSON) and the level plays with what could be read.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ff
{
struct LevelExtras
{
    std::map<std::string, nlohmann::json> m_Extend; // target -> { components, overrides, children }
    std::vector<nlohmann::json> m_Objects;          // nodes with "cell" already turned into "position"

    bool Empty() const { return m_Extend.empty() && m_Objects.empty(); }
};

// The companion file of a level file: NAME.json beside NAME.level.
std::filesystem::path LevelExtrasFile(const std::filesystem::path& a_LevelFile);

// Reads and checks the companion file of a_LevelFile; no file means no extras and no problem.
LevelExtras ReadLevelExtras(const std::filesystem::path& a_LevelFile, std::vector<std::string>& a_Problems);

// The same for a text (a_FileName names it in the problems).
LevelExtras ParseLevelExtras(const std::string& a_Text, const std::string& a_FileName,
                             std::vector<std::string>& a_Problems);

// Adds an extension ({ components, overrides, children }) to an object node of the template notation.
void ExtendNode(nlohmann::json& a_Node, const nlohmann::json& a_Extension);
} // namespace ff
