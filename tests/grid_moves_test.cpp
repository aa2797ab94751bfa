// Moves and pushes: which moves the grid allows, what a push carries along, the order of the
// messages and of the cell watchers, and the free-cell tests.
#include "grid_test_board.h"

#include <optional>

using namespace fftest;
using ff::IOccupier;
using ff::OptPoint;

namespace
{
std::string Text(const OptPoint& a_Cell)
{
    return a_Cell ? a_Cell->ToString() : "-";
}

// Writes every left/entered call of the cells it watches to Events(), with what the registry shows at
// that moment in the cells it is asked to look at.
class Watcher : public ff::Component
{
  public:
    void Watch(GridLogic* a_Grid, Point2DI a_Cell)
    {
        m_Grid = a_Grid;
        a_Grid->SubCellLeft(a_Cell, this, &Watcher::Left);
        a_Grid->SubCellEntered(a_Cell, this, &Watcher::Entered);
    }
    void Left(OptPoint a_From, OptPoint a_To, GameObject* a_GO) { Record("left", a_From, a_To, a_GO); }
    void Entered(OptPoint a_From, OptPoint a_To, GameObject* a_GO) { Record("entered", a_From, a_To, a_GO); }

    std::vector<Point2DI> m_LookAt;

  private:
    void Record(const char* a_What, OptPoint a_From, OptPoint a_To, GameObject* a_GO)
    {
        std::string line = std::string(a_What) + " " + Text(a_From) + " > " + Text(a_To) + " " + a_GO->Name();
        for (Point2DI cell : m_LookAt)
        {
            line += " | " + cell.ToString() + ":";
            for (GameObject* o : m_Grid->WhatOccupies(cell))
                line += o->Name();
        }
        Events().push_back(line);
    }
    GridLogic* m_Grid = nullptr;
};

struct MoveCase
{
    const char* m_Name;
    std::vector<std::string> m_Before;
    Point2DI m_Direction;
    std::vector<std::string> m_After; // empty: the move is refused and nothing changes
    std::vector<std::string> m_Events;
    float m_DeathY = -1.0f;
};
} // namespace

TEST(GridMoves, PushRulesTable)
{
    const MoveCase cases[] = {
        {"one box pushed right: it hears PushedTo before the mover hears MovedTo",
         {"M1..", "####"},
         kRight,
         {".M1.", "####"},
         {"1 PushedTo 2,1", "M MovedTo 1,1"}},
        {"two boxes against a wall: refused", {"M12#", "####"}, kRight, {}, {}},
        {"two boxes with room: both move, in the order found",
         {"M12.", "####"},
         kRight,
         {".M12", "####"},
         {"1 PushedTo 2,1", "2 PushedTo 3,1", "M MovedTo 1,1"}},
        {"a two-cell box joins the group once",
         {"M11.", "####"},
         kRight,
         {".M11", "####"},
         {"1 PushedTo 2,1", "M MovedTo 1,1"}},
        {"a box on a pushed box stays behind",
         {".2..", "M1..", "####"},
         kRight,
         {".2..", ".M1.", "####"},
         {"1 PushedTo 2,1", "M MovedTo 1,1"}},
        {"pushing up lifts the whole stack",
         {"....", "2...", "1...", "M...", "####"},
         kUp,
         {"2...", "1...", "M...", "....", "####"},
         {"1 PushedTo 0,3", "2 PushedTo 0,4", "M MovedTo 0,2"}},
        {"a stack that reaches a wall: refused", {"#...", "2...", "1...", "M...", "####"}, kUp, {}, {}},
        {"a piece that cannot be pushed: refused", {"MD..", "####"}, kRight, {}, {}},
        {"the mover steps onto fruit", {"M*..", "####"}, kRight, {".M..", "####"}, {"M MovedTo 1,1"}},
        {"fruit ahead of a pushed box stops the push", {"M1*.", "####"}, kRight, {}, {}},
        {"a spike ahead refuses the move", {"M^..", "####"}, kRight, {}, {}},
        {"a see-through piece neither blocks nor moves",
         {"MT..", "####"},
         kRight,
         {".M..", "####"},
         {"M MovedTo 1,1"}},
        {"nothing at the field's edge stops a push",
         {".M1", "###"},
         kRight,
         {"..M", "###"},
         {"1 PushedTo 3,1", "M MovedTo 2,1"}},
        {"the death line refuses a move into a free cell", {"M..", "..."}, kDown, {}, {}, 0.0f},
        {"the row above the death line is allowed",
         {"M..", "..."},
         kDown,
         {"...", "M.."},
         {"M MovedTo 0,0"},
         -1.0f},
    };
    for (const MoveCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Board board(c.m_Before, c.m_DeathY);
        board.Start();
        Events().clear();
        Point2DI moverAt = board.At("M");
        bool allowedBefore = board.m_Grid->MayMoveToCell(board.Named("M"), moverAt, c.m_Direction);
        EXPECT_EQ(board.Picture(), c.m_Before) << "MayMoveToCell changes nothing";

        bool moved = board.Step(c.m_Direction);
        EXPECT_EQ(moved, !c.m_After.empty());
        EXPECT_EQ(board.Picture(), c.m_After.empty() ? c.m_Before : c.m_After);
        EXPECT_EQ(Events(), c.m_Events);
        // MayMoveToCell is the push check alone: it agrees with the move except at the death line.
        if (c.m_DeathY < 0.0f)
        {
            EXPECT_EQ(allowedBefore, moved);
        }
    }
}

TEST(GridMoves, SeeThroughPieceStaysWhereItIs)
{
    Board board({"MT..", "####"});
    board.Start();
    ASSERT_TRUE(board.Step(kRight));
    ASSERT_TRUE(board.Step(kRight));
    EXPECT_EQ(board.At("T"), Point2DI(1, 1));
    EXPECT_EQ(board.At("M"), Point2DI(2, 1));
}

TEST(GridMoves, RefusedShapesChangeNothing)
{
    // A body of three cells, head first, walking right on a floor.
    Board board({"......", "######"});
    GameObject* snake = board.Occupying<ff::DynamicOccupier>("M", {2, 1}, {{0, 0}, {-1, 0}, {-2, 0}});
    board.Start();
    GridLogic& grid = *board.m_Grid;
    const std::vector<std::vector<Point2DI>> refused = {
        {{0, 0}, {0, 0}},          // one cell twice
        {{0, 0}, {-1, 0}, {0, 0}}, // the tail bites the head
    };
    for (const auto& shape : refused)
    {
        EXPECT_FALSE(grid.TryMoveNewShape(snake, {2, 1}, kRight, shape));
        EXPECT_EQ(board.Picture(), (std::vector<std::string>{"MMM...", "######"}));
        EXPECT_EQ(IOccupier::GetShape(snake), (std::vector<Point2DI>{{0, 0}, {-1, 0}, {-2, 0}}));
        EXPECT_EQ(grid.GetPosition(snake), Point2DI(2, 1));
    }
    EXPECT_TRUE(Events().empty());
}

TEST(GridMoves, WatchersSeePositionsFinalAndCellsMovingPieceByPiece)
{
    // M pushes a two-cell box right; the box slides along its own length.
    Board board({"M11..", "#####"});
    auto* watcher = board.m_GridObject->AddComponent<Watcher>();
    board.Start();
    Events().clear();
    for (Point2DI cell : {Point2DI(1, 1), Point2DI(2, 1), Point2DI(3, 1)})
        watcher->Watch(board.m_Grid, cell);
    watcher->m_LookAt = {{0, 1}, {1, 1}};

    ASSERT_TRUE(board.Step(kRight));
    const std::vector<std::string> expected = {
        // the box, offset by offset; the mover is still in its old cell (0,1)
        "left 1 1 > 2 1 1 | 0 1:M | 1 1:",
        "entered 1 1 > 2 1 1 | 0 1:M | 1 1:",
        "left 2 1 > 3 1 1 | 0 1:M | 1 1:",
        "entered 2 1 > 3 1 1 | 0 1:M | 1 1:",
        "1 PushedTo 2,1",
        // then the mover
        "entered 0 1 > 1 1 M | 0 1: | 1 1:M",
        "M MovedTo 1,1",
    };
    EXPECT_EQ(Events(), expected);
}

TEST(GridMoves, NewShapeKeepsPartIndicesAndGrows)
{
    Board board({"......", "######"});
    GameObject* snake = board.Occupying<ff::DynamicOccupier>("M", {3, 1}, {{0, 0}, {-1, 0}, {-2, 0}});
    auto* watcher = board.m_GridObject->AddComponent<Watcher>();
    board.Start();
    Events().clear();
    for (int x = 0; x <= 4; ++x)
        watcher->Watch(board.m_Grid, {x, 1});

    // The head steps right and the body grows by one part at the tail (a fruit was eaten).
    ASSERT_TRUE(board.m_Grid->TryMoveNewShape(snake, {3, 1}, kRight, {{0, 0}, {-1, 0}, {-2, 0}, {-3, 0}}));
    const std::vector<std::string> expected = {
        "left 3 1 > 4 1 M",  "entered 3 1 > 4 1 M", // part 0, the head
        "left 2 1 > 3 1 M",  "entered 2 1 > 3 1 M", // part 1
        "left 1 1 > 2 1 M",  "entered 1 1 > 2 1 M", // part 2
        "entered - > 1 1 M",                        // part 3 is new
        "M MovedTo 4,1",
    };
    EXPECT_EQ(Events(), expected);
    EXPECT_EQ(board.Picture(), (std::vector<std::string>{".MMMM.", "######"}));

    // Shrinking through the occupier's shape: the dropped parts leave with no to-cell.
    Events().clear();
    snake->GetComponent<IOccupier>()->SetShape({{0, 0}, {-1, 0}});
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"left 4 1 > 4 1 M", "entered 4 1 > 4 1 M", "left 3 1 > 3 1 M",
                                        "entered 3 1 > 3 1 M", "left 2 1 > - M", "left 1 1 > - M"}));
    EXPECT_EQ(board.Picture(), (std::vector<std::string>{"...MM.", "######"}));
}

TEST(GridMoves, JumpCallsWatchersOnceTheRegistryIsFinal)
{
    Board board;
    GameObject* piece = board.Occupying<ff::StaticOccupier>("P", {2, 5});
    auto* watcher = board.m_GridObject->AddComponent<Watcher>();
    board.Start();
    Events().clear();
    watcher->Watch(board.m_Grid, {2, 5});
    watcher->Watch(board.m_Grid, {2, 4});
    watcher->m_LookAt = {{2, 5}, {2, 4}};

    board.m_Grid->MoveObjectToCell(piece, {2, 4});
    EXPECT_EQ(Events(), (std::vector<std::string>{"left 2 5 > 2 4 P | 2 5: | 2 4:P",
                                                  "entered 2 5 > 2 4 P | 2 5: | 2 4:P"}));
    EXPECT_EQ(board.m_Grid->GetPosition(piece), Point2DI(2, 4));
}

TEST(GridMoves, FreeCellTests)
{
    // A dynamic piece at (0,1) with a see-through piece on its cell, a wall, another dynamic piece.
    Board board({"MD#.", "...."});
    GameObject* mover = board.Named("M");
    board.Occupying<ff::StaticTransparentOccupier>("T", {0, 1});
    board.Start();
    GridLogic& grid = *board.m_Grid;

    struct Case
    {
        Point2DI m_Cell;
        bool m_Free;
    } cells[] = {{{0, 1}, true}, {{1, 1}, false}, {{2, 1}, false}, {{3, 1}, true}, {{50, 50}, true}};
    for (const Case& c : cells)
        EXPECT_EQ(grid.CheckCellOnlyOccupy(mover, c.m_Cell), c.m_Free) << c.m_Cell.ToString();
    // Another piece asking about the mover's cell finds it taken.
    EXPECT_FALSE(grid.CheckCellOnlyOccupy(board.Named("D"), {0, 1}));

    EXPECT_TRUE(grid.MayOccupyShape(mover, {1, 1}, {}));
    EXPECT_TRUE(grid.MayOccupyShape(mover, {3, 0}, {{0, 0}, {0, 1}}));
    EXPECT_FALSE(grid.MayOccupyShape(mover, {3, 0}, {{0, 0}, {-1, 1}}));
    EXPECT_TRUE(grid.MayOccupy(mover, {3, 1}));
    EXPECT_FALSE(grid.MayOccupy(mover, {2, 1}));
}
