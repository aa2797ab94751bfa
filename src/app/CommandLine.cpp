/*
 * Turns the argument words into a CommandLine, or returns nothing with a_Error set at the first
 * problem. Each word is matched against the known options, and those that need a value take the
 * following word through a small helper. Options that rule each other out are compared only after
 * the loop, so their order does not matter. Files, folders and scene names are stored as given,
 * without looking whether they exist.
 */
#include "app/CommandLine.h"

#include "solver/SolutionText.h"

#include <charconv>

namespace ff
{
// This text is separate from the parser: a new option must be added both here and in
// ParseCommandLine.
std::string UsageText()
{
    return "usage: fruitfall [--headless] [--data DIR] [--home DIR] [--scene NAME | --level-file FILE]\n"
           "                 [--script FILE|- | --solution MOVES] [--frames N] [--screenshot FILE]\n"
           "                 [--playdata FILE] [--log]\n"
           "                 [--help] [--version]\n"
           "\n"
           "  --headless         run without window and sound (scripted play, tests)\n"
           "  --data DIR         the game's data folder (default: beside the executable)\n"
           "  --home DIR         where saves live (default: $XDG_DATA_HOME/fruitfall)\n"
           "  --scene NAME       start in a scene of the scene list\n"
           "  --level-file FILE  play a level text file\n"
           "  --script FILE      play a script of moves and dumps ('-' reads standard input)\n"
           "  --solution MOVES   play moves given as text, e.g. LLURR/DD ('/' switches snake); in the\n"
           "                     window at a pace to watch, headless followed by a dump\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write a picture of the last frame (after the script or the frames)\n"
           "  --playdata FILE    write the record of this run's play as XML at quit\n"
           "  --log              print the game's diagnostics to standard error\n";
}

// Reading starts at index 0, so a_Args must not include the program's name. When an option is
// repeated, the last value wins. --help does not end the parsing: "--help --bogus" is still an
// error.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& a_Args, std::string& a_Error)
{
    CommandLine cl;
    for (size_t i = 0; i < a_Args.size(); ++i)
    {
        const std::string& arg = a_Args[i];
        // Moves the loop's own index forward, so the value is not read as an option afterwards.
        // The next word is taken whatever it looks like: "--data --log" sets the folder to "--log"
        // and leaves logging off.
        auto value = [&](std::string& a_Out)
        {
            if (i + 1 >= a_Args.size())
            {
                a_Error = arg + " needs a value";
                return false;
            }
            a_Out = a_Args[++i];
            return true;
        };
        if (arg == "--headless")
            cl.Headless = true;
        else if (arg == "--help" || arg == "-h")
            cl.Help = true;
        else if (arg == "--version")
            cl.Version = true;
        else if (arg == "--log")
            cl.Log = true;
        else if (arg == "--data")
        {
            if (!value(cl.DataDir)) return std::nullopt;
        }
        else if (arg == "--home")
        {
            if (!value(cl.HomeDir)) return std::nullopt;
        }
        else if (arg == "--scene")
        {
            if (!value(cl.Scene)) return std::nullopt;
        }
        else if (arg == "--level-file")
        {
            if (!value(cl.LevelFile)) return std::nullopt;
        }
        else if (arg == "--script")
        {
            if (!value(cl.Script)) return std::nullopt;
        }
        else if (arg == "--solution")
        {
            std::string text;
            if (!value(text)) return std::nullopt;
            // The typed text is kept apart from the normalized moves so that the error can quote
            // what was entered.
            const std::optional<std::string> moves = solver::NormalizeSolution(text);
            if (!moves)
            {
                a_Error = "--solution takes the letters L, R, U, D and '/', not '" + text + "'";
                return std::nullopt;
            }
            cl.Solution = *moves;
        }
        else if (arg == "--screenshot")
        {
            if (!value(cl.Screenshot)) return std::nullopt;
        }
        else if (arg == "--playdata")
        {
            if (!value(cl.PlayData)) return std::nullopt;
        }
        else if (arg == "--frames")
        {
            std::string text;
            if (!value(text)) return std::nullopt;
            int n = 0;
            // from_chars stops at the first character that does not fit and reports no error for
            // it, so "12x" is caught by comparing end with the end of the text. Empty text and
            // numbers too large for int set ec, and "-5" parses but fails the sign test. Zero is
            // accepted.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || end != text.data() + text.size() || n < 0)
            {
                a_Error = "--frames needs a whole number of frames, not '" + text + "'";
                return std::nullopt;
            }
            cl.Frames = n;
        }
        else
        {
            a_Error = "unknown argument '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    // An option counts as given when its value is not empty, so an empty value does not conflict
    // with anything.
    if (!cl.Script.empty() && !cl.Solution.empty())
    {
        a_Error = "--script and --solution exclude each other";
        return std::nullopt;
    }
    if (!cl.Scene.empty() && !cl.LevelFile.empty())
    {
        a_Error = "--scene and --level-file exclude each other";
        return std::nullopt;
    }
    return cl;
}
} // namespace ff
