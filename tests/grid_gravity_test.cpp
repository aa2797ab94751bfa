// Gravity: who is held up and who falls in one pass, and the fall itself over several frames
// (messages, landing, speed, death at the death line).
#include "grid_test_board.h"

#include <functional>
#include <set>

using namespace fftest;
using ff::DynamicOccupier;

namespace
{
// Set-up only; then the step cycle is switched off so the test runs the passes itself.
void StartStill(Board& a_Board)
{
    a_Board.Start();
    a_Board.m_Grid->SetEnabled(false);
    Events().clear();
}

std::set<std::string> Fallers(const GridLogic& a_Grid)
{
    std::set<std::string> names;
    for (const auto& record : a_Grid.m_LastResolve)
        names.insert(record.GO->Name());
    return names;
}

// Runs frames until no piece is still moving between cells.
void Glide(Board& a_Board)
{
    for (int i = 0; i < 600 && !a_Board.m_Grid->TestResolved(); ++i)
        a_Board.Frame();
    ASSERT_TRUE(a_Board.m_Grid->TestResolved());
}

struct PassCase
{
    const char* m_Name;
    std::vector<std::string> m_Board;
    std::set<std::string> m_Falling;
    float m_DeathY = -1.0f;
};
} // namespace

TEST(GridGravity, OnePassTable)
{
    const PassCase cases[] = {
        {"a box on a wall stays", {"1", "#"}, {}},
        {"a box on a box on a wall stays", {"2", "1", "#"}, {}},
        {"support spreads upward over several rounds", {"1", "2", "3", "#"}, {}},
        {"a wide box with one cell on a wall stays", {"11", "#."}, {}},
        {"a tall box over a gap falls: it does not rest on itself", {"1", "1", ".", "#"}, {"1"}},
        {"nothing holds a piece sideways", {"12", "#."}, {"2"}},
        {"a snake falls into a spike, a box rests on it", {"S1", "^^"}, {"S"}},
        {"two pieces standing only on each other both fall", {"12", "21", ".."}, {"1", "2"}},
        {"the same two with a wall under one both stay", {"12", "21", "#."}, {}},
        {"a see-through piece holds nothing up", {"1", "T"}, {"1"}},
        {"a dynamic piece that cannot be pushed still holds up", {"1", "D", "#"}, {}},
        {"a stack on a falling piece falls as a whole", {"2", "1", ".", "#"}, {"1", "2"}},
        {"a piece held on the death line is not killed", {"1", "#"}, {}, 1.0f},
    };
    for (const PassCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Board board(c.m_Board, c.m_DeathY);
        StartStill(board);
        EXPECT_EQ(board.m_Grid->ApplyGravity(), !c.m_Falling.empty());
        EXPECT_EQ(Fallers(*board.m_Grid), c.m_Falling);
        for (const std::string& event : Events())
            EXPECT_EQ(event.find("Kill"), std::string::npos) << event;
        // Only the falling pieces are told so.
        EXPECT_EQ(Events().size(), c.m_Falling.size());
    }
}

TEST(GridGravity, SnakeIsHeldByTheOpenGoalItsHeadIsIn)
{
    for (bool open : {true, false})
    {
        SCOPED_TRACE(open ? "open goal" : "closed goal");
        Board board({"S", "."});
        auto* goal = board.Piece("G", {0, 1})->AddComponent<ff::WormGoal>();
        StartStill(board);
        goal->m_Open = open; // a goal opens by itself on a board without fruit; set it as the case needs
        EXPECT_EQ(board.m_Grid->ApplyGravity(), !open);
    }
}

TEST(GridGravity, FreeFallAndLanding)
{
    // Box 1 falls three cells, box 2 one cell; both land on the floor.
    Board board({"1.", "..", ".2", "..", "##"});
    board.Start();
    Events().clear();
    auto* far = board.Named("1")->GetComponent<DynamicOccupier>();
    auto* near = board.Named("2")->GetComponent<DynamicOccupier>();
    float landingSpeed[2] = {0.0f, 0.0f};
    for (int i = 0; i < 600; ++i)
    {
        board.Frame();
        // The speed of the last frame before the piece stops dead.
        if (far->m_State != DynamicOccupier::FallingState::Complete) landingSpeed[0] = far->m_CurSpeed;
        if (near->m_State != DynamicOccupier::FallingState::Complete) landingSpeed[1] = near->m_CurSpeed;
        if (board.m_Grid->IsResolved() && board.m_Grid->TestResolved() && i > 10) break;
    }
    std::vector<std::string> farEvents, nearEvents;
    for (const std::string& e : Events())
        (e[0] == '1' ? farEvents : nearEvents).push_back(e);
    EXPECT_EQ(farEvents, (std::vector<std::string>{
                             "1 AboutToFall 0,-1", "1 MovedTo 0,3", "1 AboutToFall 0,-1", "1 MovedTo 0,2",
                             "1 AboutToFall 0,-1", "1 MovedTo 0,1", "1 StoppedFalling"}));
    EXPECT_EQ(nearEvents,
              (std::vector<std::string>{"2 AboutToFall 0,-1", "2 MovedTo 1,1", "2 StoppedFalling"}));
    EXPECT_GT(landingSpeed[0], landingSpeed[1]);
    EXPECT_GT(landingSpeed[1], 0.0f);
    for (auto* piece : {far, near})
    {
        EXPECT_EQ(piece->m_State, DynamicOccupier::FallingState::Complete);
        EXPECT_EQ(piece->m_CurSpeed, 0.0f);
    }
    EXPECT_EQ(board.Named("1")->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(board.Picture(), (std::vector<std::string>{"..", "..", "..", "12", "##"}));
}

TEST(GridGravity, BoxDiesWhereItFallsOntoTheDeathLine)
{
    Board board({"B"}); // nothing below; the death line is row -1
    StartStill(board);
    GameObject* box = board.Named("Box");
    EXPECT_TRUE(board.m_Grid->ApplyGravity());
    Glide(board);
    EXPECT_EQ(board.m_Grid->GetPosition(box), Point2DI(0, -1));

    // Still unheld on the line: killed, and not counted as falling on.
    EXPECT_FALSE(board.m_Grid->ApplyGravity());
    EXPECT_EQ(Events(), (std::vector<std::string>{"Box AboutToFall 0,-1", "Box MovedTo 0,-1",
                                                  "Box AboutToFall 0,-1", "Box Kill"}));
    EXPECT_FALSE(board.m_Grid->IsRegistered(box));
    EXPECT_FALSE(board.m_Grid->ContainsObject(box));
    board.Frame();
    EXPECT_EQ(board.Named("Box"), nullptr);
}

TEST(GridGravity, KilledAfterFallingStillHearsItStopped)
{
    // A piece whose Kill does not take it off the grid (a snake dies later) lands in the same pass.
    Board board({"1", "."}, -1.0f);
    StartStill(board);
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_TRUE(board.m_Grid->ApplyGravity());
        Glide(board);
    }
    EXPECT_FALSE(board.m_Grid->ApplyGravity()); // at (0,-1): killed
    EXPECT_EQ(Events(), (std::vector<std::string>{"1 AboutToFall 0,-1", "1 MovedTo 0,0", "1 AboutToFall 0,-1",
                                                  "1 MovedTo 0,-1", "1 AboutToFall 0,-1", "1 Kill",
                                                  "1 StoppedFalling"}));
}

TEST(GridGravity, PieceTakenOffTheGridWhileFallingIsNotToldItLanded)
{
    Board board({"1", ".", "#"});
    StartStill(board);
    GameObject* box = board.Named("1");
    ASSERT_TRUE(board.m_Grid->ApplyGravity());
    // Off the grid and back on, held up this time: the fall of the earlier pass is forgotten.
    board.m_Grid->Remove(box);
    board.m_Grid->Add(box, {0, 1});
    Events().clear();
    EXPECT_FALSE(board.m_Grid->ApplyGravity());
    EXPECT_TRUE(Events().empty());
}

TEST(GridGravity, FastFallsMeetEveryCellOnTheirWay)
{
    // A box falls eleven cells onto a floor one cell thick, in frames of a third of a second (the
    // slowest the engine allows): it gathers more than a cell of speed per frame, yet moves one cell at
    // a time and lands on the floor, not below it.
    Board board({"1", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "#", ".", "."}, -5.0f);
    board.Start();
    Events().clear();
    auto* box = board.Named("1")->GetComponent<DynamicOccupier>();
    float fastest = 0.0f;
    for (int i = 0; i < 200 && !(board.m_Grid->IsResolved() && board.m_Grid->TestResolved() && i > 10); ++i)
    {
        board.m_Engine.Frame(1.0f / 3.0f);
        fastest = std::max(fastest, box->m_CurSpeed);
    }
    EXPECT_GT(fastest, 2.0f); // cells per frame
    std::vector<std::string> moves;
    for (const std::string& e : Events())
        if (e.find("MovedTo") != std::string::npos) moves.push_back(e);
    std::vector<std::string> expected;
    for (int y = 13; y >= 3; --y)
        expected.push_back("1 MovedTo 0," + std::to_string(y));
    EXPECT_EQ(moves, expected);
    EXPECT_EQ(board.Named("1")->GetTransform().LocalPosition(), glm::vec3(0, 3, 0));
}

// A board at rest is not searched again every frame; whatever changes under a resting piece must
// still make it fall on the next frame.
TEST(GridGravity, ChangesUnderARestingBoardAreSeen)
{
    using Step = std::function<void(Board&)>;
    const auto nothing = [](Board&) {};
    struct Change
    {
        const char* m_Name;
        std::vector<std::string> m_Board;
        Step m_Prepare;
        Step m_Apply;
        std::string m_Faller;
    };
    const Change changes[] = {
        {"the wall under a box leaves the grid",
         {"1", "#"},
         nothing,
         [](Board& b) { b.m_Grid->RemoveGrid(b.Named("#")); },
         "1"},
        {"the box under a box is carried off sideways",
         {"2.", "1.", "##"},
         nothing,
         [](Board& b) {
             b.m_Grid->MoveObjectToCell(b.Named("1"), {1, 1});
         },
         "2"},
        {"the wall under a box's corner shrinks",
         {".1", "..", ".."},
         [](Board& b) {
             b.Occupying<ff::StaticOccupier>("W", {0, 1}, {{0, 0}, {1, 0}});
         },
         [](Board& b) {
             b.m_Grid->UpdateShape(b.Named("W"), {{0, 0}});
         },
         "1"},
        {"the open goal holding a snake closes",
         {"S", "."},
         [](Board& b) {
             b.Piece("G", {0, 1})->AddComponent<ff::WormGoal>();
         },
         [](Board& b) { b.Named("G")->GetComponent<ff::WormGoal>()->m_Open = false; },
         "S"},
        {"a box on a spike becomes a snake",
         {"1", "^"},
         nothing,
         [](Board& b) { b.Named("1")->AddComponent<ff::Snake>(); },
         "1"},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.m_Name);
        Board board(c.m_Board);
        c.m_Prepare(board);
        ASSERT_TRUE(board.Settle());
        board.Frame(5);
        Events().clear();
        c.m_Apply(board);
        board.Frame();
        EXPECT_NE(std::find(Events().begin(), Events().end(), c.m_Faller + " AboutToFall 0,-1"),
                  Events().end())
            << ::testing::PrintToString(Events());
    }
}
