// The level checker's search and the board model's own rules that the random comparison with the game
// rarely reaches: shortest solutions, levels that cannot be solved, the state budget, deaths at the
// level's first snapshot, and solutions as text.
#include "app/LevelFile.h"
#include "app/SolverBoards.h"
#include "solver/BoardModel.h"
#include "solver/SolutionText.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

namespace
{
using namespace ff::solver;

BoardLayout Layout(const std::string& a_Map, const std::string& a_Header = "")
{
    ff::LevelError error;
    auto level = ff::ParseLevel("title: T\n" + a_Header + "map:\n" + a_Map, error);
    EXPECT_TRUE(level.has_value()) << error.Line << ":" << error.Column << ": " << error.Message;
    return level ? ff::LayoutFromLevel(*level) : BoardLayout{};
}

struct Board
{
    explicit Board(const BoardLayout& a_Layout)
        : Model(a_Layout), State(static_cast<size_t>(Model.StateWords()))
    {
        Start = Model.Initial(State.data(), true);
    }
    BoardModel Model;
    std::vector<uint64_t> State;
    MoveOutcome Start;
};

TEST(Solver, FindsShortestSolutionsAndKnowsWhenThereIsNone)
{
    struct Case
    {
        const char* Name;
        std::string Map;
        std::string Header;
        SolveResult::Status Outcome;
        size_t Length;
    };
    const Case cases[] = {
        {"walk into the goal", ".rR..@\n######\n", "", SolveResult::Status::Solved, 3},
        // The goal opens only once the fruit is eaten, and the snake must climb the step for it.
        {"fruit first", "....*.\n.rR.#@\n######\n", "", SolveResult::Status::Solved, 5},
        // The gap is too wide for the snake alone; the pushed box falls in and bridges it.
        {"box bridge", ".rR1...@\n####..##\n########\n", "", SolveResult::Status::Solved, 5},
        {"wall too high", "..#.\n..#.\nrR#@\n####\n", "", SolveResult::Status::Unsolvable, 0},
        {"slot to fill", ".rR..+\n######\n", "goals: slots\n", SolveResult::Status::Solved, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Board board(Layout(c.Map, c.Header));
        SolveOptions options;
        options.Exhaustive = true;
        const SolveResult result = Solve(board.Model, board.State.data(), options);
        EXPECT_EQ(result.Outcome, c.Outcome);
        EXPECT_TRUE(result.Complete);
        EXPECT_EQ(result.Moves.size(), c.Length);
        if (c.Outcome == SolveResult::Status::Unsolvable)
        {
            // With no solution every reachable board is a dead end.
            EXPECT_EQ(result.DeadEnds, static_cast<int64_t>(result.StatesExplored));
            continue;
        }
        const std::string text = FormatSolution(board.Model, board.State.data(), result.Moves);
        std::string why;
        EXPECT_TRUE(PlaySolution(board.Model, board.State.data(), text, &why)) << text << ": " << why;
        EXPECT_LT(result.DeadEnds, static_cast<int64_t>(result.StatesExplored));
    }
}

TEST(Solver, StopsAtTheStateBudgetWithoutCallingTheLevelUnsolvable)
{
    Board board(Layout("....*.\n.rR.#@\n######\n"));
    SolveOptions options;
    options.StateBudget = 4;
    const SolveResult result = Solve(board.Model, board.State.data(), options);
    EXPECT_EQ(result.Outcome, SolveResult::Status::OverBudget);
    EXPECT_FALSE(result.Complete);
    EXPECT_EQ(result.DeadEnds, -1);
    EXPECT_EQ(result.StatesExplored, 4u);
}

TEST(Solver, DeathOnTheFirstSnapshotRemovesTheSnakeLaterOnesAreTakenBack)
{
    // R falls off the level as it starts, before any step is recorded: it is only removed. G lands on the
    // floor, and walking it off the left edge later is taken back.
    Board board(Layout(".R...Gg\n.r.....\n..#####\n"));
    ASSERT_EQ(board.Start.Result, MoveOutcome::Kind::Moved);
    EXPECT_FALSE(board.Model.SnakeAlive(board.State.data(), 0));
    EXPECT_TRUE(board.Model.SnakeAlive(board.State.data(), 1));
    EXPECT_FALSE(board.Model.AtStep0(board.State.data())) << "the removal is a step of its own";

    std::vector<uint64_t> state = board.State, next(state.size());
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_EQ(board.Model.Apply(state.data(), 1, Dir::Left, next.data()).Result,
                  MoveOutcome::Kind::Moved);
        state.swap(next);
    }
    const MoveOutcome fatal = board.Model.Apply(state.data(), 1, Dir::Left, next.data());
    EXPECT_EQ(fatal.Result, MoveOutcome::Kind::TakenBack);
    EXPECT_EQ(fatal.DeadSnakes, 2u);
    EXPECT_EQ(board.Model.Dump(next.data()), board.Model.Dump(state.data()));
}

TEST(Solver, SolutionTextsCarryTheSwitchesBetweenSnakes)
{
    Board board(Layout("@.Rr.Gg.\n########\n"));
    const std::vector<SolveStep> moves{{1, Dir::Left}, {0, Dir::Left}, {0, Dir::Left}};
    EXPECT_EQ(FormatSolution(board.Model, board.State.data(), moves), "/L/LL");

    std::string why;
    std::vector<uint64_t> end;
    EXPECT_FALSE(PlaySolution(board.Model, board.State.data(), "/L/LL", &why, &end));
    EXPECT_EQ(why, "the moves end with the level not completed");
    EXPECT_NE(board.Model.Dump(end.data()).find("map:\n@...Gg..\n"), std::string::npos)
        << board.Model.Dump(end.data());

    EXPECT_FALSE(PlaySolution(board.Model, board.State.data(), "LLX", &why));
    EXPECT_EQ(why, "a solution has only the letters L, R, U, D and '/'");
    EXPECT_EQ(NormalizeSolution(" LL/ R\nD "), std::optional<std::string>("LL/RD"));
}
} // namespace
