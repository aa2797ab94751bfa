// BoardLayout: a level as the board model sees it: plain cells and pieces, no scene objects.
//
// The app builds one from a level text or from a live board; the model (BoardModel.h) and the search
// (Solver.h) need nothing else. Cells are the level's own: x from the left, y upward, row 0 at the
// bottom of the map. Pieces keep the order in which the level registers them, because that order
// decides who moves first when several things happen in one frame (falls, portal transfers).
#pragma once

#include <string>
#include <vector>

namespace ff::solver
{
struct Cell
{
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(Cell, Cell) = default;
    friend constexpr Cell operator+(Cell a_A, Cell a_B) { return {a_A.X + a_B.X, a_A.Y + a_B.Y}; }
    friend constexpr Cell operator-(Cell a_A, Cell a_B) { return {a_A.X - a_B.X, a_A.Y - a_B.Y}; }
};

struct BoardLayout
{
    int Width = 0;
    int Height = 0;
    float DeathY = -1.0f; // a cell with y at or below it is off the level
    bool GoalSnakes = true;
    bool GoalFood = false;
    bool GoalSlots = false;

    std::vector<Cell> Ground;
    std::vector<Cell> Spikes;
    std::vector<Cell> Goals;              // in registration order
    std::vector<Cell> Fruit;              // in registration order
    std::vector<std::vector<Cell>> Slots; // each slot's cells

    struct Portal
    {
        char Glyph = '(';
        Cell At;
        int Twin = -1; // index into Portals
    };
    std::vector<Portal> Portals; // in registration order (the order their transfers run in one frame)

    struct Snake
    {
        char Letter = 'R';
        std::vector<Cell> Cells; // head first
    };
    struct Box
    {
        char Digit = '1';
        std::vector<Cell> Cells; // the first is the box's position
    };
    std::vector<Snake> Snakes; // in registration order (also the order the switch action cycles)
    std::vector<Box> Boxes;

    // Dynamic pieces (snakes and boxes) in registration order, as (is snake, index).
    struct DynamicRef
    {
        bool IsSnake = true;
        int Index = 0;
    };
    std::vector<DynamicRef> DynamicOrder;

    // A board in play may differ from the level's start in two ways the pieces' cells do not show:
    // the order the level lists its dynamic pieces now (indices into DynamicOrder; empty: that order),
    // and whether each portal remembers what rests in it (empty: all do, as after a load).
    std::vector<int> CurrentOrder;
    std::vector<bool> PortalRemembers;
};
} // namespace ff::solver
