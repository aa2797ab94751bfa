// Whole-game frames on a full-size level (40 x 25): one logic frame of a board at rest, and one whole
// step (a snake's move, then frames until the board is at rest again).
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
#include <string>

namespace
{
struct BigLevelGame
{
    BigLevelGame()
    {
        ff::PrepareGame(FRUITFALL_BENCH_DATA, "/tmp/fruitfall-bench-home");
        ff::SaveStateManager::Instance().Reset();
        ff::LevelError error;
        auto level = ff::ParseLevel(fftest::BigLevel(), error);
        std::vector<std::string> problems;
        if (!level || !ff::BuildLevelScene(*level, problems)) throw std::runtime_error("bench level does not build");
        std::string settle;
        play.Settle(settle);
    }
    ff::Snake* FirstSnake()
    {
        return engine.CurrentScene().Find("GridLogic", true)->GetComponentInChildren<ff::Snake>();
    }
    ff::Engine engine;
    std::ostringstream out;
    ff::HeadlessPlay play{engine, out};
};

void BM_LogicFrameAtRest(benchmark::State& a_State)
{
    BigLevelGame game;
    for (auto _ : a_State) game.play.RunFrames(1);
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
} // namespace
