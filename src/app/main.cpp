// Fruitfall's entry point: parses the command line, starts the game and runs it in a window, or
// headless when asked (or when no window can be opened).
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameFrame.h"
#include "app/HeadlessPlay.h"
#include "input/MappedInput.h"
#include "persistence/PlatformSpecific.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "settings/PlayerSettings.h"

#ifdef FRUITFALL_HAS_WINDOW
#include "platform/sdl/WindowApp.h"
#endif

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <sstream>

namespace
{
#ifdef FRUITFALL_HAS_WINDOW
// F12 writes a picture of the game's own frame into the save folder, named by the time to the
// millisecond; a name taken already (two presses within a millisecond) gets a counter.
std::filesystem::path NextScreenshotPath()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "fruitfall-%Y%m%d-%H%M%S", &local);
    char name[96];
    std::snprintf(name, sizeof name, "%s-%03d", stamp, static_cast<int>(millis));
    const std::filesystem::path folder =
        std::filesystem::path(ff::PlatformSpecific::File::GetPersistentDataPath()) / "Screenshots";
    std::filesystem::path path = folder / (std::string(name) + ".png");
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = folder / (std::string(name) + "-" + std::to_string(n) + ".png");
    return path;
}

// Frames between the moves of a --solution played in the window, so that each can be followed.
constexpr int kSolutionPauseFrames = 12;

int RunWindowed(ff::Engine& a_Engine, const ff::CommandLine& a_CommandLine)
{
    const bool scripted = !a_CommandLine.Script.empty() || a_CommandLine.Frames.has_value();
    ff::sdl::WindowOptions options;
    options.m_Msaa = ff::WindowAntiAliasingSamples();
    const ff::PlayerSettings& chosen = ff::PlayerSettings::Current();
    if (!scripted)
    {
        options.m_FullScreen = chosen.m_FullScreen;
        if (chosen.m_Width > 0 && chosen.m_Height > 0)
        {
            options.m_Width = chosen.m_Width;
            options.m_Height = chosen.m_Height;
        }
    }
    options.m_AudioInBackground = true; // the first frame shows without waiting for the sound card
    if (scripted)
    {
        // Scripted runs in the window play exactly like headless ones: fixed frame time, no waiting.
        options.m_FixedDeltaTime = 1.0f / 60.0f;
        options.m_PaceFrames = false;
        options.m_VSync = false;
    }
    ff::sdl::WindowApp app;
    std::string error;
    if (!app.Create(options, error))
    {
        std::cerr << "fruitfall: no window (" << error << "); playing headless\n";
        return ff::RunScripted(a_Engine, a_CommandLine);
    }
    // The window runs the engine's frame inside its own; the action map reads the frame's input first.
    a_Engine.AddFrameStartHook([] { ff::MappedInput::Instance().Update(); });
    app.SetAfterEngineFrame([&a_Engine] { ff::RunExtraLogicFrames(a_Engine); });
    if (scripted)
        return ff::RunScripted(
            a_Engine, a_CommandLine, [&app] { app.RunFrame(); },
            [&app](const std::filesystem::path& a_Path, std::string& a_Error)
            { return app.Screenshot(a_Path, a_Error); });

    // A solution given on the command line plays first, at a pace a player can follow.
    if (!a_CommandLine.Solution.empty())
    {
        ff::HeadlessPlay play(a_Engine, std::cout,
                              [&app]
                              {
                                  if (!app.ShouldQuit()) app.RunFrame();
                              });
        std::istringstream script(ff::SolutionScript(a_CommandLine.Solution, kSolutionPauseFrames));
        if (play.Run(script, std::cerr) != 0 && app.ShouldQuit()) return 0;
    }

    bool wantShot = false;
    a_Engine.AddFrameStartHook(
        [&wantShot]
        {
            if (ff::Input::Instance().KeyPressed(ff::Key::F12)) wantShot = true;
        });
    while (!app.ShouldQuit())
    {
        app.RunFrame();
        if (wantShot)
        {
            wantShot = false;
            std::filesystem::path path = NextScreenshotPath();
            std::error_code ec;
            std::filesystem::create_directories(path.parent_path(), ec);
            if (app.Screenshot(path, error))
                ff::EngineLog("Screenshot written to " + path.string());
            else
                ff::EngineLog("Screenshot failed: " + error);
        }
    }
    // The window only notes the close: the quit reaches the game here, once.
    return ff::QuitGame(a_Engine, a_CommandLine);
}
#endif
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto commandLine = ff::ParseCommandLine(args, error);
    if (!commandLine)
    {
        std::cerr << "fruitfall: " << error << "\n";
        return 2;
    }
    if (commandLine->Help)
    {
        std::cout << ff::UsageText();
        return 0;
    }
    if (commandLine->Version)
    {
        std::cout << "fruitfall " << FRUITFALL_VERSION << "\n";
        return 0;
    }
    int exitCode = 0;
    std::unique_ptr<ff::Engine> engine = ff::StartGame(*commandLine, argv[0], exitCode);
    if (!engine) return exitCode;
#ifdef FRUITFALL_HAS_WINDOW
    if (!commandLine->Headless) return RunWindowed(*engine, *commandLine);
#endif
    if (!commandLine->Screenshot.empty() && !commandLine->Headless)
        std::cerr << "fruitfall: this build has no window; playing headless\n";
    return ff::RunScripted(*engine, *commandLine);
}
