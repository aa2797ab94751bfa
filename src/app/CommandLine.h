// The game's command line:
//   fruitfall [--headless] [--data DIR] [--home DIR] [--scene NAME | --level-file FILE]
//             [--script FILE|- | --solution MOVES] [--frames N] [--screenshot FILE] [--playdata FILE]
//             [--log] [--help]
//             [--version]
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ff
{
struct CommandLine
{
    bool Headless = false;
    bool Help = false;
    bool Version = false;
    bool Log = false;
    std::string DataDir;   // empty: found beside the executable
    std::string HomeDir;   // empty: $XDG_DATA_HOME/fruitfall
    std::string Scene;     // a scene of the scene list
    std::string LevelFile; // a level text anywhere on disk
    std::string Script;    // a play script, "-" for standard input
    std::string Solution;  // moves as text (L R U D, '/' switches snake), played from the start
    std::string Screenshot;
    std::string PlayData; // where the play-data record goes at quit; empty: nowhere
    std::optional<int> Frames;
};

// Parses argv; on a bad command line returns nothing and sets a_Error to a one-line message.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& a_Args, std::string& a_Error);

// The text printed by --help.
std::string UsageText();
} // namespace ff
