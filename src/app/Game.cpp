/*
 * Takes a run from the command line to a loaded first scene and, at its end, from the last frame
 * to an exit code. StartGame finds the data folder, lets PrepareGame set the file roots and
 * register the components and art, loads the save and settings, then gives the engine its scene
 * sources and opens a scene. A caller with no window hands that engine to RunScripted, which plays
 * through a HeadlessPlay and then calls QuitGame. File roots, save state and settings are shared
 * by the whole process, so the order in StartGame matters.
 */
#include "app/Game.h"

#include "animation/VertexAnimationCache.h"
#include "app/HeadlessPlay.h"
#include "app/LevelLoader.h"
#include "app/register_components.h"
#include "art/BoardArt.h"
#include "art/InterfaceArt.h"
#include "art/ShellArt.h"
#include "art/SnakeArt.h"
#include "audio/SoundIndex.h"
#include "input/MappedInput.h"
#include "persistence/DataTracker.h"
#include "persistence/PlatformSpecific.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"
#include "settings/PlayerSettings.h"
#include "worldmap/SceneFlow.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace ff
{
std::filesystem::path FindDataDir(const std::filesystem::path& a_Executable, const std::string& a_Override)
{
    // An override is returned unchecked, with no fallback to the other places; StartGame is the
    // one to test that the folder exists.
    if (!a_Override.empty()) return a_Override;
    std::error_code ec;
    // Resolving links makes the search start beside the real executable, even when it was started
    // through a symbolic link elsewhere. If that fails, the path is used as given.
    std::filesystem::path exe = std::filesystem::canonical(a_Executable, ec);
    if (ec) exe = a_Executable;
    std::filesystem::path dir = exe.parent_path();
    // The templates subfolder decides, so an unrelated folder named data is passed over. For
    // /opt/ff/bin/fruitfall the tests are /opt/ff/bin/data/templates, then
    // /opt/ff/bin/../share/fruitfall/templates.
    for (const auto& candidate : {dir / "data", dir / ".." / "share" / "fruitfall"})
        if (std::filesystem::is_directory(candidate / "templates")) return candidate;
    // With no match a path is still returned, which gives StartGame a folder to name in its
    // message.
    return dir / "data";
}

void SetFileRoots(const std::filesystem::path& a_DataDir, const std::filesystem::path& a_HomeDir)
{
    Resources::SetDataDir(a_DataDir);
    PlatformSpecific::File::SetPackedRoot(a_DataDir.string());
    // The default is resolved once here, so the save files and the input mapping get the same
    // folder.
    std::string home =
        a_HomeDir.empty() ? PlatformSpecific::File::DefaultPersistentRoot() : a_HomeDir.string();
    PlatformSpecific::File::SetPersistentRoot(home);
    VertexAnimationCache::SetPackedFilesRoot(a_DataDir.string());
    VertexAnimationCache::SetPackedFileReader(
        [](const std::string& a_Path) -> std::optional<std::vector<uint8_t>>
        {
            // Root and path are joined as plain strings, so the separator must come from one of
            // the two.
            auto bytes = PlatformSpecific::File::Open(PlatformSpecific::File::GetPackedRoot() + a_Path);
            if (!bytes) return std::nullopt;
            return std::move(bytes.Value());
        });
    MappedInput::SetFileRoots(a_DataDir.string(), home);
}

int WindowAntiAliasingSamples()
{
    // Reads the loaded save values, so call it after StartGame has recreated the save state. The
    // match is exact: "True" gives 4, while "true" or a missing entry gives 0.
    const auto& values = SaveStateManager::Instance().m_Values;
    auto hq = values.find("HQ");
    return hq != values.end() && hq->second == "True" ? 4 : 0;
}

void PrepareGame(const std::filesystem::path& a_DataDir, const std::filesystem::path& a_HomeDir)
{
    // The roots come first, so that a later step that opens a file already finds the right
    // folders.
    SetFileRoots(a_DataDir, a_HomeDir);
    RegisterComponents();
    RegisterSnakeArt();
    RegisterBoardArt();
    RegisterShellArt();
    RegisterInterfaceArt();
    LoadGameSounds();
}

std::unique_ptr<Engine> StartGame(const CommandLine& a_CommandLine, const std::filesystem::path& a_Executable,
                                  int& a_ExitCode)
{
    // Failure is assumed from the start: every early return leaves 1 here, and the code becomes 0
    // only once the first scene is open.
    a_ExitCode = 1;
    if (a_CommandLine.Log) SetDiagnosticsEnabled(true);
    std::filesystem::path dataDir = FindDataDir(a_Executable, a_CommandLine.DataDir);
    if (!std::filesystem::is_directory(dataDir))
    {
        std::cerr << "fruitfall: no data folder at " << dataDir.string() << " (use --data DIR)\n";
        return nullptr;
    }
    PrepareGame(dataDir, a_CommandLine.HomeDir);
    // A level file played on its own keeps no progress; every other run reads and writes the save file.
    SaveStateManager::SetStandAlone(!a_CommandLine.LevelFile.empty());
    // Must follow PrepareGame, which sets the save folder, and SetStandAlone, which decides how
    // the save is used; the settings are reloaded only after it.
    SaveStateManager::Recreate();
    // The player's own display and sound choices; the window takes its screen mode from them too.
    PlayerSettings::Reload();
    PlayerSettings::Current().ApplySoundAndQuality();

    // A level file given on the command line is checked first, so that its faults read clearly.
    std::filesystem::path levelFile = a_CommandLine.LevelFile;
    if (!levelFile.empty())
    {
        std::string error;
        // Only the verdict and the message are used here; the scene itself is built later through
        // the source added by AddLevelSceneSources.
        if (!ReadLevelFile(levelFile, error))
        {
            std::cerr << error << "\n";
            return nullptr;
        }
    }

    auto engine = std::make_unique<Engine>();
    engine->SetSceneList(Resources::ReadSceneList());
    // A scene source is a pair: the first function tells whether it knows a name, the second fills
    // the scene for that name.
    engine->AddSceneSource([](const std::string& n) { return Resources::SceneFileExists(n); },
                           [](const std::string& n, Scene& s) { return Resources::BuildSceneFile(n, s); });
    AddLevelSceneSources(*engine, dataDir, levelFile);

    // Without a scene or a level file the game starts as a player starts it: at the boot scene.
    std::string first = !levelFile.empty()             ? LevelSceneName(levelFile)
                        : !a_CommandLine.Scene.empty() ? a_CommandLine.Scene
                                                       : std::string(kBootScene);
    // An empty name fails before the engine is asked. On either failure the engine is destroyed
    // with the local pointer and the caller gets null.
    if (first.empty() || !engine->LoadSceneNow(first))
    {
        std::cerr << "fruitfall: cannot open the scene '" << first << "'\n";
        return nullptr;
    }
    a_ExitCode = 0;
    return engine;
}

std::string SolutionScript(const std::string& a_Solution, int a_PauseFrames)
{
    // "LU/" with a pause of 2 becomes left, wait 2, up, wait 2, switch, wait 2, dump, each on its
    // own line. An empty solution gives just the dump.
    std::string script;
    for (char c : a_Solution)
    {
        switch (c)
        {
        case 'L':
            script += "left\n";
            break;
        case 'R':
            script += "right\n";
            break;
        case 'U':
            script += "up\n";
            break;
        case 'D':
            script += "down\n";
            break;
        case '/':
            script += "switch\n";
            break;
        default:
            // Goes on with the next character of the loop, so a space or a lower-case letter adds
            // neither a command nor a pause.
            continue;
        }
        if (a_PauseFrames > 0) script += "wait " + std::to_string(a_PauseFrames) + "\n";
    }
    return script + "dump\n";
}

namespace
{
// The script, or --frames frames, and the screenshot after it.
int PlayScript(Engine& a_Engine, const CommandLine& a_CommandLine, std::function<void()> a_RunFrame,
               std::function<bool(const std::filesystem::path&, std::string&)> a_Screenshot)
{
    HeadlessPlay play(a_Engine, std::cout, std::move(a_RunFrame));
    int code = 0;
    // A solution wins over a script, and --frames counts only when neither is given.
    if (!a_CommandLine.Solution.empty())
    {
        std::istringstream script(SolutionScript(a_CommandLine.Solution, 0));
        code = play.Run(script, std::cerr);
    }
    else if (a_CommandLine.Script.empty())
    {
        // Runs exactly the frames asked for, one by default, without waiting for the scene to come
        // to rest as a script does.
        play.RunFrames(a_CommandLine.Frames.value_or(1));
    }
    else if (a_CommandLine.Script == "-")
    {
        code = play.Run(std::cin, std::cerr);
    }
    else
    {
        std::ifstream script(a_CommandLine.Script);
        if (!script)
        {
            std::cerr << "fruitfall: cannot read the script " << a_CommandLine.Script << "\n";
            // Leaves before the screenshot, but RunScripted still calls QuitGame afterwards.
            return 1;
        }
        code = play.Run(script, std::cerr);
    }
    // The end of a script is a player's quit: an unfinished level hands its history to the store, and
    // the progress is saved, so that a second run with the same home resumes.
    a_Engine.SendApplicationQuit();
    if (!a_CommandLine.Screenshot.empty())
    {
        std::string error;
        if (!a_Screenshot)
        {
            std::cerr << "fruitfall: --screenshot needs the window (this run is headless)\n";
            // A script's own failure code is kept: 2 stays 2, while 0 becomes 1 because the
            // picture was asked for and not made.
            return code != 0 ? code : 1;
        }
        if (!a_Screenshot(a_CommandLine.Screenshot, error))
        {
            std::cerr << "fruitfall: screenshot failed: " << error << "\n";
            return code != 0 ? code : 1;
        }
    }
    return code;
}
} // namespace

int FinishRun(const CommandLine& a_CommandLine)
{
    if (a_CommandLine.PlayData.empty()) return 0;
    std::string error;
    if (!DataTracker::Instance().WriteXml(a_CommandLine.PlayData, error))
    {
        std::cerr << "fruitfall: the play data cannot be written: " << error << "\n";
        return 1;
    }
    return 0;
}

int QuitGame(Engine& a_Engine, const CommandLine& a_CommandLine)
{
    // Components hand over what must outlive the run (an unfinished level's history) and save.
    a_Engine.SendApplicationQuit();
    return FinishRun(a_CommandLine);
}

int RunScripted(Engine& a_Engine, const CommandLine& a_CommandLine, std::function<void()> a_RunFrame,
                std::function<bool(const std::filesystem::path&, std::string&)> a_Screenshot)
{
    const int code = PlayScript(a_Engine, a_CommandLine, std::move(a_RunFrame), std::move(a_Screenshot));
    // The end of a script is a player's quit.
    const int quit = QuitGame(a_Engine, a_CommandLine);
    // The script's code comes first. A script that ends with 2 returns 2 even if the play data
    // fails too; a good script with failed play data returns 1.
    return code != 0 ? code : quit;
}
} // namespace ff
