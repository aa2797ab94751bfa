// Start to the first interactive frame of the title screen and of the world map: everything the game
// does from its start (data roots, component classes, the art made by code, sounds, the scene list)
// through loading the scene and running its first frame, after which it answers input.
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameFrame.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{
void StartToFirstFrame(benchmark::State& a_State, const std::string& a_Scene)
{
    ff::CommandLine commandLine;
    commandLine.Headless = true;
    commandLine.DataDir = FRUITFALL_BENCH_DATA;
    commandLine.HomeDir = "/tmp/fruitfall-bench-home";
    commandLine.Scene = a_Scene;
    for (auto _ : a_State)
    {
        ff::SaveStateManager::Instance().Reset();
        int exitCode = 0;
        std::unique_ptr<ff::Engine> engine = ff::StartGame(commandLine, "fruitfall", exitCode);
        if (!engine) throw std::runtime_error("the scene " + a_Scene + " does not start");
        ff::RunGameFrame(*engine, 1.0f / 60.0f);
        benchmark::DoNotOptimize(engine->CurrentScene().RootCount());
        a_State.PauseTiming();
        engine.reset();
        a_State.ResumeTiming();
    }
}

void BM_StartToTitleScreen(benchmark::State& a_State)
{
    StartToFirstFrame(a_State, "T1_TitleScreen");
}
BENCHMARK(BM_StartToTitleScreen)->Unit(benchmark::kMillisecond);

void BM_StartToWorldMap(benchmark::State& a_State)
{
    StartToFirstFrame(a_State, "LevelSelector");
}
BENCHMARK(BM_StartToWorldMap)->Unit(benchmark::kMillisecond);
} // namespace
