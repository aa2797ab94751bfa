// What the step-bound hints and the tutorials share: the level's grid, the fruit on a cell, comparing a
// snake's shape, hanging a picture under a named button, and sending the hint pictures their cues.
//
// The hint pictures answer "SpawnDelayed" (float seconds), "Spawn" and "Despawn"; none of them is
// required to, so every cue goes out without requiring a receiver.
#pragma once

#include "grid/Point2DI.h"
#include "platform/scene/Message.h"
#include "platform/scene/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace ff
{
class ClipPlayer;
class Food;
class GameObject;
class GridLogic;

namespace HintSupport
{
// The GridLogic on the scene object named "GridLogic", or nullptr.
GridLogic* SceneGrid();
// The first fruit registered on a_Cell, or nullptr.
Food* FoodIn(const GridLogic& a_Grid, Point2DI a_Cell);
// Whether the snake on a_Snake has exactly the wanted shape (offsets from its head), entry by entry.
bool SnakeHasShape(const GameObject* a_Snake, const std::vector<Point2DI>& a_Wanted);
// Instantiates a_Template as a child of the object named a_Name anywhere below a_Root, keeping the
// template's local placement; nullptr (with a log line) when either is missing.
GameObject* SpawnUnderNamed(const std::string& a_Template, GameObject* a_Root, std::string_view a_Name);
// Sends a cue to the object of each clip player (no receiver required).
void CueEach(const std::vector<Ref<ClipPlayer>>& a_Players, std::string_view a_Cue,
             const MessageArg& a_Arg = {});
// Sends a cue to an object and its descendants (no receiver required).
void CueTree(GameObject* a_Object, std::string_view a_Cue, const MessageArg& a_Arg = {});
// The clip players of an object's hierarchy, inactive ones included.
std::vector<Ref<ClipPlayer>> ClipPlayersOf(GameObject* a_Object);
} // namespace HintSupport
} // namespace ff
