// The solution a finished level copies: the moves on the path from the start to the board shown, with
// the presses of "Switch Bird" that a player following the text needs, however the snakes were picked.
// Every text is played again on a fresh board, where it must complete the level.
#include "app/Game.h"
#include "app/HeadlessPlay.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "app/SolverBoards.h"
#include "camera/SolutionRecorder.h"
#include "persistence/SaveStateManager.h"
#include "platform/Clipboard.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "solver/BoardModel.h"
#include "solver/SolutionText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <unistd.h>

namespace
{
// Three snakes in a row before the goal; each goes in by moving left.
constexpr const char* kRow = "..............\n@.Rr..Gg..Bb..\n##############\n";

class SolutionCopyTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Home = ::testing::TempDir() + "fruitfall-copy-home-" + std::to_string(::getpid());
        std::error_code ec;
        std::filesystem::remove_all(m_Home, ec);
        ff::PrepareGame(FRUITFALL_TEST_DATA, m_Home);
        ff::SaveStateManager::Instance().Reset();
        ff::InstallClipboard(nullptr);
        ff::Clipboard().SetText("");
    }
    void TearDown() override
    {
        m_Play.reset();
        m_Engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_Home, ec);
    }
    ff::Engine& Engine() { return *m_Engine; }

    // A fresh engine with the level as its scene.
    void Build(const std::string& a_Map)
    {
        m_Play.reset();
        m_Engine.reset();
        m_Engine = std::make_unique<ff::Engine>();
        ff::LevelError error;
        auto level = ff::ParseLevel("title: Copy\nmap:\n" + a_Map, error);
        ASSERT_TRUE(level.has_value()) << error.Message;
        std::vector<std::string> problems;
        ASSERT_TRUE(ff::BuildLevelScene(*level, problems));
        m_Play = std::make_unique<ff::HeadlessPlay>(Engine(), m_Out);
        Run("settle\n");
    }

    // Runs script lines on the board built last; returns what they printed.
    std::string Run(const std::string& a_Script)
    {
        m_Out.str("");
        std::ostringstream err;
        std::istringstream script(a_Script);
        EXPECT_EQ(m_Play->Run(script, err), 0) << err.str() << m_Out.str();
        return m_Out.str();
    }

    // Clicks the cell as a player does with the mouse.
    void Click(int a_X, int a_Y)
    {
        ff::GameObject* grid = Engine().Find("GridLogic");
        ff::GameObject* camera = Engine().Find("GameCamera");
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(camera, nullptr);
        const glm::vec3 world =
            grid->GetTransform().TransformPoint({static_cast<float>(a_X), static_cast<float>(a_Y), 0.0f});
        const glm::vec3 screen = camera->GetComponent<ff::Camera>()->WorldToScreenPoint(world);
        ff::Input& in = ff::Input::Instance();
        in.FeedMouseMove({screen.x, screen.y});
        in.FeedMouseButton(ff::MouseButton::Left, true);
        m_Play->RunFrames(1);
        in.FeedMouseButton(ff::MouseButton::Left, false);
        m_Play->RunFrames(2);
    }

    // The text copied by the level-complete panel's button.
    std::string Copied()
    {
        const std::string out = Run("copy\n");
        EXPECT_NE(out.find("copy: Solution copied\n"), std::string::npos) << out;
        return ff::Clipboard().Text();
    }

    // Whether a_Text completes the level on a fresh board.
    bool Completes(const std::string& a_Map, const std::string& a_Text)
    {
        Build(a_Map);
        const std::string out = Run(ff::SolutionScript(a_Text, 0));
        return out.find("level: completed") != std::string::npos;
    }

    // The board of a dump, without what may differ between two ways to it (steps, selection, focus).
    static std::string Board(const std::string& a_Dump)
    {
        std::istringstream in(a_Dump.substr(a_Dump.rfind("scene:")));
        std::string board;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("step:", 0) != 0 && line.rfind("selected:", 0) != 0 &&
                line.rfind("focus:", 0) != 0 && line.rfind("menu:", 0) != 0 && line.rfind("state:", 0) != 0)
                board += line + "\n";
        return board;
    }

    std::string m_Home;
    std::unique_ptr<ff::Engine> m_Engine;
    std::ostringstream m_Out;
    std::unique_ptr<ff::HeadlessPlay> m_Play;
};

// a_Count presses of a_Word as script lines; of "Left" as script lines, or as text.
std::string Lines(const std::string& a_Word, int a_Count)
{
    std::string lines;
    for (int i = 0; i < a_Count; ++i)
        lines += a_Word + "\n";
    return lines;
}
std::string LeftLines(int a_Count)
{
    return Lines("left", a_Count);
}
std::string Ls(int a_Count)
{
    return std::string(static_cast<size_t>(a_Count), 'L');
}

// R's head stands 2 cells from the goal, G's 6 and B's 10; the switching order is R, G, B.
TEST_F(SolutionCopyTest, OnlyThePathToTheShownStepIsCopiedWithTheSwitchesItNeeds)
{
    // The goal between G and B: whoever goes in, the controls pass to the first snake left.
    const char* middleGoal = "..............\nrR..gG..@..Bb.\n##############\n";
    struct Case
    {
        const char* What;
        std::string Script;
        std::string Text;
        const char* Map = kRow;
    };
    const Case cases[] = {
        // R goes in, the controls pass to G by themselves, then to B: no switch is needed.
        {"in order", LeftLines(18), Ls(18)},
        // B first, then R, G and B again as each goes in.
        {"switches", "switch\nswitch\nleft\nswitch\n" + LeftLines(17), "//L/" + Ls(17)},
        // An undone move is not in the text, a redone one is, and the switches count from the snake the
        // text has after the step it goes on from (B after the first step), not from the camera's.
        {"undo and redo",
         "switch\nswitch\nleft\nswitch\nleft\nundo\nswitch\nleft\nundo\nredo\nswitch\nswitch\n" +
             LeftLines(16),
         "//L//L//" + Ls(16)},
        // A move after undoing to the start replaces the steps that were ahead; the first snake
        // already in the goal there is back on the board.
        {"a new branch", "left\nleft\nundo\nundo\nleft\nswitch\nswitch\n" + LeftLines(17), "/L//" + Ls(17)},
        // G goes in first and the controls go to R, the first snake left, not to B after G.
        {"passed to the first", "switch\nright\nright\nright\n" + Lines("right", 7) + LeftLines(3),
         "/RRRRRRRRRRLLL", middleGoal},
    };
    for (const Case& c : cases)
    {
        Build(c.Map);
        const std::string out = Run(c.Script + "dump\n");
        ASSERT_NE(out.find("level: completed"), std::string::npos) << c.What << "\n" << out;
        const std::string text = Copied();
        EXPECT_EQ(text, c.Text) << c.What;
        EXPECT_TRUE(Completes(c.Map, text)) << c.What << ": " << text;
    }
}

TEST_F(SolutionCopyTest, ASnakePickedByAClickCountsAsTheSwitchesAPlayerWouldPress)
{
    Build(kRow);
    Click(10, 1); // B, two presses after R
    Run("left\n");
    Click(2, 1); // back to R: one press, from B round to R
    Run("left\nleft\n");
    Click(6, 1); // G, the snake the controls passed to anyway
    const std::string out = Run(LeftLines(6 + 9) + "dump\n");
    ASSERT_NE(out.find("level: completed"), std::string::npos) << out;
    const std::string text = Copied();
    EXPECT_EQ(text, "//L/LL" + Ls(15));
    EXPECT_TRUE(Completes(kRow, text)) << text;
}

// Whatever was played, the text leads from the start to the board shown: random presses (with undo,
// redo and switches) on boards with portals (which change the switching order), spikes and water
// (deaths taken back, or not at the start), boxes, fruit and a goal.
TEST_F(SolutionCopyTest, TheTextOfAnyPlayLeadsToTheBoardShown)
{
    const char* levels[] = {
        "...........\n.(.....)...\n.Rr..*..Gg.\n###.####.##\n",
        "..........\n..1....*..\n.Rr.11.Gg@\n##^##..###\n",
        ".........\n..Yy.....\n..#..Bb..\n.Rr..#..@\n###..####\n",
    };
    const char* presses[] = {"left", "right", "up", "down", "left", "right", "switch", "undo", "redo"};
    std::mt19937 rng(20261223);
    for (const char* level : levels)
        for (int round = 0; round < 4; ++round)
        {
            std::string script;
            for (int i = 0; i < 30; ++i)
                script += std::string(presses[std::uniform_int_distribution<int>(0, 8)(rng)]) + "\n";
            Build(level);
            const std::string shown = Board(Run(script + "dump\n"));
            ff::SolutionRecorder* recorder = ff::SolutionRecorder::InScene();
            ASSERT_NE(recorder, nullptr);
            const std::optional<std::string> text = recorder->Text();
            ASSERT_TRUE(text.has_value());
            Build(level);

            const std::string replayed = Board(Run(ff::SolutionScript(*text, 0)));
            EXPECT_EQ(replayed, shown) << level << "script:\n" << script << "text: " << *text;
        }
}

// The level checker's board model reads a copied text as the game plays it: when G goes into the goal
// between the snakes, the controls go to R, the first snake left, not to B after G.
TEST(SolutionCopyModel, TheBoardModelHandsTheControlsOnAsTheGameDoes)
{
    ff::LevelError error;
    auto level = ff::ParseLevel("title: T\nmap:\n..............\nrR..gG..@..Bb.\n##############\n", error);
    ASSERT_TRUE(level.has_value()) << error.Message;
    ff::solver::BoardModel model(ff::LayoutFromLevel(*level));
    std::vector<uint64_t> start(static_cast<size_t>(model.StateWords()));
    model.Initial(start.data(), true);
    std::string why;
    EXPECT_TRUE(ff::solver::PlaySolution(model, start.data(), "/RRRRRRRRRRLLL", &why)) << why;
    const std::vector<ff::solver::SolveStep> moves{{1, ff::solver::Dir::Right},
                                                   {1, ff::solver::Dir::Right},
                                                   {1, ff::solver::Dir::Right},
                                                   {2, ff::solver::Dir::Left}};
    EXPECT_EQ(ff::solver::FormatSolution(model, start.data(), moves), "/RRR/L") << "R has it, B is next";
}

TEST_F(SolutionCopyTest, TheButtonIsThereOnlyOnceTheLevelIsDone)
{
    Build(kRow);
    Run("left\n");
    std::ostringstream err;
    std::istringstream script("copy\n");
    EXPECT_NE(m_Play->Run(script, err), 0);
    EXPECT_NE(err.str().find("not shown"), std::string::npos) << err.str();
    EXPECT_EQ(ff::Clipboard().Text(), "");
    ff::SolutionRecorder* recorder = ff::SolutionRecorder::InScene();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->Text(), "L") << "the recorder knows the path all along";
}
} // namespace
