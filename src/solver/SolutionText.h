// Solutions as text: one letter per move (L, R, U, D) and '/' for a press of the switch action, which
// selects the next living snake in the level's order. "RRU/LLD" moves the first snake three times,
// switches, and moves the second snake three times. The game starts with the first snake selected, and
// when the selected snake leaves the board (drawn into the goal) the first snake left takes over.
#pragma once

#include "solver/BoardModel.h"
#include "solver/Solver.h"

#include <optional>
#include <string>
#include <vector>

namespace ff::solver
{
// Writes the moves with the switches the player needs between them, starting from a_Start.
std::string FormatSolution(BoardModel& a_Model, const uint64_t* a_Start,
                           const std::vector<SolveStep>& a_Moves);

// The letters of a solution text, whitespace dropped; nothing when a character is not L R U D or '/'.
std::optional<std::string> NormalizeSolution(const std::string& a_Text);

// Plays a solution text on the model from a_Start and returns whether it completes the level (letters
// after the completion are ignored, as the game ignores them). a_Error says why it does not;
// a_FinalState receives the board where the text ends.
bool PlaySolution(BoardModel& a_Model, const uint64_t* a_Start, const std::string& a_Text,
                  std::string* a_Error = nullptr, std::vector<uint64_t>* a_FinalState = nullptr);

// The snake selected when play starts from a_State.
int InitialSelection(BoardModel& a_Model, const uint64_t* a_State);

// The snake the switch action selects after a_Current among those alive in a_State (-1: none).
int NextAliveSnake(BoardModel& a_Model, const uint64_t* a_State, int a_Current);

// The selected snake after a move that removed the snakes a_Removed; a_OrderBefore is SnakeOrder of the
// board before the move.
int SelectionAfterMove(BoardModel& a_Model, const std::vector<int>& a_OrderBefore, const uint64_t* a_State,
                       int a_Selected, uint32_t a_Removed);
} // namespace ff::solver
