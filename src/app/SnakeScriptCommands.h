// The snake commands of scripted play: "left", "right", "up", "down" move the selected snake one cell
// (the first living snake at the start, the snake of the same colour again after every load), "switch"
// selects the next snake in child order; each then runs frames until the board is at rest. A dying
// snake or one being drawn into the goal keeps the board busy.
#pragma once

namespace ff
{
class Engine;
class HeadlessPlay;

// Defines the commands on a_Play and puts the script's snake control on the scene's "GameCamera".
void DefineSnakeCommands(HeadlessPlay& a_Play, Engine& a_Engine);
} // namespace ff
