// Hints in the game: "Hint" plays the next move of a shortest solution as an ordinary step, a level can
// be finished by hints alone, a board with no way out says so, and bindings files from before the hint
// existed still give it its keys.
#include "test_engine.h"

#include "app/HeadlessPlay.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "app/SolverBoards.h"
#include "input/BindingsFile.h"
#include "input/MappedInput.h"
#include "persistence/PlatformSpecific.h"
#include "platform/input/Input.h"
#include "solver/Solver.h"

#include <filesystem>
#include <sstream>

namespace
{
class HintTest : public fftest::EngineTest
{
  protected:
    ff::LevelDescription Level(const std::string& a_Map)
    {
        ff::LevelError error;
        auto level = ff::ParseLevel("title: Hints\nmap:\n" + a_Map, error);
        EXPECT_TRUE(level.has_value()) << error.Message;
        return level.value_or(ff::LevelDescription{});
    }

    std::string Play(const ff::LevelDescription& a_Level, const std::string& a_Script)
    {
        std::vector<std::string> problems;
        EXPECT_TRUE(ff::BuildLevelScene(a_Level, problems));
        std::ostringstream out, err;
        ff::HeadlessPlay play(Engine(), out);
        std::istringstream script(a_Script);
        EXPECT_EQ(play.Run(script, err), 0) << err.str() << out.str();
        return out.str();
    }

    static size_t Count(const std::string& a_Text, const std::string& a_What)
    {
        size_t n = 0;
        for (size_t at = a_Text.find(a_What); at != std::string::npos; at = a_Text.find(a_What, at + 1))
            ++n;
        return n;
    }
};

TEST_F(HintTest, HintsAloneFinishTheLevelInTheShortestNumberOfMoves)
{
    // Two snakes, a fruit that only G can reach, a goal locked until it is eaten, and R in the way.
    const ff::LevelDescription level = Level("........\n@.Rr.*Gg\n########\n");
    ff::solver::BoardModel model(ff::LayoutFromLevel(level));
    std::vector<uint64_t> start(static_cast<size_t>(model.StateWords()));
    model.Initial(start.data(), true);
    const ff::solver::SolveResult shortest = ff::solver::Solve(model, start.data(), {});
    ASSERT_EQ(shortest.Outcome, ff::solver::SolveResult::Status::Solved);

    std::string script = "hint\ndump\nundo\ndump\n";
    for (size_t i = 0; i < shortest.Moves.size(); ++i)
        script += "hint\n";
    script += "dump\n";
    const std::string out = Play(level, script);

    // The first hint is an ordinary step that undo takes back.
    EXPECT_NE(out.find("step: 1 of 1"), std::string::npos) << out;
    EXPECT_NE(out.find("step: 0 of 1"), std::string::npos) << out;
    EXPECT_EQ(Count(out, " moves "), shortest.Moves.size() + 1) << out;
    const std::string last = out.substr(out.rfind("step:"));
    EXPECT_NE(last.find("level: completed"), std::string::npos) << out;
}

TEST_F(HintTest, ABoardWithNoWayOutSaysUndoToGetOut)
{
    const std::string out = Play(Level("..#.\n..#.\nrR#@\n####\n"), "hint\ndump\n");
    EXPECT_NE(out.find("hint: no solution from here: undo to get out\n"), std::string::npos) << out;
    EXPECT_NE(out.find("step: 0 of 0"), std::string::npos) << out; // and nothing moved
}

TEST_F(HintTest, AnOlderPlayersBindingsFileStillGivesTheHintItsKeys)
{
    const std::filesystem::path home = ff::PlatformSpecific::File::GetPersistentDataPath();
    std::filesystem::create_directories(home / "SavesDir");
    // A file of its own: the player's Mappings.dat of this test home is read by every later test.
    const std::string file = (home / "SavesDir" / "OlderMappings.dat").string();
    ASSERT_EQ(ff::BindingsFile::Write(file, "fruitfall-bindings 1\nUndo = Key:U\nSwitch Bird = Key:Tab\n"),
              "");
    ff::MappedInput set(ff::Input::Instance(), FRUITFALL_TEST_DATA, home.string());
    const ff::BindingsLoadReport report = set.LoadBindingsFromFile(file);
    ASSERT_TRUE(report.m_Read);
    EXPECT_TRUE(report.m_Problems.empty());
    EXPECT_TRUE(set.m_Undo->HasBinding(ff::Binding::FromKey(ff::Key::U)));
    EXPECT_FALSE(set.m_Undo->HasBinding(ff::Binding::FromKey(ff::Key::Z))) << "the player's own choice stays";
    EXPECT_TRUE(set.m_Hint->HasBinding(ff::Binding::FromKey(ff::Key::H)));
    std::filesystem::remove(file);
}
} // namespace
