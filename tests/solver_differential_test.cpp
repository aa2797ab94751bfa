// The board model against the real game: random small levels and random scripts are played through
// both, and after every command the board (map, snakes, selection, completion) must be the same. Any
// difference is a fault in one of the two.
#include "test_engine.h"

#include "app/HeadlessPlay.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "app/SolverBoards.h"
#include "grid/GridLogic.h"
#include "platform/scene/GameObject.h"
#include "solver/BoardModel.h"
#include "solver/SolutionText.h"

#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

namespace
{
using namespace ff::solver;

// A random level text: a floor with holes, a few walls, snakes, boxes, fruit, maybe spikes, a portal
// pair, a goal and goal slots. Every snake's cells are given in the header, so no body is ambiguous.
std::string RandomLevel(std::mt19937& a_Rng)
{
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(a_Rng) < p; };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(a_Rng); };
    const int w = pick(6, 9), h = pick(5, 7);
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    auto at = [&](int x, int y) -> char&
    { return rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)]; };
    for (int x = 0; x < w; ++x)
        at(x, 0) = chance(0.18) ? (chance(0.4) ? '^' : '.') : '#';
    for (int y = 1; y < h - 2; ++y)
        for (int x = 0; x < w; ++x)
            if (chance(0.08)) at(x, y) = '#';
    auto freeCell = [&](int& x, int& y)
    {
        for (int tries = 0; tries < 200; ++tries)
        {
            x = pick(0, w - 1);
            y = pick(1, h - 1);
            if (at(x, y) == '.') return true;
        }
        return false;
    };

    std::string header;
    const int snakes = chance(0.35) ? 2 : 1;
    const char letters[2] = {'R', 'G'};
    for (int s = 0; s < snakes; ++s)
    {
        const int length = pick(2, 4);
        for (int tries = 0; tries < 100; ++tries)
        {
            int x = 0, y = 0;
            if (!freeCell(x, y)) break;
            std::vector<std::pair<int, int>> cells{{x, y}};
            std::set<std::pair<int, int>> used{{x, y}};
            while (static_cast<int>(cells.size()) < length)
            {
                static const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                std::vector<std::pair<int, int>> options;
                for (const auto& d : steps)
                {
                    const int nx = cells.back().first + d[0], ny = cells.back().second + d[1];
                    if (nx >= 0 && nx < w && ny >= 1 && ny < h && at(nx, ny) == '.' && !used.count({nx, ny}))
                        options.emplace_back(nx, ny);
                }
                if (options.empty()) break;
                cells.push_back(options[static_cast<size_t>(pick(0, static_cast<int>(options.size()) - 1))]);
                used.insert(cells.back());
            }
            if (static_cast<int>(cells.size()) < length) continue;
            header += std::string("snake ") + letters[s] + ":";
            for (size_t k = 0; k < cells.size(); ++k)
            {
                at(cells[k].first, cells[k].second) =
                    k == 0 ? letters[s] : static_cast<char>(letters[s] - 'A' + 'a');
                header += " " + std::to_string(cells[k].first) + "," + std::to_string(cells[k].second);
            }
            header += "\n";
            break;
        }
    }
    auto place = [&](char a_Glyph)
    {
        int x = 0, y = 0;
        if (freeCell(x, y)) at(x, y) = a_Glyph;
        return std::make_pair(x, y);
    };
    for (int b = pick(0, 2), digit = 1; b > 0; --b, ++digit)
    {
        auto [x, y] = place(static_cast<char>('0' + digit));
        if (chance(0.3) && x + 1 < w && at(x + 1, y) == '.') at(x + 1, y) = static_cast<char>('0' + digit);
    }
    for (int f = pick(0, 2); f > 0; --f)
        place('*');
    if (chance(0.8)) place('@');
    if (chance(0.35))
    {
        place('(');
        place(')');
    }
    std::string goals = "snakes";
    if (chance(0.2))
    {
        place('+');
        goals = chance(0.5) ? "slots" : "snakes slots";
    }
    if (chance(0.15)) goals += " food";

    std::string text = "title: Random\ngoals: " + goals + "\n" + header + "map:\n";
    for (const auto& r : rows)
        text += r + "\n";
    return text;
}

struct Command
{
    std::string Word;
    Dir Direction = Dir::Left;
};

std::vector<Command> RandomScript(std::mt19937& a_Rng, bool a_TwoSnakes)
{
    std::vector<Command> script;
    const int length = std::uniform_int_distribution<int>(6, 14)(a_Rng);
    for (int i = 0; i < length; ++i)
    {
        if (a_TwoSnakes && std::uniform_int_distribution<int>(0, 6)(a_Rng) == 0)
        {
            script.push_back({"switch"});
            continue;
        }
        static const Command moves[4] = {
            {"left", Dir::Left}, {"right", Dir::Right}, {"up", Dir::Up}, {"down", Dir::Down}};
        script.push_back(moves[std::uniform_int_distribution<int>(0, 3)(a_Rng)]);
    }
    return script;
}

// The parts of a game dump the model also knows: completion, selection, map and snakes (not the scene,
// the step counts or the interface).
std::string Comparable(const std::string& a_Dump)
{
    std::istringstream in(a_Dump);
    std::string out;
    for (std::string line; std::getline(in, line);)
    {
        const bool known = line.rfind("step:", 0) != 0 && line.rfind("state:", 0) != 0 &&
                           line.rfind("scene:", 0) != 0 && line.rfind("menu:", 0) != 0 &&
                           line.rfind("focus:", 0) != 0;
        if (known) out += line + "\n";
    }
    return out;
}

std::vector<std::string> SplitDumps(const std::string& a_Out)
{
    std::vector<std::string> dumps;
    size_t at = a_Out.find("step:");
    while (at != std::string::npos)
    {
        const size_t next = a_Out.find("step:", at + 1);
        dumps.push_back(
            Comparable(a_Out.substr(at, next == std::string::npos ? std::string::npos : next - at)));
        at = next;
    }
    return dumps;
}

class SolverDifferentialTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ff::PrepareGame(FRUITFALL_TEST_DATA,
                        ::testing::TempDir() + "fruitfall-home-" + std::to_string(::getpid()));
    }

    // Plays the script in the game; one comparable dump per command (and one before the first).
    std::vector<std::string> PlayGame(const ff::LevelDescription& a_Level,
                                      const std::vector<Command>& a_Script, std::string& a_Error)
    {
        // A fresh engine and store for every level.
        m_Engine.reset();
        ff::SaveStateManager::Instance().Reset();
        m_Engine = std::make_unique<ff::Engine>();
        std::vector<std::string> problems;
        if (!ff::BuildLevelScene(a_Level, problems))
        {
            a_Error = "the level does not build";
            return {};
        }
        std::string script = "dump\n";
        for (const Command& c : a_Script)
            script += c.Word + "\ndump\n";
        std::ostringstream out, err;
        ff::HeadlessPlay play(*m_Engine, out);
        std::istringstream in(script);
        std::vector<std::string> dumps = SplitDumps(out.str());
        if (play.Run(in, err) != 0)
        {
            dumps = SplitDumps(out.str());
            // A board that never comes to rest is what the model calls unsettled.
            if (err.str().find("did not come to rest") != std::string::npos)
                dumps.push_back("never at rest");
            else
                a_Error = err.str();
        }
        else
            dumps = SplitDumps(out.str());
        // The board as a hint would see it: the model built from the live registry, in the level's
        // current order, must draw what the game's last dump shows.
        if (a_Error.empty() && !dumps.empty() && dumps.back().find("map:") != std::string::npos)
            if (ff::GameObject* gridObject = m_Engine->CurrentScene().Find("GridLogic", true))
                if (ff::GridLogic* grid = gridObject->GetComponent<ff::GridLogic>())
                {
                    bool atStep0 = false;
                    BoardModel live(ff::LayoutFromGrid(*grid, atStep0));
                    std::vector<uint64_t> state(static_cast<size_t>(live.StateWords()));
                    live.Initial(state.data(), false, atStep0);
                    const std::string& last = dumps.back();
                    m_LiveAgrees = last.substr(last.find("map:")) == live.Dump(state.data());
                    if (!m_LiveAgrees) m_LiveDump = live.Dump(state.data());
                }
        return dumps;
    }

    // The same on the model.
    // After a death is taken back the game hands the controls on by rules of its own (the dying snake's
    // colour and the camera's reselection race within one frame); the model then takes the selection
    // from the game's dump after that command and carries on from there.
    static std::vector<std::string> PlayModel(const ff::LevelDescription& a_Level,
                                              const std::vector<Command>& a_Script,
                                              const std::vector<std::string>& a_GameDumps)
    {
        BoardModel model(ff::LayoutFromLevel(a_Level));
        std::vector<uint64_t> state(static_cast<size_t>(model.StateWords())), next(state.size());
        const MoveOutcome initial = model.Initial(state.data(), true);
        if (initial.Result == MoveOutcome::Kind::Unsettled) return {"never at rest"};
        bool won = initial.Won;
        int selected = InitialSelection(model, state.data());
        if (won) selected = NextAliveSnake(model, state.data(), selected);
        auto dump = [&]
        {
            std::string text = std::string("level: ") + (won ? "completed" : "playing") + "\n";
            text += std::string("selected: ") +
                    (selected >= 0 ? model.Layout().Snakes[static_cast<size_t>(selected)].Letter : '-') +
                    "\n";
            return text + model.Dump(state.data());
        };
        std::vector<std::string> dumps{dump()};
        for (const Command& c : a_Script)
        {
            if (won)
            {
            }
            else if (c.Word == "switch")
            {
                selected = NextAliveSnake(model, state.data(), selected);
            }
            else if (selected >= 0)
            {
                const std::vector<int> before = model.SnakeOrder(state.data());
                const MoveOutcome out = model.Apply(state.data(), selected, c.Direction, next.data());
                if (out.Result == MoveOutcome::Kind::Unsettled)
                {
                    dumps.push_back("never at rest");
                    return dumps;
                }
                if (out.Result == MoveOutcome::Kind::TakenBack) state.swap(next);
                if (out.Result == MoveOutcome::Kind::TakenBack && dumps.size() < a_GameDumps.size())
                {
                    const std::string& game = a_GameDumps[dumps.size()];
                    const size_t at = game.find("selected: ");
                    const char letter = at != std::string::npos ? game[at + 10] : '-';
                    for (int s = 0; s < model.SnakeCount(); ++s)
                        if (model.Layout().Snakes[static_cast<size_t>(s)].Letter == letter) selected = s;
                }
                if (out.Result == MoveOutcome::Kind::Moved)
                {
                    state.swap(next);
                    won = out.Won;
                    selected = SelectionAfterMove(model, before, state.data(), selected, out.RemovedSnakes);
                    // The finished level hands the controls to the next snake once more.
                    if (won) selected = NextAliveSnake(model, state.data(), selected);
                }
            }
            dumps.push_back(dump());
        }
        return dumps;
    }

    std::unique_ptr<ff::Engine> m_Engine;
    bool m_LiveAgrees = true;
    std::string m_LiveDump;
};

TEST_F(SolverDifferentialTest, RandomLevelsAndScriptsAgreeWithTheGame)
{
    // FF_DIFF_ROUNDS and FF_DIFF_SEED run a longer or another series by hand.
    const char* roundsText = std::getenv("FF_DIFF_ROUNDS");
    const char* seedText = std::getenv("FF_DIFF_SEED");
    // The sanitizers slow play several times: their build checks a third of the series for memory
    // faults, the release build plays all of it for agreement.
#ifdef __SANITIZE_ADDRESS__
    constexpr int kDefaultRounds = 100;
#else
    constexpr int kDefaultRounds = 300;
#endif
    const int rounds = roundsText != nullptr ? std::atoi(roundsText) : kDefaultRounds;
    std::mt19937 rng(seedText != nullptr ? static_cast<unsigned>(std::atoi(seedText)) : 20261223u);
    int played = 0, disagreements = 0;
    std::string report;
    for (int round = 0; round < rounds; ++round)
    {
        const std::string text = RandomLevel(rng);
        ff::LevelError error;
        std::optional<ff::LevelDescription> level = ff::ParseLevel(text, error);
        ASSERT_TRUE(level.has_value()) << text << "\n" << error.Message;
        const bool twoSnakes = text.find("snake G:") != std::string::npos;
        const std::vector<Command> script = RandomScript(rng, twoSnakes);
        std::string gameError;
        m_LiveAgrees = true;
        const std::vector<std::string> game = PlayGame(*level, script, gameError);
        const std::vector<std::string> model = PlayModel(*level, script, game);
        ++played;
        // The dumps agree command by command up to the completion of the level.
        const size_t compared = std::max(game.size(), model.size());
        bool same = gameError.empty();
        size_t first = 0;
        for (; first < compared && same; ++first)
        {
            if (first >= game.size() || first >= model.size() || game[first] != model[first])
            {
                same = false;
                break;
            }
            if (game[first].find("level: completed") != std::string::npos) break;
        }
        if (same && !m_LiveAgrees)
        {
            same = false;
            report += "---- the live board read back differs\n" + text + "-- game\n" + game.back() +
                      "-- read back\n" + m_LiveDump;
        }
        if (same) continue;
        ++disagreements;
        if (disagreements > 8) continue;
        std::string commands;
        for (const Command& c : script)
            commands += c.Word + " ";
        report += "---- level\n" + text + "script: " + commands + "\n";
        if (!gameError.empty()) report += "game error: " + gameError + "\n";
        if (first < compared)
            report += "after command " + std::to_string(first) + "\n-- game\n" +
                      (first < game.size() ? game[first] : "(no dump)\n") + "-- model\n" +
                      (first < model.size() ? model[first] : "(no dump)\n");
    }
    EXPECT_EQ(disagreements, 0) << disagreements << " of " << played << " random cases differ\n" << report;
}
} // namespace
