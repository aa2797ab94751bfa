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
#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace
{
// Ground along the bottom with a few ledges, 60 single-cell boxes on it, fruit above, a goal and
// two snakes.
std::string BigLevel()
{
    std::string map;
    for (int y = 24; y >= 0; --y)
    {
        std::string row(40, '.');
        if (y == 0) row.assign(40, '#');
        if (y == 1)
            for (int x = 0; x < 40; x += 2) row[static_cast<size_t>(x)] = static_cast<char>('1' + (x / 2) % 9);
        if (y == 8 || y == 14) row.replace(4, 30, std::string(30, '#'));
        if (y == 9 || y == 15)
            for (int x = 6; x < 34; x += 3) row[static_cast<size_t>(x)] = '*';
        if (y == 20) row[20] = '@';
        if (y == 2) row.replace(1, 3, "Rrr");
        if (y == 9) row.replace(35, 3, "Ggg");
        map += row + "\n";
    }
    return "title: Bench\ngoals: food\nmap:\n" + map;
}

struct BigLevelGame
{
    BigLevelGame()
    {
        ff::SetFileRoots(FRUITFALL_BENCH_DATA, "/tmp/fruitfall-bench-home");
        ff::RegisterComponents();
        ff::SaveStateManager::Instance().Reset();
        ff::LevelError error;
        auto level = ff::ParseLevel(BigLevel(), error);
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
