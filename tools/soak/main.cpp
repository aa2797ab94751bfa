// fruitfall-soak: plays random moves, undos, redos, restarts and switches on levels, headless, and
// checks after every step what must always hold (SoakInvariants.h); moves that record a new step are
// also undone and redone, which must give the same board. A failure prints the level and the script
// that reaches it, so it replays with `fruitfall --headless --level-file L --script S`.
//
//   fruitfall-soak [--data DIR] [--steps N] [--seed S] [--random-levels K] [LEVEL...]
#include "RandomLevel.h"
#include "SoakInvariants.h"

#include "app/Game.h"
#include "app/HeadlessPlay.h"
#include "app/LevelLoader.h"
#include "grid/GridLogic.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct Options
{
    fs::path DataDir;
    long Steps = 100000;
    unsigned Seed = 1;
    int RandomLevels = 40;
    std::vector<fs::path> Levels;
};

struct Totals
{
    long Steps = 0, Checks = 0, RoundTrips = 0, Completions = 0, Failures = 0;
};

// One level played until its share of steps is used up; a completed level starts again.
class LevelSoak
{
  public:
    LevelSoak(const fs::path& a_Level, const fs::path& a_DataDir, std::mt19937& a_Random, Totals& a_Totals)
        : m_Level(a_Level), m_DataDir(a_DataDir), m_Random(a_Random), m_Totals(a_Totals)
    {
    }

    // Returns false at the first failure (printed).
    bool Run(long a_Steps)
    {
        if (!Start()) return false;
        for (long i = 0; i < a_Steps; ++i)
        {
            if (m_Play->LevelCompleted())
            {
                ++m_Totals.Completions;
                if (!Start()) return false;
            }
            if (!Step()) return false;
            ++m_Totals.Steps;
        }
        return true;
    }

  private:
    bool Start()
    {
        m_Play.reset();
        m_Engine = std::make_unique<ff::Engine>();
        ff::AddLevelSceneSources(*m_Engine, m_DataDir, m_Level);
        m_Script.clear();
        if (!m_Engine->LoadSceneNow(ff::LevelSceneName(m_Level))) return Fail("the level does not open");
        m_Play = std::make_unique<ff::HeadlessPlay>(*m_Engine, m_Dumps);
        return Command("settle") && Check();
    }

    const char* PickAction()
    {
        static const char* kActions[] = {"left", "right", "up",   "down", "left",   "right",
                                         "up",   "down",  "undo", "redo", "switch", "restart"};
        const int weights[] = {8, 8, 8, 8, 0, 0, 0, 0, 4, 3, 3, 1};
        std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
        return kActions[pick(m_Random)];
    }

    bool Step()
    {
        const std::string before = Dump();
        const std::string action = PickAction();
        if (!Command(action) || !Check()) return false;
        const std::string after = Dump();
        const int stepBefore = ff::soak::DumpStep(before), stepAfter = ff::soak::DumpStep(after);
        const bool isMove = action == "left" || action == "right" || action == "up" || action == "down";
        // A move that recorded a new step from above step 0 comes back whole after undo and redo.
        if (isMove && stepBefore > 0 && stepAfter == stepBefore + 1 && !m_Play->LevelCompleted())
        {
            ++m_Totals.RoundTrips;
            if (!Command("undo") || !Check() || !Command("redo") || !Check()) return false;
            const std::string again = Dump();
            if (again != after)
                return Fail("undo then redo after '" + action + "' changed the board:\n--- after the move\n" +
                            after + "--- after undo, redo\n" + again);
        }
        return true;
    }

    bool Command(const std::string& a_Line)
    {
        m_Script += a_Line + "\n";
        std::istringstream script(a_Line + "\n");
        std::ostringstream errors;
        if (m_Play->Run(script, errors) != 0) return Fail("'" + a_Line + "' failed: " + errors.str());
        return true;
    }

    std::string Dump()
    {
        m_Dumps.str("");
        std::istringstream script("dump\n");
        std::ostringstream errors;
        m_Play->Run(script, errors);
        return m_Dumps.str();
    }

    bool Check()
    {
        ++m_Totals.Checks;
        std::vector<std::string> faults;
        if (const ff::GridLogic* grid = m_Play->Grid()) faults = ff::soak::CheckRegistry(*grid);
        for (std::string& fault : ff::soak::CheckSnakeLines(Dump()))
            faults.push_back(std::move(fault));
        if (faults.empty()) return true;
        std::string text;
        for (const std::string& fault : faults)
            text += "  " + fault + "\n";
        return Fail("the board breaks its invariants:\n" + text + Dump());
    }

    bool Fail(const std::string& a_What)
    {
        ++m_Totals.Failures;
        const fs::path script =
            fs::temp_directory_path() / ("soak-failure-" + std::to_string(m_Totals.Failures) + ".script");
        std::ofstream(script) << m_Script;
        std::cerr << "soak: " << m_Level.string() << ": " << a_What
                  << "\n  replay: fruitfall --headless --level-file " << m_Level.string() << " --script "
                  << script.string() << "\n";
        return false;
    }

    fs::path m_Level, m_DataDir;
    std::mt19937& m_Random;
    Totals& m_Totals;
    std::unique_ptr<ff::Engine> m_Engine;
    std::unique_ptr<ff::HeadlessPlay> m_Play;
    std::ostringstream m_Dumps;
    std::string m_Script;
};

bool ParseOptions(int argc, char** argv, Options& a_Options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--data" && (v = value()))
            a_Options.DataDir = v;
        else if (arg == "--steps" && (v = value()))
            a_Options.Steps = std::atol(v);
        else if (arg == "--seed" && (v = value()))
            a_Options.Seed = unsigned(std::atol(v));
        else if (arg == "--random-levels" && (v = value()))
            a_Options.RandomLevels = std::atoi(v);
        else if (arg.rfind("--", 0) == 0)
            return false;
        else
            a_Options.Levels.push_back(arg);
    }
    return a_Options.Steps > 0;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::cerr
            << "usage: fruitfall-soak [--data DIR] [--steps N] [--seed S] [--random-levels K] [LEVEL...]\n";
        return 2;
    }
    // Beside the game in the build tree unless given.
    fs::path dataDir = options.DataDir;
    if (dataDir.empty()) dataDir = fs::absolute(argv[0]).parent_path() / ".." / ".." / "data";
    dataDir = fs::weakly_canonical(dataDir); // the game's files refuse paths that climb with "."
    const fs::path home = fs::temp_directory_path() / ("fruitfall-soak-" + std::to_string(::getpid()));
    fs::remove_all(home); // a fresh save folder: nothing from an earlier run may change the play
    fs::create_directories(home);
    ff::PrepareGame(dataDir, home);

    std::mt19937 random(options.Seed);
    // The random levels are written beside the save folder; a refused text is simply not played.
    int generated = 0;
    for (int i = 0; i < options.RandomLevels; ++i)
    {
        const fs::path file = home / ("Random" + std::to_string(i) + ".level");
        std::ofstream(file) << ff::soak::RandomLevelText(random);
        std::string error;
        if (!ff::ReadLevelFile(file, error)) continue;
        options.Levels.push_back(file);
        ++generated;
    }
    if (options.Levels.empty())
    {
        std::cerr << "soak: no level to play\n";
        return 2;
    }

    const auto started = std::chrono::steady_clock::now();
    Totals totals;
    const long share = std::max(1L, options.Steps / long(options.Levels.size()));
    for (const fs::path& level : options.Levels)
    {
        LevelSoak soak(level, dataDir, random, totals);
        if (!soak.Run(share)) break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "soak: %zu levels (%d generated), %ld steps, %ld checks, %ld undo-redo round trips, %ld completions, "
        "%ld failures, %.1f s\n",
        options.Levels.size(), generated, totals.Steps, totals.Checks, totals.RoundTrips, totals.Completions,
        totals.Failures, seconds);
    return totals.Failures == 0 ? 0 : 1;
}
