// The game as a program: finds its data, registers its components, sets up the engine with its
// scenes and file roots, and runs either headless (scripted play, tests) or in a window.
#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace ff
{
// The data folder: --data, else "data" beside the executable, else an installed share/fruitfall.
std::filesystem::path FindDataDir(const std::filesystem::path& a_Executable, const std::string& a_Override);

// Points every file reader of the game at the data folder and the save folder.
void SetFileRoots(const std::filesystem::path& a_DataDir, const std::filesystem::path& a_HomeDir);

class Engine;

// Samples of anti-aliasing the window starts with: 4 when the player's "HQ" setting is "True", else
// none (the default; multisampling costs more than half the frame under software rendering).
int WindowAntiAliasingSamples();

// Everything the game needs before its first scene: file roots, the component classes, the art made by
// code and the sounds. Tests, tools and benchmarks that build game scenes call it too.
void PrepareGame(const std::filesystem::path& a_DataDir, const std::filesystem::path& a_HomeDir);

// Sets the game up as the command line asks: file roots, components, the scene list and the first
// scene. Nothing when it cannot start; a_ExitCode then holds the process exit code (the reason is
// printed).
std::unique_ptr<Engine> StartGame(const CommandLine& a_CommandLine, const std::filesystem::path& a_Executable,
                                  int& a_ExitCode);

// A solution text as a play script: one command per letter ('/' is "switch"), each followed by
// a_PauseFrames frames, and a dump at the end.
std::string SolutionScript(const std::string& a_Solution, int a_PauseFrames);

// Runs the started game without a window: the script (or the solution), or --frames frames, then quits it as
// a player does (QuitGame). a_RunFrame runs one frame (default: one engine frame of 1/60 s); a_Screenshot
// writes the picture --screenshot asks for. Returns the process exit code.
int RunScripted(Engine& a_Engine, const CommandLine& a_CommandLine, std::function<void()> a_RunFrame = {},
                std::function<bool(const std::filesystem::path&, std::string&)> a_Screenshot = {});

// The end of a run: the application's quit goes to every component (an unfinished level hands its
// history to the progress store, which saves), then FinishRun. Returns 0, or 1 when the play data
// could not be written.
int QuitGame(Engine& a_Engine, const CommandLine& a_CommandLine);
// What follows the application's quit: the play data is written if --playdata asks.
int FinishRun(const CommandLine& a_CommandLine);
} // namespace ff
