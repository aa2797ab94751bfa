// Level files: what a designer writes becomes pieces in reading order, faults are reported with line
// and column, and a board at rest dumps back as the map it was written as.
#include "test_engine.h"

#include "app/BoardDump.h"
#include "app/HeadlessPlay.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "camera/GameCameraMovement.h"
#include "grid/GridLogic.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using ff::LevelPiece;
using ff::Point2DI;

// Parses a text that is expected to be valid. On failure the test is marked failed with the place
// and reason, and an empty description comes back so that the caller has no empty optional to
// read.
ff::LevelDescription Parse(const std::string& a_Text)
{
    ff::LevelError error;
    auto level = ff::ParseLevel(a_Text, error);
    EXPECT_TRUE(level.has_value()) << error.Line << ":" << error.Column << ": " << error.Message;
    return level.value_or(ff::LevelDescription{});
}

TEST(LevelFile, HeaderAndPiecesInReadingOrder)
{
    // The comment after the title must go together with the spaces before it. The bottom map row
    // is y 0, so with four rows the @ in the first one lies at 2,3.
    auto level = Parse("title: First Flight   # a comment\n"
                       "number: 4\n"
                       "tileset: T2\n"
                       "goals: food slots\n"
                       "death: -3\n"
                       "map:\n"
                       "..@..\n"
                       "*11..\n"
                       ".rR(.\n"
                       "##)##\n");
    EXPECT_EQ(level.Title, "First Flight");
    EXPECT_EQ(level.Number, 4);
    EXPECT_EQ(level.Tileset, "T2");
    EXPECT_FALSE(level.GoalSnakes);
    EXPECT_TRUE(level.GoalFood && level.GoalSlots);
    EXPECT_FLOAT_EQ(level.DeathY, -3.0f);
    EXPECT_EQ(level.Width, 5);
    EXPECT_EQ(level.Height, 4);

    std::vector<std::pair<char, std::vector<Point2DI>>> pieces;
    for (const auto& p : level.Pieces)
        pieces.push_back({p.Glyph, p.Cells});
    using Cells = std::vector<Point2DI>;
    // Pieces come in the order the map is read, but a snake's cells run from its head: R at 2,1
    // comes before r at 1,1. The two 1s form one box, while the portal in the bottom row splits
    // the ground into two pieces.
    std::vector<std::pair<char, Cells>> expected = {
        {'@', Cells{{2, 3}}},         {'*', Cells{{0, 2}}},         {'1', Cells{{1, 2}, {2, 2}}},
        {'R', Cells{{2, 1}, {1, 1}}}, {'(', Cells{{3, 1}}},         {'#', Cells{{0, 0}, {1, 0}}},
        {')', Cells{{2, 0}}},         {'#', Cells{{3, 0}, {4, 0}}},
    };
    EXPECT_EQ(pieces, expected);
    // Each portal holds the index of its twin in Pieces: ( is piece 4 and ) is piece 6.
    EXPECT_EQ(level.Pieces[4].PortalPair, 6);
    EXPECT_EQ(level.Pieces[6].PortalPair, 4);
}

TEST(LevelFile, SnakeOrderFromTheHeaderSettlesAnAmbiguousBody)
{
    // The body fills a square, so from the head at 0,2 it can run down through 0,1 or right
    // through 1,2, and both ways use every cell.
    const std::string map = "map:\n"
                            "Rr.\n"
                            "rr.\n"
                            "###\n";
    ff::LevelError error;
    EXPECT_FALSE(ff::ParseLevel("title: T\n" + map, error).has_value());
    EXPECT_NE(error.Message.find("more than one way"), std::string::npos) << error.Message;

    auto level = Parse("title: T\nsnake R: 0,2 0,1 1,1 1,2\n" + map);
    // The snake and the ground. The cells must come out in the header's order, down first and then
    // right.
    ASSERT_EQ(level.Pieces.size(), 2u);
    EXPECT_EQ(level.Pieces[0].Cells, (std::vector<Point2DI>{{0, 2}, {0, 1}, {1, 1}, {1, 2}}));
}

TEST(LevelFile, FaultsNameLineAndColumn)
{
    struct Case
    {
        const char* Text;
        int Line, Column;
        const char* Words;
    };
    // Lines and columns count from 1. A bad header value is marked where the value starts, so
    // "low" after "death: " is column 8, while a faulty snake order is marked at the start of its
    // header line. In the forked body, 1,1 touches both 1,2 and 2,1; only going up first reaches
    // all cells, yet the parser still asks for the order.
    const Case cases[] = {
        {"map:\n..\n", 1, 1, "no title"},
        {"title: T\nmap:\n.x.\n", 3, 2, "unknown map character"},
        {"title: T\ntitle: U\nmap:\n.\n", 2, 1, "duplicate header key"},
        {"title: T\nspeed: 3\nmap:\n.\n", 2, 1, "unknown header key"},
        {"title: T\nmap:\n.r.\n###\n", 3, 2, "without a head"},
        {"title: T\nmap:\nRr.r\n####\n", 3, 1, "broken body"},
        // One way through exists, but the body forks at 1,1: the order is asked for, at the fork.
        {"title: T\nmap:\n.rr.\nRrrr\n####\n", 4, 2, "more than one way from 1,1"},
        {"title: T\nmap:\n.(..\n####\n", 3, 2, "no twin"},
        {"title: T\nmap:\n(.(.)\n", 3, 3, "a second portal"},
        {"title: T\ngoals: fruit\nmap:\n.\n", 2, 8, "unknown goal"},
        {"title: T\ndeath: low\nmap:\n.\n", 2, 8, "death must be a number"},
        {"title: T\n", 2, 1, "no 'map:'"},
        {"title: T\nsnake G: 0,0\nmap:\nR.\n", 2, 1, "not on the map"},
        {"title: T\nsnake R: 1,0 0,0\nmap:\nRr\n", 2, 1, "must be its head"},
    };
    for (const Case& c : cases)
    {
        ff::LevelError error;
        EXPECT_FALSE(ff::ParseLevel(c.Text, error).has_value()) << c.Text;
        EXPECT_EQ(error.Line, c.Line) << c.Text << " -> " << error.Message;
        EXPECT_EQ(error.Column, c.Column) << c.Text << " -> " << error.Message;
        EXPECT_NE(error.Message.find(c.Words), std::string::npos) << c.Text << " -> " << error.Message;
    }
}

class LevelSceneTest : public fftest::EngineTest
{
  protected:
    // Builds the level straight from its text, runs the script and returns what it printed. The
    // checks are EXPECT because ASSERT needs a function that returns nothing.
    std::string PlayAndDump(const std::string& a_Text, const std::string& a_Script = "dump\n")
    {
        auto level = Parse(a_Text);
        std::vector<std::string> problems;
        EXPECT_TRUE(ff::BuildLevelScene(level, problems));
        std::ostringstream out, err;
        ff::HeadlessPlay play(Engine(), out);
        std::istringstream script(a_Script);
        EXPECT_EQ(play.Run(script, err), 0) << err.str();
        return out.str();
    }
};

TEST_F(LevelSceneTest, RestingBoardDumpsAsItsOwnMap)
{
    const std::string map = ".......@.\n"
                            "..*......\n"
                            ".^.1+++..\n"
                            "(..22..).\n"
                            "#########\n";
    std::string dump = PlayAndDump("title: Resting\ngoals: food\nmap:\n" + map);
    // Comparing the whole output proves that nothing moved: no step was recorded and the map is
    // unchanged. The scene name is empty because the level was built directly and not loaded by
    // name, and with no snake on the map the selection is "-".
    EXPECT_EQ(dump, "scene: \nstep: 0 of 0\nstate: resolved\nlevel: playing\nselected: -\nmap:\n" + map);
}

TEST_F(LevelSceneTest, PiecesAreChildrenOfTheGridInReadingOrder)
{
    PlayAndDump("title: Order\ngoals: food\nmap:\n.*1\n#^.\n###\n");
    ff::GameObject* grid = Engine().CurrentScene().Find("GridLogic", true);
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> names;
    for (ff::GameObject* child : grid->Children())
        names.push_back(child->Name());
    // The # at 0,1 touches the bottom row, so together they are one Ground, placed by its topmost
    // cell and therefore ahead of Spike. Box1 drops from 2,2 to 2,1 while settling and still keeps
    // its place among the children.
    EXPECT_EQ(names, (std::vector<std::string>{"Fruit", "Box1", "Ground", "Spike"}));
    EXPECT_NE(Engine().CurrentScene().Find("GameCamera", true), nullptr);
    EXPECT_NE(Engine().CurrentScene().Find("GameUIRootJr", true), nullptr);
}
} // namespace

namespace
{
TEST_F(LevelSceneTest, UndoAfterAFallShowsSnapshotZeroThenFallsAgain)
{
    // Box 2 at 4,3 is above the gap in the ground and falls out of the level. Box 6 drops from 6,3
    // to 6,1. Box 1 rests on the ground at 1,2, box 3 rests on box 4, and the fruit stays in the
    // air.
    const std::string level = "title: Falls\ngoals: food\nmap:\n"
                              ".1..2.6*\n"
                              ".#...3..\n"
                              ".....4..\n"
                              "####.###\n";
    std::string after = PlayAndDump(level);
    const std::string fallen = "map:\n.1.....*\n.#...3..\n.....46.\n####.###\n";
    // The fall is recorded as a step of its own, although no move was made.
    EXPECT_NE(after.find("step: 1 of 1"), std::string::npos) << after;
    EXPECT_NE(after.find(fallen), std::string::npos) << after;

    // The board in between: snapshot 0 is back at once, with the step line saying so.
    ff::GridLogic* grid = Engine().CurrentScene().Find("GridLogic", true)->GetComponent<ff::GridLogic>();
    // The grid itself survives the load, so this pointer stays good; only its pieces are replaced.
    grid->SetCurrentStep(0);
    Frames(1); // the replaced pieces are gone at the end of the frame; gravity has only just started
    std::string between = ff::DumpBoard(*grid, {});
    // Going back to step 0 does not discard the later snapshot, so the total is still 1.
    EXPECT_NE(between.find("step: 0 of 1"), std::string::npos) << between;
    EXPECT_NE(between.find("map:\n.1..2.6*\n.#...3..\n.....4..\n####.###\n"), std::string::npos) << between;

    std::ostringstream out, err;
    ff::HeadlessPlay play(Engine(), out);
    std::string error;
    ASSERT_TRUE(play.Settle(error)) << error;
    std::string again = ff::DumpBoard(*grid, {});
    // The second fall ends at step 1 of 1 again and not at 2: it takes the place of the earlier
    // snapshot.
    EXPECT_NE(again.find("step: 1 of 1"), std::string::npos) << again;
    EXPECT_NE(again.find(fallen), std::string::npos) << again;
}
} // namespace

namespace
{
// Where the camera leads once the level is finished. An empty answer is a real one, meaning
// nowhere, so a missing camera or movement gives a text of its own that cannot pass for it.
std::string FinishedLevelTarget(ff::Engine& a_Engine)
{
    ff::GameObject* camera = a_Engine.CurrentScene().Find("GameCamera", true);
    auto* movement = camera != nullptr ? camera->GetComponent<ff::GameCameraMovement>() : nullptr;
    return movement != nullptr ? movement->m_FinnishedLevel : "(no camera)";
}

TEST_F(LevelSceneTest, ShippedLevelsFadeBackToTheMapAndALevelFileStandsAlone)
{
    const std::filesystem::path data = FRUITFALL_TEST_DATA;
    const std::filesystem::path solo = std::filesystem::path(::testing::TempDir()) / "Solo.level";
    {
        // The block closes the stream, so the file is complete before a scene is loaded from it.
        std::ofstream out(solo);
        out << "title: Solo\nmap:\n.Rr..@\n######\n";
    }
    ff::AddLevelSceneSources(Engine(), data, solo);

    // Solo is already among the sources here, so the missing StandaloneLevel below shows that the
    // mark belongs to the level being loaded and not to the list of sources.
    ASSERT_TRUE(Engine().LoadSceneNow("Tutorial"));
    EXPECT_EQ(FinishedLevelTarget(Engine()), "LevelSelector");
    EXPECT_NE(Engine().CurrentScene().Find("TitleScreenSaver"), nullptr)
        << "every level remembers its tile set";
    EXPECT_EQ(Engine().CurrentScene().Find("StandaloneLevel"), nullptr);

    ASSERT_TRUE(Engine().LoadSceneNow("Solo"));
    EXPECT_EQ(FinishedLevelTarget(Engine()), "") << "a level played on its own leads nowhere";
    EXPECT_NE(Engine().CurrentScene().Find("StandaloneLevel"), nullptr);
}
} // namespace

namespace
{
// A level whose file is broken is no scene: asking for it by name keeps the running level with its
// camera, and the log says why, once.
TEST_F(LevelSceneTest, ALevelThatCannotBeReadKeepsTheRunningScene)
{
    // The process id keeps test processes that run side by side out of each other's folders.
    const std::filesystem::path data = std::filesystem::path(::testing::TempDir()) /
                                       ("fruitfall-broken-levels-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "levels");
    std::ofstream(data / "levels" / "A.level") << "title: A\nmap:\nrR.@\n####\n";
    std::ofstream(data / "levels" / "B.level") << "title: B\nmap:\nrR.x\n####\n";
    std::vector<std::string> log;
    // The capture holds a reference to the local log, so it has to be switched off before the test
    // ends.
    ff::SetLogCapture([&log](std::string_view a_Line) { log.emplace_back(a_Line); });
    ff::AddLevelSceneSources(Engine(), data);
    ASSERT_TRUE(Engine().LoadSceneNow("A"));

    std::ostringstream out, err;
    ff::HeadlessPlay play(Engine(), out);
    // Finishes A and waits, so that whatever follows a finished level has time to happen. The
    // scene must still be A with its camera afterwards, and the runner must still take a further
    // move.
    std::istringstream script("right\nright\nwait 400\ndump\nleft\ndump\n");
    const int code = play.Run(script, err);
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_EQ(Engine().CurrentSceneName(), "A");
    EXPECT_NE(Engine().Find("GameCamera"), nullptr);
    EXPECT_NE(out.str().find("level: completed"), std::string::npos) << out.str();

    // Two requests of different kinds, a load and a question, must leave just one line in the log
    // between them.
    EXPECT_FALSE(Engine().LoadSceneNow("B"));
    EXPECT_FALSE(Engine().CanLoadScene("B"));
    ff::SetLogCapture(nullptr);
    EXPECT_EQ(Engine().CurrentSceneName(), "A");
    EXPECT_NE(Engine().Find("GridLogic"), nullptr);
    const std::string why = "Level B cannot be played: " + (data / "levels" / "B.level").string() +
                            ":3:4: unknown map character 'x'";
    EXPECT_EQ(std::count(log.begin(), log.end(), why), 1) << "said once, however often it is asked for";

    // Asked once more with the capture off: what counts here is that the refusal leaves A running.
    EXPECT_FALSE(Engine().LoadSceneNow("B"));
    EXPECT_EQ(Engine().CurrentSceneName(), "A");
    EXPECT_NE(Engine().Find("GridLogic"), nullptr);

    // A level whose pieces have no template in the game data could not be built either.
    const std::filesystem::path game = data / "game";
    // A copy of the templates without Spike, so the shared test data stays whole.
    std::filesystem::create_directories(game);
    std::filesystem::copy(std::filesystem::path(FRUITFALL_TEST_DATA) / "templates", game / "templates",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(game / "templates" / "Pieces" / "Spike.json");
    // The data folder is a global setting and is put back below. The check in between is an
    // EXPECT, because a failed ASSERT would return before that and leave the later tests in this
    // process with the cut-down folder.
    ff::Resources::SetDataDir(game);
    // C is a valid level text, so parsing cannot be what refuses it. It is written after the
    // sources were added and is still found, so the folder is looked at when a level is asked for.
    std::ofstream(data / "levels" / "C.level") << "title: C\nmap:\nrR.^\n####\n";
    log.clear();
    ff::SetLogCapture([&log](std::string_view a_Line) { log.emplace_back(a_Line); });
    EXPECT_FALSE(Engine().LoadSceneNow("C"));
    ff::SetLogCapture(nullptr);
    ff::Resources::SetDataDir(FRUITFALL_TEST_DATA);
    EXPECT_EQ(Engine().CurrentSceneName(), "A");
    EXPECT_NE(Engine().Find("GameCamera"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "Level C cannot be played: " + (data / "levels" / "C.level").string() +
                             ": needs the template Pieces/Spike, which the game data lacks"),
              1);
}
} // namespace

namespace
{
// The confetti of a finished level bursts from the goal the snake went into, wherever the camera looks.
TEST_F(LevelSceneTest, TheLevelDoneBurstComesFromTheGoal)
{
    // The head starts at 1,1 and the goal is at 13,1. Eleven moves bring the head to 12,1, and the
    // key press takes the last step. The long row puts the goal far from the start, so a burst at
    // the grid's origin or at the snake's first place would be noticed.
    auto level = Parse(
        "title: T\nmap:\n..............\n..............\n..............\nrR...........@\n##############\n");
    std::vector<std::string> problems;
    ASSERT_TRUE(ff::BuildLevelScene(level, problems));
    std::ostringstream out, err;
    ff::HeadlessPlay play(Engine(), out);
    // Up to the goal, then the last step without settling: settle would wait out the fade after it.
    std::istringstream script(
        "right\nright\nright\nright\nright\nright\nright\nright\nright\nright\nright\npress Right\n");
    ASSERT_EQ(play.Run(script, err), 0) << err.str();
    ff::GameObject* effect = nullptr;
    // One frame at a time, so that the effect is caught in the frame it appears, before its
    // particles have spread. The limit of 300 frames ends the search if the level never finishes.
    for (int frame = 0; frame < 300 && effect == nullptr; ++frame)
    {
        play.RunFrames(1);
        effect = Engine().Find("FinnishedLevelEffect");
    }
    ASSERT_NE(effect, nullptr) << "the level never finished";
    // Gives the systems time to emit, yet so little that the particles are still near their
    // source.
    play.RunFrames(2);
    ff::GameObject* goal = Engine().Find("Goal");
    ASSERT_NE(goal, nullptr);
    const glm::vec3 goalAt = goal->GetTransform().Position();
    int particles = 0;
    for (const ff::ParticleSystem* confetti : effect->GetComponentsInChildren<ff::ParticleSystem>())
        for (const ff::Particle& p : confetti->Particles())
        {
            ++particles;
            // Distance is taken in x and y only; depth does not count. A cell is one unit wide, so
            // 1.5 allows for the spread of the burst around the goal's cell.
            EXPECT_LT(glm::distance(glm::vec2(p.m_Position), glm::vec2(goalAt)), 1.5f)
                << "a piece of confetti starts at " << p.m_Position.x << "," << p.m_Position.y;
        }
    // Without a single particle the loop above would check nothing and pass.
    EXPECT_GT(particles, 0) << "no confetti";
}
} // namespace
