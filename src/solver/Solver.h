// Solver: breadth-first search over the boards a level can reach, with the board model's rules.
//
// Every move of every living snake is tried from every board; switching between snakes costs nothing,
// so the length of a solution is its number of moves. Boards are kept once each (a hash set of the
// model's state words), so the search also knows when it has seen everything: then it can say that a
// level has no solution, and count the reachable dead ends (boards from which no solution exists).
// A state budget bounds the work; a search that reaches it stops and says so.
#pragma once

#include "solver/BoardModel.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace ff::solver
{
struct SolveStep
{
    int Snake = 0;
    Dir Direction = Dir::Left;
    friend bool operator==(const SolveStep&, const SolveStep&) = default;
};

struct SolveOptions
{
    uint64_t StateBudget = 10'000'000;
    bool Exhaustive = false;                   // go on after the first solution, to count dead ends
    const std::atomic<bool>* Cancel = nullptr; // set from another thread to stop the search early
};

struct SolveResult
{
    enum class Status
    {
        Solved,     // Moves holds a shortest solution
        Unsolvable, // every reachable board was seen and none completes the level
        OverBudget, // the budget ran out before a solution was found
        Cancelled,
    };
    Status Outcome = Status::Unsolvable;
    std::vector<SolveStep> Moves;
    uint64_t StatesExplored = 0; // distinct boards reached
    bool Complete = false;       // every reachable board was seen
    int64_t DeadEnds = -1;       // boards from which no solution exists; -1 when not counted
    uint64_t Unsettled = 0;      // moves after which the board would never come to rest
    uint64_t OutOfModel = 0;     // moves that would carry a piece out of the modelled area
    double Seconds = 0.0;
};

// Searches from a_Start (a state of a_Model, at rest).
SolveResult Solve(BoardModel& a_Model, const uint64_t* a_Start, const SolveOptions& a_Options);
} // namespace ff::solver
