// Level extras: a level's companion NAME.json adds components and objects to its scene, they last
// through undo, and a damaged companion file is reported while the level still plays.
#include "game_test_support.h"

#include "app/BoardDump.h"
#include "app/HeadlessPlay.h"
#include "app/LevelExtras.h"
#include "app/LevelLoader.h"
#include "grid/GridLogic.h"
#include "pieces/PointOfInterest.h"
#include "pieces/Snake.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;
using ff::GameObject;

// True when one of the lines holds the words anywhere in it, so a check names just the telling
// part of a report and ignores the path or prefix around it. With no lines it is false.
bool Mentions(const std::vector<std::string>& a_Lines, const std::string& a_Words)
{
    return std::any_of(a_Lines.begin(), a_Lines.end(),
                       [&](const std::string& l) { return l.find(a_Words) != std::string::npos; });
}

TEST(LevelExtras, DamageIsReportedWithWhereAndWhatAndTheRestIsKept)
{
    struct Case
    {
        const char* m_Text;
        const char* m_Problem; // "" for none
        // How many entries survive the fault. A bad part inside an "extend" entry leaves the entry
        // counted, as "colour" on GameCamera still gives 1, but an unknown target drops it. A bad
        // object is dropped whole: beside the cell [1.5, 2], only A is kept.
        size_t m_Extends, m_Objects;
    };
    const Case cases[] = {
        {R"({"extend": {"snake R": {"overrides": {"Snake": {"m_BeakDirection": [0, 1]}}}}})", "", 1, 0},
        {"{\n  \"extend\": {\n    \"snake R\": {]\n", "x.json:3:17: not valid JSON", 0, 0},
        {"[1, 2]", "x.json: must hold one object", 0, 0},
        {R"({"extend": {"snake R": {}, "cow 1": {}}})", "unknown target \"cow 1\"", 1, 0},
        {R"({"extend": {"cell 2": {}}})", "unknown target \"cell 2\"", 0, 0},
        {R"({"extend": {"cell 2,3": {"components": [{"m_ID": "a"}]}}})", "must be an object with a \"type\"",
         1, 0},
        {R"({"extend": {"GridLogic": {"overrides": {"GridLogic": 3}}}})", "must map class names to fields", 1,
         0},
        {R"({"extend": {"GameCamera": {"colour": 1}}})", "unknown key \"colour\"", 1, 0},
        {R"({"objects": [{"name": "A", "cell": [1, 2]}, {"cell": [1.5, 2]}]})", "\"cell\" must be [x, y]", 0,
         1},
        {R"({"objects": [{"cell": [1, 2], "parent": "GridLogic"}]})", "needs a \"name\"", 0, 0},
        {R"({"objects": [{"name": "A", "parent": "Sky"}]})", "\"parent\" must be", 0, 0},
        {R"({"objects": {}, "more": 1})", "unknown key \"more\"", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Text);
        std::vector<std::string> problems;
        const ff::LevelExtras extras = ff::ParseLevelExtras(c.m_Text, "x.json", problems);
        // An empty m_Problem demands that nothing at all is reported. The streamed front() is
        // evaluated only when the check fails, and then the list has an entry.
        if (c.m_Problem[0] == 0)
            EXPECT_TRUE(problems.empty()) << problems.front();
        else
            EXPECT_TRUE(Mentions(problems, c.m_Problem))
                << (problems.empty() ? "no problem" : problems.front());
        EXPECT_EQ(extras.m_Extend.size(), c.m_Extends);
        EXPECT_EQ(extras.m_Objects.size(), c.m_Objects);
    }
}

TEST(LevelExtras, ACellBecomesThePositionOfANewObject)
{
    std::vector<std::string> problems;
    const ff::LevelExtras extras = ff::ParseLevelExtras(
        R"({"objects": [{"name": "A", "cell": [4, 2], "position": [9, 9, -1]}]})", "x.json", problems);
    ASSERT_EQ(extras.m_Objects.size(), 1u);
    // The cell supplies x and y while the position keeps its z: [4, 2] over [9, 9, -1] gives [4,
    // 2, -1]. The comparison goes by number, so a whole 4 and a 4.0 count as equal.
    EXPECT_EQ(extras.m_Objects[0]["position"], nlohmann::json::array({4, 2, -1.0}));
    EXPECT_FALSE(extras.m_Objects[0].contains("cell"));
}

// A level of two snakes and two fruit with a companion file, loaded as the game loads a level.
class LevelExtrasScene : public fftest::EngineTest
{
  protected:
    void SetUp() override
    {
        fftest::EngineTest::SetUp();
        // A folder of this test process: the cases run in parallel processes.
        m_Dir = fs::path(::testing::TempDir()) / ("fruitfall-extras-" + std::to_string(::getpid()));
        // Process ids come round again, so files left by an earlier run are cleared first.
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        // The temporary stream closes at the end of the statement, so the text is written out
        // before Load reads it. The middle row is y 1: R's head at 2,1, fruit at 3,1 and 6,1, and
        // G's head at 8,1 with its body to the right.
        std::ofstream(m_Dir / "Extra.level")
            << "title: Extra\ngoals: food\nmap:\n..........\n.rR*..*.Gg\n##########\n";
        ff::SetLogCapture([this](std::string_view a_Line) { m_Log.emplace_back(a_Line); });
    }
    void TearDown() override
    {
        // The capture writes to m_Log through this, so it has to end before the fixture is
        // destroyed.
        ff::SetLogCapture(nullptr);
        fftest::EngineTest::TearDown();
        // With an error_code, a folder that cannot be deleted does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(m_Dir, ec);
    }
    void Companion(const std::string& a_Text) { std::ofstream(m_Dir / "Extra.json") << a_Text; }
    // Adds the scene sources, then loads by name. A test that rewrites the companion afterwards
    // needs only LoadSceneNow, because the file is read again on that load.
    bool Load()
    {
        ff::AddLevelSceneSources(Engine(), m_Dir, m_Dir / "Extra.level");
        return Engine().LoadSceneNow("Extra");
    }
    std::string Play(const std::string& a_Script) { return fftest::PlayScript(Engine(), a_Script); }
    // Searches afresh on each call, since undo replaces the pieces and a pointer kept from before
    // would dangle. Null when no snake has the letter.
    ff::Snake* SnakeOf(char a_Letter)
    {
        for (ff::Snake* snake : Engine().Find("GridLogic")->GetComponentsInChildren<ff::Snake>())
            if (ff::SnakeLetter(snake->GetGameObject()) == a_Letter) return snake;
        return nullptr;
    }
    fs::path m_Dir;
    std::vector<std::string> m_Log;
};

TEST_F(LevelExtrasScene, ExtrasDressPiecesAndAddObjectsAndLastThroughUndo)
{
    // Marker names no parent and stays outside the grid, while Block goes under GridLogic so that
    // it can stand in a snake's way.
    Companion(R"({
      "extend": {
        "snake G": { "overrides": { "Snake": { "m_BeakDirection": [0, 1] } } },
        "cell 6,1": { "components": [ { "type": "PointOfInterest", "m_ID": "second fruit" } ] },
        "GridLogic": { "overrides": { "GridLogic": { "m_DeathY": -3 } } }
      },
      "objects": [
        { "name": "Marker", "cell": [4, 2], "components": [ { "type": "PointOfInterest", "m_ID": "marker" } ] },
        { "name": "Block", "cell": [5, 1], "parent": "GridLogic", "components": [ { "type": "StaticOccupier", "m_Shape": [[0, 0]] } ] }
      ]
    })");
    ASSERT_TRUE(Load());
    // Run on the fresh level and again after undo, so both must look the same. A failed ASSERT in
    // here leaves only the lambda, and the test goes on.
    auto check = [&](const std::string& a_When)
    {
        SCOPED_TRACE(a_When);
        ASSERT_NE(SnakeOf('G'), nullptr);
        EXPECT_EQ(SnakeOf('G')->m_BeakDirection, ff::Point2DI(0, 1));
        EXPECT_EQ(SnakeOf('R')->m_BeakDirection, ff::Point2DI(1, 0)) << "the other snake keeps its own";
        std::vector<std::string> ids;
        for (auto* poi :
             Engine().CurrentScene().Find("GridLogic")->GetComponentsInChildren<ff::PointOfInterest>())
            ids.push_back(poi->m_ID + "@" +
                          std::to_string(static_cast<int>(poi->GetTransform().Position().x)));
        // Comparing the whole list also shows that the fruit at 3,1 got no such component, and
        // that Marker, which carries one too, is not under GridLogic.
        EXPECT_EQ(ids, std::vector<std::string>{"second fruit@6"});
        EXPECT_EQ(Engine().Find("GridLogic")->GetComponent<ff::GridLogic>()->m_DeathY, -3.0f);
        GameObject* marker = Engine().Find("Marker");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->GetTransform().Position(), glm::vec3(4, 2, 0));
    };
    check("built");
    // R eats the first fruit and stops at the block the extras put on (5, 1); undo to the start.
    const std::string moved = Play("right\nright\nright\ndump\nundo\nundo\ndump\n");
    // From 2,1 1,1 the first move eats at 3,1 and grows the body to 3,1 2,1 1,1; the second brings
    // it to 4,1 3,1 2,1.
    EXPECT_NE(moved.find("snake R: 4,1 3,1 2,1"), std::string::npos) << moved;
    EXPECT_NE(moved.find("step: 2 of 2"), std::string::npos) << "the third move is refused\n" << moved;
    // The line break ends the body after two cells, so a snake that kept its eaten length would
    // not match.
    EXPECT_NE(moved.find("snake R: 2,1 1,1\n"), std::string::npos) << moved;
    check("after undo");
    EXPECT_NE(moved.find(".rR*..*.Gg"), std::string::npos) << "the board dumps as its map, fruit and all";
    EXPECT_FALSE(Mentions(m_Log, "Extra.json")) << m_Log.front();
}

TEST_F(LevelExtrasScene, ADamagedCompanionFileIsReportedAndTheLevelPlays)
{
    Companion("{\n  \"extend\": { \"snake B\": {} },\n  \"objects\": [ {\"name\": \"A\"}, ]\n}\n");
    ASSERT_TRUE(Load());
    EXPECT_TRUE(Mentions(m_Log, "Level Extra: " + (m_Dir / "Extra.json").string() + ":3:31: not valid JSON"))
        << (m_Log.empty() ? "nothing logged" : m_Log.back());
    EXPECT_NE(Play("right\ndump\n").find("snake R: 3,1 2,1 1,1"), std::string::npos) << "the level plays";

    // Targets the level lacks, and values of the wrong kind: each is reported, the rest is used.
    Companion(R"({"extend": {"snake B": {}, "cell 9,9": {},
                             "snake R": {"overrides": {"Snake": {"m_BeakDirection": "up"}}},
                             "GridLogic": {"overrides": {"GridLogic": {"m_DeathY": -2}, "Nope": {"m_X": 1}}}},
                  "objects": [{"name": "X", "children": 5}, {"name": "Y", "cell": [1, 3]}]})");
    m_Log.clear();
    ASSERT_TRUE(Engine().LoadSceneNow("Extra"));
    // Both targets are well formed and pass the parser. Only the built board, 10 by 3 cells with
    // snakes R and G, can show that they are lacking.
    EXPECT_TRUE(Mentions(m_Log, "Level Extra: extras: no snake B in this level"));
    EXPECT_TRUE(Mentions(m_Log, "Level Extra: extras: no cell 9,9 in this level"));
    EXPECT_TRUE(Mentions(m_Log, "Level Extra: extras: GridLogic has no Nope to override"));
    EXPECT_TRUE(Mentions(m_Log, "Snake.m_BeakDirection on"));
    // The good field is applied although Nope, in the same overrides, was refused.
    EXPECT_EQ(Engine().Find("GridLogic")->GetComponent<ff::GridLogic>()->m_DeathY, -2.0f);
    EXPECT_NE(Engine().Find("Y"), nullptr);
    EXPECT_NE(Play("right\ndump\n").find("snake R: 3,1 2,1 1,1"), std::string::npos) << "the level plays";
}
} // namespace
