// Whole-game frames on full-size levels (see big_level.h): a logic frame of a board at rest, a whole
// step (a snake's move, then frames until the board is at rest again), a snapshot load (undo/redo/
// restart) alone and with the frame it happens in, and how the rest frame and the load grow with the
// level (20 x 12 up to 160 x 100, four times the content per step).
#include "app/Game.h"
#include "app/HeadlessPlay.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "app/register_components.h"
#include "grid/GridLogic.h"
#include "persistence/SaveStateManager.h"
#include "pieces/Snake.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include "big_level.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace
{
struct BigLevelGame
{
    explicit BigLevelGame(const ff::LevelDescription& a_Level = fftest::BigLevel())
    {
        ff::PrepareGame(FRUITFALL_BENCH_DATA, "/tmp/fruitfall-bench-home");
        ff::SaveStateManager::Instance().Reset();
        std::vector<std::string> problems;
        if (!ff::BuildLevelScene(a_Level, problems)) throw std::runtime_error("bench level does not build");
        std::string settle;
        if (!play.Settle(settle)) throw std::runtime_error("bench level does not settle: " + settle);
    }
    ff::Snake* FirstSnake()
    {
        return engine.CurrentScene().Find("GridLogic", true)->GetComponentInChildren<ff::Snake>();
    }
    // Two recorded moves, so that loads go back and forth between steps 1 and 2 (step 0 ignores loads).
    void RecordTwoSteps()
    {
        std::string error;
        for (int i = 0; i < 2; ++i)
        {
            ff::Snake* snake = FirstSnake();
            if (snake == nullptr || !snake->Move(glm::vec3(-1.0f, 0.0f, 0.0f)) || !play.Settle(error))
                throw std::runtime_error("bench snake cannot move: " + error);
        }
        if (play.Grid()->CurrentStep() != 2) throw std::runtime_error("bench moves were not recorded");
    }
    ff::Engine engine;
    std::ostringstream out;
    ff::HeadlessPlay play{engine, out};
};

void BM_LogicFrameAtRest(benchmark::State& a_State)
{
    BigLevelGame game;
    for (auto _ : a_State)
        game.play.RunFrames(1);
}
BENCHMARK(BM_LogicFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_WholeMoveStep(benchmark::State& a_State)
{
    BigLevelGame game;
    float direction = 1.0f;
    std::string error;
    for (auto _ : a_State)
    {
        ff::Snake* snake = game.FirstSnake();
        if (snake == nullptr || !snake->Move(glm::vec3(0.0f, direction, 0.0f))) direction = -direction;
        game.play.Settle(error);
    }
}
BENCHMARK(BM_WholeMoveStep)->Unit(benchmark::kMillisecond);

// The load alone: new pieces built from the snapshot, the old ones destroyed.
void BM_SnapshotLoad(benchmark::State& a_State)
{
    BigLevelGame game;
    game.RecordTwoSteps();
    ff::GridLogic& grid = *game.play.Grid();
    int step = 1;
    for (auto _ : a_State)
    {
        grid.SetCurrentStep(step);
        game.engine.FlushDestroyQueue();
        step = 3 - step;
    }
}
BENCHMARK(BM_SnapshotLoad)->Unit(benchmark::kMicrosecond);

// The whole frame of an undo: the load, the new pieces' first callbacks, the old ones' destruction.
void BM_UndoFrame(benchmark::State& a_State)
{
    BigLevelGame game;
    game.RecordTwoSteps();
    ff::GridLogic& grid = *game.play.Grid();
    int step = 1;
    for (auto _ : a_State)
    {
        grid.SetCurrentStep(step);
        game.play.RunFrames(1);
        step = 3 - step;
    }
}
BENCHMARK(BM_UndoFrame)->Unit(benchmark::kMicrosecond);

void BM_GrowthRestFrame(benchmark::State& a_State)
{
    BigLevelGame game(fftest::GrowthLevel(static_cast<int>(a_State.range(0))));
    for (auto _ : a_State)
        game.play.RunFrames(1);
}
BENCHMARK(BM_GrowthRestFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_GrowthLoad(benchmark::State& a_State)
{
    BigLevelGame game(fftest::GrowthLevel(static_cast<int>(a_State.range(0))));
    game.RecordTwoSteps();
    ff::GridLogic& grid = *game.play.Grid();
    int step = 1;
    for (auto _ : a_State)
    {
        grid.SetCurrentStep(step);
        game.engine.FlushDestroyQueue();
        step = 3 - step;
    }
}
BENCHMARK(BM_GrowthLoad)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
} // namespace
