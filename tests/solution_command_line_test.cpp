// The command line's --solution: a solution text is taken in its plain form, bad letters are refused
// with a message, and it cannot be combined with a script.
#include "app/CommandLine.h"
#include "app/Game.h"

#include <gtest/gtest.h>

namespace
{
TEST(SolutionCommandLine, TakesSolutionTextsAndRefusesWhatIsNotOne)
{
    struct Case
    {
        std::vector<std::string> Args;
        std::string Solution; // as parsed, when accepted
        std::string Error;    // the message, when refused
    };
    const Case cases[] = {
        {{"--solution", "RRU/LLD"}, "RRU/LLD", ""},
        {{"--solution", " RR U\tD "}, "RRUD", ""},
        {{"--solution", "RRX"}, "", "--solution takes the letters L, R, U, D and '/', not 'RRX'"},
        {{"--solution", "rr"}, "", "--solution takes the letters L, R, U, D and '/', not 'rr'"},
        {{"--solution"}, "", "--solution needs a value"},
        {{"--script", "-", "--solution", "R"}, "", "--script and --solution exclude each other"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        const auto parsed = ff::ParseCommandLine(c.Args, error);
        EXPECT_EQ(parsed.has_value(), c.Error.empty()) << c.Args.back();
        EXPECT_EQ(error, c.Error);
        if (parsed)
        {
            EXPECT_EQ(parsed->Solution, c.Solution);
        }
    }
}

TEST(SolutionCommandLine, ASolutionBecomesTheScriptAPlayerWouldType)
{
    EXPECT_EQ(ff::SolutionScript("RU/L", 0), "right\nup\nswitch\nleft\ndump\n");
    EXPECT_EQ(ff::SolutionScript("D", 12), "down\nwait 12\ndump\n");
}
} // namespace
