// Frames of the full-size level (40 x 25) in a real window, as a player sees them: run it on a display
// (an Xvfb server does: DISPLAY=:N). Prints the median and 95th percentile of the frame time, the
// frame rate and the CPU time per frame of all the process's threads (the software GL rasterizer
// draws on several).
//
//     fruitfall_window_bench [--frames N] [--msaa SAMPLES] [--unpaced]
//
// Paced (the default) waits for the engine's 60 frames a second, as the game does; --unpaced draws as
// fast as it can.
#include "app/Game.h"
#include "app/LevelLoader.h"
#include "input/MappedInput.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/WindowApp.h"

#include "big_level.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{
double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
} // namespace

int main(int argc, char** argv)
{
    int frames = 600, msaa = 0;
    bool paced = true;
    for (int i = 1; i < argc; ++i)
    {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--msaa" && i + 1 < argc)
            msaa = std::atoi(argv[++i]);
        else if (a == "--unpaced")
            paced = false;
        else
        {
            std::fprintf(stderr, "usage: %s [--frames N] [--msaa SAMPLES] [--unpaced]\n", argv[0]);
            return 2;
        }
    }
    if (std::getenv("DISPLAY") == nullptr)
    {
        std::fprintf(stderr, "no DISPLAY: start an Xvfb server and set DISPLAY\n");
        return 1;
    }
    ff::Engine engine;
    ff::PrepareGame(FRUITFALL_BENCH_DATA, "/tmp/fruitfall-bench-home");
    ff::SaveStateManager::Instance().Reset();
    ff::sdl::WindowOptions o;
    o.m_Width = 1280;
    o.m_Height = 720;
    o.m_HighDpi = false;
    o.m_Resizable = false;
    o.m_Msaa = msaa;
    o.m_VSync = false;
    o.m_PaceFrames = paced;
    o.m_Audio = false;
    ff::sdl::WindowApp app;
    std::string error;
    if (!app.Create(o, error))
    {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    engine.AddFrameStartHook([] { ff::MappedInput::Instance().Update(); });
    std::vector<std::string> problems;
    if (!ff::BuildLevelScene(fftest::BigLevel(), problems))
    {
        std::fprintf(stderr, "the level does not build\n");
        return 1;
    }
    for (int i = 0; i < 120; ++i)
        app.RunFrame(); // set up, fruit spawned, at rest

    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    const double cpuStart = ProcessCpuSeconds();
    const Clock::time_point wallStart = Clock::now();
    Clock::time_point last = wallStart;
    for (int i = 0; i < frames; ++i)
    {
        app.RunFrame();
        const Clock::time_point now = Clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    const double wall = std::chrono::duration<double>(last - wallStart).count();
    const double cpu = ProcessCpuSeconds() - cpuStart;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    auto percentile = [&](double p) {
        return sorted[std::min(sorted.size() - 1,
                               static_cast<size_t>(p * static_cast<double>(sorted.size())))];
    };
    std::printf("%s\n", app.Describe().c_str());
    std::printf("frames %d, msaa %d, %s\n", frames, msaa, paced ? "paced" : "unpaced");
    std::printf("frame median %.2f ms, p95 %.2f ms, %.1f fps\n", percentile(0.5), percentile(0.95),
                static_cast<double>(frames) / wall);
    std::printf("cpu per frame (all threads) %.2f ms\n", 1000.0 * cpu / static_cast<double>(frames));
    return 0;
}
