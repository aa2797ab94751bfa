// Cost of one rendered frame of a full-size level (40 x 25) with the game's own art at 1280 x 720,
// offscreen, and of one whole frame (logic and drawing). Skips where no OpenGL context can be made.
#include "app/Game.h"
#include "app/GameFrame.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "app/register_components.h"
#include "input/MappedInput.h"
#include "persistence/SaveStateManager.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/WindowApp.h"

#include "offscreen_window.h"

#include "big_level.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
struct LevelInWindow
{
    ff::Engine Engine;
    ff::sdl::WindowApp App;
    std::string Error;
    bool Ok = false;

    LevelInWindow()
    {
        ff::PrepareGame(FRUITFALL_BENCH_DATA, "/tmp/fruitfall-bench-home");
        ff::SaveStateManager::Instance().Reset();
        const ff::sdl::WindowOptions o = fftest::OffscreenBenchWindow();
        if (!App.Create(o, Error)) return;
        Engine.AddFrameStartHook([] { ff::MappedInput::Instance().Update(); });
        std::vector<std::string> problems;
        Ok = ff::BuildLevelScene(fftest::BigLevel(), problems);
        for (int i = 0; i < 120 && Ok; ++i)
            App.RunFrame(); // set up, fruit spawned, at rest
        // FRUITFALL_SCREENSHOT=FILE keeps a picture of what is being measured.
        if (const char* shot = std::getenv("FRUITFALL_SCREENSHOT"); Ok && shot != nullptr)
            App.Screenshot(shot, Error);
    }
};

void BM_RenderLevelFrame(benchmark::State& a_State)
{
    LevelInWindow level;
    if (!level.Ok)
    {
        a_State.SkipWithError(("no OpenGL context: " + level.Error).c_str());
        return;
    }
    for (auto _ : a_State)
        level.App.Render();
    // What one frame draws: the draw calls of the opaque and the blended part of each camera.
    const ff::RenderFrame frame = ff::BuildRenderFrame(level.Engine);
    double opaque = 0, blended = 0;
    for (const auto& pass : frame.m_Cameras)
    {
        opaque += static_cast<double>(pass.m_Opaque.size());
        blended += static_cast<double>(pass.m_Blended.size());
    }
    a_State.counters["opaque_draws"] = opaque;
    a_State.counters["blended_draws"] = blended;
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond);

void BM_WholeWindowFrame(benchmark::State& a_State)
{
    LevelInWindow level;
    if (!level.Ok)
    {
        a_State.SkipWithError(("no OpenGL context: " + level.Error).c_str());
        return;
    }
    for (auto _ : a_State)
        level.App.RunFrame();
}
BENCHMARK(BM_WholeWindowFrame)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
