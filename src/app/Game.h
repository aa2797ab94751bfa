// The game as a program: finds its data, registers its components, sets up the engine with its
// scenes and file roots, and runs either headless (scripted play, tests) or in a window.
#pragma once

#include "app/CommandLine.h"

#include <filesystem>

namespace ff
{
// The data folder: --data, else "data" beside the executable, else an installed share/fruitfall.
std::filesystem::path FindDataDir(const std::filesystem::path& a_Executable, const std::string& a_Override);

// Points every file reader of the game at the data folder and the save folder.
void SetFileRoots(const std::filesystem::path& a_DataDir, const std::filesystem::path& a_HomeDir);

// Runs the game as the command line asks; returns the process exit code.
int RunGame(const CommandLine& a_CommandLine, const std::filesystem::path& a_Executable);
} // namespace ff
