// The snake: set-up from placeholders, poses, moves and refusals, growth, pushes, the snapshot record
// and its damaged forms, death and the take-back, goal suction, beak squash, landing effects and the
// points of interest.
#include "test_engine.h"

#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "pieces/PointOfInterest.h"
#include "pieces/Snake.h"
#include "pieces/SnakeBody.h"
#include "pieces/SnakeHead.h"
#include "pieces/SnakeHeadSleepFX.h"
#include "platform/anim/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using ff::GameObject;
using ff::GridLogic;
using ff::Point2DI;
using ff::Snake;
using Cells = std::vector<Point2DI>;

// Records the animation messages a part receives.
class PartProbe : public ff::Component
{
  public:
    // Messages are kept in order of arrival, so comparing a list with a one-element vector also
    // proves that no second message came.
    std::vector<std::string> Played;
    std::vector<std::string> Posed;
    std::vector<int> Colors;
    template <class Self> static void Describe(ff::ClassBuilder<Self>& b)
    {
        b.Message("PlayAnim", &PartProbe::PlayAnim);
        b.Message("Pose", &PartProbe::Pose);
        b.Message("SetColor", &PartProbe::SetColor);
    }
    void PlayAnim(std::string a_Anim) { Played.push_back(a_Anim); }
    void Pose(std::string a_Anim) { Posed.push_back(a_Anim); }
    void SetColor(int a_Val) { Colors.push_back(a_Val); }
};

// A level condition that is never met, so that every step is recorded.
class NeverGoal : public ff::Component, public ff::IGoal
{
  public:
    bool Completed() override { return false; }
};

// The fixture for one board at a time. A test calls Load, acts on the snakes through First or
// Snakes, and calls Settle when the outcome needs frames to play out. Without Settle it sees the
// state right after the call, which several tests check on purpose.
class SnakeTest : public fftest::EngineTest
{
  protected:
    // The case loops further down call EngineTest::SetUp() directly to restart the engine. They
    // skip this override and so rely on the two registrations made here.
    void SetUp() override
    {
        EngineTest::SetUp();
        ff::ClassRegistry::Instance().Register<PartProbe>("PartProbe");
        ff::ClassRegistry::Instance().Register<NeverGoal>("NeverGoal");
    }

    // Building a level clears the templates made at run time, so these come after it.
    static void RegisterTestTemplates()
    {
        // Each probe template takes the real part as its base and adds a PartProbe, so the parts
        // keep their animators and body components, which the tests also read.
        for (const char* part : {"SnakeHead", "SnakeBody", "SnakeTail"})
            ff::Resources::RegisterTemplate(
                std::string("Test/Probe") + part,
                {{"template", std::string("Pieces/") + part}, {"components", {{{"type", "PartProbe"}}}}});
        // The template name and the m_ID are the same word, which lets a POIEntry such as
        // {"flower", "", 2} match an object made from "Test/flower". The shape is the single cell
        // the object stands on.
        for (const char* kind : {"flower", "stone"})
            ff::Resources::RegisterTemplate(std::string("Test/") + kind,
                                            {{"name", kind},
                                             {"components",
                                              {{{"type", "StaticTransparentOccupier"}, {"m_Shape", {{0, 0}}}},
                                               {{"type", "PointOfInterest"}, {"m_ID", kind}}}}});
    }

    // Builds the level and runs its first frame (set-up), with probes on the parts.
    void Load(const std::string& a_Map, const std::string& a_Header = "")
    {
        ff::LevelError error;
        auto level = ff::ParseLevel("title: T\ngoals: food\ndeath: 0\n" + a_Header + "map:\n" + a_Map, error);
        ASSERT_TRUE(level.has_value()) << error.Message;
        // The goals read from the header are switched off before the scene is built, which leaves
        // the NeverGoal added below as the condition that keeps the level open.
        level->GoalFood = false;
        level->GoalSnakes = false;
        level->GoalSlots = false;
        std::vector<std::string> problems;
        ASSERT_TRUE(ff::BuildLevelScene(*level, problems));
        RegisterTestTemplates();
        GameObject* grid = Engine().Find("GridLogic");
        ASSERT_NE(grid, nullptr);
        grid->AddComponent<NeverGoal>();
        m_Grid = grid->GetComponent<GridLogic>();
        // The template names must be changed before the first frame, since that frame's set-up
        // creates the parts from them.
        for (Snake* s : grid->GetComponentsInChildren<Snake>(true))
            UseProbes(*s);
        Frames(1);
        Settle();
    }

    // This only assigns template names, so call it before Setup or Load builds the parts;
    // otherwise Probe has no PartProbe to return.
    static void UseProbes(Snake& a_Snake)
    {
        a_Snake.m_Head = "Test/ProbeSnakeHead";
        a_Snake.m_Body = "Test/ProbeSnakeBody";
        a_Snake.m_Tail = "Test/ProbeSnakeTail";
    }

    // Runs frames until the grid and the snakes all report resolved, giving up with a failure
    // after 600. At least one frame runs before the first check, so a move that has only just been
    // made gets its chance to start. The snakes are fetched anew on each pass because one may be
    // removed or rebuilt while waiting.
    void Settle()
    {
        for (int i = 0; i < 600; ++i)
        {
            Frames(1);
            bool busy = !m_Grid->IsResolved();
            for (Snake* s : Snakes())
                busy = busy || !s->IsResolved();
            if (!busy) return;
        }
        FAIL() << "the board did not settle";
    }

    // The order follows the map: in ".rRgG." the red snake is index 0, in ".gG.rR" it is index 1.
    // Do not keep these pointers across a restore or a death, because a restore builds new snakes.
    std::vector<Snake*> Snakes() const { return m_Grid->GetGameObject().GetComponentsInChildren<Snake>(); }
    Snake* First() const
    {
        auto all = Snakes();
        return all.empty() ? nullptr : all.front();
    }
    // Part 0 is the head and the last part is the tail. An index past the end throws from at()
    // instead of reading outside the vector.
    static PartProbe* Probe(Snake& a_Snake, size_t a_Part)
    {
        return a_Snake.m_BodyParts.at(a_Part)->GetComponent<PartProbe>();
    }
    static float FacingDegrees(GameObject* a_Part) { return a_Part->GetTransform().LocalEulerAngles().z; }
    // Effects are counted as root objects by name, leaving out those already asked to be
    // destroyed. Where earlier ones may still be around, a test takes the count before its action
    // and compares the difference.
    int CountRoots(const std::string& a_Name) const
    {
        int n = 0;
        for (GameObject* o : Engine().CurrentScene().Roots())
            if (o->Name() == a_Name && !o->IsDestroyRequested()) ++n;
        return n;
    }
    // The cast lets const helpers such as CountRoots reach the base class accessor.
    ff::Engine& Engine() const { return const_cast<SnakeTest*>(this)->EngineTest::Engine(); }

    // Set by each Load and null before the first. It belongs to the scene, so a pointer from an
    // earlier case is no longer good after TearDown.
    GridLogic* m_Grid = nullptr;
};

std::vector<uint8_t> RecordOf(Snake& a_Snake)
{
    std::vector<uint8_t> bytes;
    ff::BinaryWriter w(bytes);
    a_Snake.Save(w);
    return bytes;
}

// ---------------------------------------------------------------------------------------------------------
// Pure helpers

TEST(SnakeShapes, ClassifyPositionNamesTheBend)
{
    // The three points are given front to back, against the direction of travel. In the first case
    // the snake steps (0,0) to (1,0) and then to (1,1): x first, then up, which is a left turn as
    // seen by the snake.
    struct Case
    {
        glm::vec3 Infront, Mid, Behind;
        const char* Expected;
    } cases[] = {
        {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}, "left"},     // from the left, going up
        {{1, -1, 0}, {1, 0, 0}, {0, 0, 0}, "right"},   // from the left, going down
        {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}, "straight"}, // on to the right
        {{0, 2, 0}, {0, 1, 0}, {0, 0, 0}, "straight"},
        {{-1, 0, 0}, {0, 0, 0}, {0, -1, 0}, "left"}, // from below, turning to -x
    };
    for (const Case& c : cases)
        EXPECT_EQ(Snake::ClassifyPosition(c.Infront, c.Mid, c.Behind), c.Expected);
}

TEST(SnakePOI, RingSearchOrder)
{
    // Radius 0 yields no cell at all, not even the snake's own; the point-of-interest test at the
    // end uses this to make things go out of sight.
    EXPECT_TRUE(Snake::POISearchOrder(0).empty());
    // Nine entries for eight neighbours: the clockwise walk starts at (-1, 1) and ends there
    // again. Sorting by distance brings the four side cells forward and leaves the corners behind
    // in walk order, with the repeated one last.
    Cells one = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    EXPECT_EQ(Snake::POISearchOrder(1), one);
    // Ring 2 is added to ring 1 and the whole list is sorted again: ring 1 comes up a second time first.
    Cells two = Snake::POISearchOrder(2);
    // A square ring at distance n has 8n cells, plus one for the repeated corner: 9 for ring 1 and
    // 17 for ring 2. With ring 1 present twice that makes 35.
    ASSERT_EQ(two.size(), 9u + 9u + 17u);
    EXPECT_EQ(Cells(two.begin(), two.begin() + 9), one);
    EXPECT_EQ(Cells(two.begin() + 9, two.begin() + 18), one);
    EXPECT_EQ(two[18], Point2DI(0, 2)) << "the nearest cell of ring 2, first in the clockwise walk";
    EXPECT_EQ(two.back(), Point2DI(-2, 2)) << "the top-left corner, appended twice, is the farthest and last";
}

// ---------------------------------------------------------------------------------------------------------
// Set-up, moves, growth, pushes

TEST_F(SnakeTest, SetupBuildsShapeTrailAndPosesFromPlaceholdersInAnyOrder)
{
    // The board holds no snake of its own; the one under test is made by hand at (3, 1), just
    // above the ground row y = 0.
    Load(".....\n.....\n#####\n");
    GameObject* obj = ff::Resources::Instantiate("Pieces/Snake", &m_Grid->GetGameObject());
    obj->GetTransform().SetLocalPosition({3, 1, 0});
    // The offsets are deliberately out of order. The placeholder at 0 marks the head, and the
    // others must be chained outwards from it.
    for (float x : {-2.0f, 0.0f, -1.0f})
        GameObject::Create("Placeholder", obj)->GetTransform().SetLocalPosition({x, 0, 0});
    Snake* s = obj->GetComponent<Snake>();
    UseProbes(*s);
    s->Setup();
    EXPECT_EQ(s->GetShape(), (Cells{{0, 0}, {-1, 0}, {-2, 0}}));
    // A snake that has not moved yet gets one invented trail cell, one step beyond the tail along
    // its line: tail (-2, 0), so (-3, 0).
    EXPECT_EQ(s->m_LastBehindTailLocal, (Cells{{-3, 0}}));
    EXPECT_EQ(s->m_PreviousConfig, (std::vector<std::string>{"straight", "straight", "straight"}));
    ASSERT_EQ(s->m_BodyParts.size(), 3u);
    EXPECT_EQ(s->PartsContainer(), obj->Child(0)) << "the placeholders are gone, the container is first";
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(Probe(*s, k)->Posed, std::vector<std::string>{"straight_to_straight"});
        EXPECT_EQ(Probe(*s, k)->Colors, std::vector<int>{static_cast<int>(k)});
        glm::vec3 at = s->m_BodyParts[k]->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(at.x, -static_cast<float>(k));
        // Depth grows from head to tail, 0.02, 0.03 and 0.04 here, so that no two parts share the
        // same z.
        EXPECT_FLOAT_EQ(at.z, static_cast<float>(k + 1) * 0.01f + 0.01f);
    }
}

TEST_F(SnakeTest, SetupWithoutHeadOrWithOnePartBuildsNothing)
{
    Load(".....\n.....\n#####\n");
    // The first list has no placeholder at 0 and therefore no head; the second has a head and
    // nothing behind it. In both cases the snake stays without parts, and Move has to cope with
    // that by refusing.
    for (const std::vector<float>& xs : {std::vector<float>{-1.0f, -2.0f}, std::vector<float>{0.0f}})
    {
        GameObject* obj = ff::Resources::Instantiate("Pieces/Snake", &m_Grid->GetGameObject());
        for (float x : xs)
            GameObject::Create("Placeholder", obj)->GetTransform().SetLocalPosition({x, 0, 0});
        Snake* s = obj->GetComponent<Snake>();
        s->Setup();
        EXPECT_TRUE(s->m_BodyParts.empty());
        EXPECT_FALSE(s->Move({1, 0, 0}));
    }
}

TEST_F(SnakeTest, MoveUpTurnsTheBodyAndNamesEachPartsAnimation)
{
    Load(".....\n.....\n.rrR.\n#####\n");
    Snake* s = First();
    int effectsBefore = CountRoots("SnakeMove");
    ASSERT_TRUE(s->Move({0, 1, 0}));
    EXPECT_EQ(CountRoots("SnakeMove") - effectsBefore, 2) << "a move spawns its effect twice";
    // Shapes are relative to the head. It went from (3, 1) to (3, 2), so the neck in the old head
    // cell is (0, -1) and the tail in (2, 1) is (-1, -1).
    EXPECT_EQ(s->GetShape(), (Cells{{0, 0}, {0, -1}, {-1, -1}}));
    // Oldest entry first. The starting entry (-3, 0) drops by one because the head rose by one,
    // and the cell the tail just left, (1, 1), is (-2, -1) as seen from (3, 2).
    EXPECT_EQ(s->m_LastBehindTailLocal, (Cells{{-3, -1}, {-2, -1}}));
    // The bend lies in the old head cell, which the neck now fills, hence "left" for part 1. The
    // head's entry holds the same bend, as the pose it will leave on its next move.
    EXPECT_EQ(s->m_PreviousConfig, (std::vector<std::string>{"left", "left", "straight"}));
    // An animation name joins the pose a part had with the pose it takes. The head goes from the
    // turn to straight, and the neck from straight into the turn.
    EXPECT_EQ(Probe(*s, 0)->Played, std::vector<std::string>{"left_to_straight"});
    EXPECT_EQ(Probe(*s, 1)->Played, std::vector<std::string>{"straight_to_left"});
    EXPECT_EQ(Probe(*s, 2)->Played, std::vector<std::string>{"straight_to_straight"});
    EXPECT_NEAR(FacingDegrees(s->m_BodyParts[0].Get()), 90.0f, 1e-3);
    EXPECT_NEAR(FacingDegrees(s->m_BodyParts[1].Get()), 90.0f, 1e-3);
    // Adding 360 and folding makes an angle of 0 and one of 360 count as the same.
    EXPECT_NEAR(std::fmod(FacingDegrees(s->m_BodyParts[2].Get()) + 360.0f, 360.0f), 0.0f, 1e-3);
    glm::vec3 p1 = s->m_BodyParts[1]->GetTransform().LocalPosition();
    EXPECT_EQ(Point2DI(p1), Point2DI(0, -1));
    // No frame has run since Move, so both the grid's record and the object's transform change at
    // once; any sliding is left to the parts.
    EXPECT_EQ(m_Grid->GetPosition(&s->GetGameObject()), Point2DI(3, 2));
    EXPECT_EQ(Point2DI(s->GetTransform().LocalPosition()), Point2DI(3, 2));
}

TEST_F(SnakeTest, TrailKeepsTheLastThreeCells)
{
    Load("......\n......\n.rrR..\n######\n");
    Snake* s = First();
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(s->Move({0, 1, 0})) << i;
        Settle();
    }
    // Seen from (3, 4), where the third move puts the head, the cells the tail left, (1, 1), (2,
    // 1) and (3, 1), are these three. The invented starting entry was the fourth and has been
    // dropped. As the entries are relative to the head, a later fall does not alter them.
    EXPECT_EQ(s->m_LastBehindTailLocal, (Cells{{-2, -3}, {-1, -3}, {0, -3}}));
}

TEST_F(SnakeTest, RefusedMovesChangeNothingButTheInvalidEffect)
{
    struct Case
    {
        const char* Map;
        const char* Header;
        glm::vec3 Dir;
        const char* Why;
    } cases[] = {
        {".....\n.rrR.\n#####\n", "", {-1, 0, 0}, "back into the neck"},
        {"......\n.Rr...\n.rr...\n######\n",
         "snake R: 1,2 1,1 2,1 2,2\n",
         {1, 0, 0},
         "into its own tail's cell, though the tail would leave it"},
        {".....\n.rrR#\n#####\n", "", {1, 0, 0}, "into a wall"},
        {".....\n.rrR.\n#####\n", "", {0, -1, 0}, "down into the ground"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Why);
        // Every case needs a fresh engine, as effects and pieces left by the one before would
        // upset the counts.
        TearDown();
        EngineTest::SetUp();
        Load(c.Map, c.Header);
        Snake* s = First();
        ASSERT_NE(s, nullptr);
        // These are copies taken before the move, so that the comparisons below are with the old
        // state and not with the live fields.
        Cells shape = s->GetShape();
        Cells trail = s->m_LastBehindTailLocal;
        Point2DI at = m_Grid->GetPosition(&s->GetGameObject());
        int invalid = CountRoots("SnakeInvalidMove");
        EXPECT_FALSE(s->Move(c.Dir));
        EXPECT_EQ(CountRoots("SnakeInvalidMove") - invalid, 1);
        EXPECT_EQ(s->GetShape(), shape);
        EXPECT_EQ(s->m_LastBehindTailLocal, trail);
        EXPECT_EQ(m_Grid->GetPosition(&s->GetGameObject()), at);
    }
}

TEST_F(SnakeTest, EatingGrowsTheSnakeAtItsBack)
{
    Load("....\n...*\n.rrR\n####\n");
    Snake* s = First();
    ASSERT_TRUE(s->Move({0, 1, 0}));
    Settle();
    // Growth takes back the newest trail cell: the tail left (1, 1), which is (-2, -1) from the
    // new head cell (3, 2). That entry then leaves the trail, so only the older (-3, -1) remains.
    EXPECT_EQ(s->GetShape(), (Cells{{0, 0}, {0, -1}, {-1, -1}, {-2, -1}}));
    EXPECT_EQ(s->m_LastBehindTailLocal, (Cells{{-3, -1}}));
    EXPECT_EQ(s->m_PreviousConfig, (std::vector<std::string>{"left", "left", "straight", "straight"}));
    ASSERT_EQ(s->m_BodyParts.size(), 4u);
    // The new part goes in just before the tail, at index 2, and starts from "nothing" because it
    // had no earlier pose. The old tail moves to index 3 and is posed anew in the cell it had
    // left.
    EXPECT_EQ(Probe(*s, 2)->Played, std::vector<std::string>{"nothing_to_straight"});
    EXPECT_EQ(Probe(*s, 3)->Posed.back(), "straight_to_straight");
    EXPECT_EQ(Point2DI(s->m_BodyParts[3]->GetTransform().LocalPosition()), Point2DI(-2, -1));
    // The grid knows the new cell.
    auto there = m_Grid->WhatOccupies({1, 1});
    EXPECT_EQ(std::count(there.begin(), there.end(), &s->GetGameObject()), 1);
}

TEST_F(SnakeTest, GrowthNeverPutsTheTailIntoATakenCell)
{
    // The same board as in the eating test, where growth would use cell (1, 1).
    Load("....\n...*\n.rrR\n####\n");
    Snake* s = First();
    ASSERT_TRUE(s->Move({0, 1, 0}));
    // Before the fruit serves the snake, something solid takes the cell the tail has just left.
    GameObject* block = GameObject::Create("Block", &m_Grid->GetGameObject());
    block->AddComponent<ff::StaticOccupier>()->m_Shape = {{0, 0}};
    m_Grid->Add(block, {1, 1});
    Settle();
    EXPECT_EQ(s->GetShape().size(), 3u);
    EXPECT_EQ(s->m_BodyParts.size(), 3u);
    // Comparing the whole list proves both that the block stayed and that the snake did not claim
    // the cell as well.
    EXPECT_EQ(m_Grid->WhatOccupies({1, 1}), std::vector<GameObject*>{block});
}

TEST_F(SnakeTest, PushedSnakeKeepsItsBodyAndTheContainerHearsTheDirection)
{
    Load("......\n.rRgG.\n######\n");
    Snake* red = Snakes()[0];
    Snake* green = Snakes()[1];
    Cells shape = green->GetShape();
    std::vector<std::string> poses = green->m_PreviousConfig;
    ASSERT_TRUE(red->Move({1, 0, 0}));
    // Green's head was at (4, 1). The push moves the snake as one rigid body, so its position
    // changes while the shape and poses, which are relative to the head, do not.
    EXPECT_EQ(m_Grid->GetPosition(&green->GetGameObject()), Point2DI(5, 1));
    EXPECT_EQ(green->GetShape(), shape);
    EXPECT_EQ(green->m_PreviousConfig, poses);
    EXPECT_TRUE(green->PartsContainer()->GetComponent<ff::Animator>()->IsTriggerSet("right"));
    EXPECT_TRUE(Probe(*green, 0)->Played.empty());

    ff::Animator* box = green->PartsContainer()->GetComponent<ff::Animator>();
    // The trigger from the first push is still set, so it must be cleared before the second push
    // can be judged.
    box->ResetTrigger("right");
    // PushedTo takes the target cell, not a direction: from (5, 1) to (5, 0) is one step down, for
    // which none of the triggers is raised.
    green->PushedTo({5, 0});
    for (const char* t : {"right", "left", "up"})
        EXPECT_FALSE(box->IsTriggerSet(t)) << "pushed down: " << t;
}

// ---------------------------------------------------------------------------------------------------------
// The snapshot record

TEST_F(SnakeTest, RecordOfAMovedThreePartSnakeHasTheDocumentedLayout)
{
    Load(".....\n.....\n.rrR.\n#####\n");
    Snake* s = First();
    ASSERT_TRUE(s->Move({1, 0, 0}));
    Settle();
    std::vector<uint8_t> bytes = RecordOf(*s);
    // Four colour floats, the trail count, two trail cells of two ints, the part count, then 40
    // bytes for each of three parts: 16 + 4 + 16 + 4 + 120 = 160 bytes.
    ASSERT_EQ(bytes.size(), 16u + 4u + 2u * 8u + 4u + 3u * 40u);
    ff::BinaryReader r(bytes);
    float c[4];
    for (float& f : c)
        r.ReadFloat(f);
    EXPECT_EQ((ff::Color{c[0], c[1], c[2], c[3]}), s->m_SnakeColor);
    int32_t count = 0, x = 0, y = 0;
    r.ReadInt32(count);
    EXPECT_EQ(count, 2);
    r.ReadInt32(x);
    r.ReadInt32(y);
    // Both entries moved one to the left in the head's view when the head went right: the starting
    // entry from (-3, 0) to (-4, 0), and the cell the tail left from (-2, 0) to (-3, 0).
    EXPECT_EQ(Point2DI(x, y), Point2DI(-4, 0));
    r.ReadInt32(x);
    r.ReadInt32(y);
    EXPECT_EQ(Point2DI(x, y), Point2DI(-3, 0));
    r.ReadInt32(count);
    EXPECT_EQ(count, 3);
    // Then the parts' transform records, head first: the head stands on the container's origin.
    float hx = -1, hy = -1;
    r.ReadFloat(hx);
    r.ReadFloat(hy);
    EXPECT_EQ(hx, 0.0f);
    EXPECT_EQ(hy, 0.0f);
    EXPECT_EQ(r.Remaining(), 3u * 40u - 8u);
}

TEST_F(SnakeTest, SaveThenLoadOnAFreshSnakeRestoresItAndPosesIt)
{
    Load(".....\n.....\n.rrR.\n#####\n");
    Snake* s = First();
    ASSERT_TRUE(s->Move({0, 1, 0}));
    Settle();
    std::vector<uint8_t> bytes = RecordOf(*s);

    // The twin gets no placeholders and no Setup call, so what it has afterwards can only come
    // from Load. No frame runs before the checks.
    GameObject* fresh = ff::Resources::Instantiate("Pieces/Snake", &m_Grid->GetGameObject());
    Snake* twin = fresh->GetComponent<Snake>();
    UseProbes(*twin);
    ff::BinaryReader r(bytes);
    ASSERT_TRUE(twin->Load(r));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(twin->m_SnakeColor, s->m_SnakeColor);
    EXPECT_EQ(twin->m_LastBehindTailLocal, s->m_LastBehindTailLocal);
    EXPECT_EQ(twin->GetShape(), s->GetShape());
    EXPECT_EQ(twin->m_BodyParts.size(), s->m_BodyParts.size());
    // The poses come from the shape: the head's entry (the bend its last move made at the old head
    // cell) is not recorded and reads straight; the body's bends are those of the original.
    EXPECT_EQ(twin->m_PreviousConfig, (std::vector<std::string>{"straight", "left", "straight"}));
    EXPECT_EQ(s->m_PreviousConfig, (std::vector<std::string>{"left", "left", "straight"}));
    for (size_t k = 0; k < twin->m_BodyParts.size(); ++k)
    {
        PartProbe* p = Probe(*twin, k);
        // One pose and nothing played: a loaded snake takes its shape at once instead of animating
        // into it.
        ASSERT_EQ(p->Posed.size(), 1u);
        EXPECT_EQ(p->Posed[0].rfind("straight_to_", 0), 0u) << p->Posed[0];
        EXPECT_TRUE(p->Played.empty());
    }
    EXPECT_EQ(RecordOf(*twin), bytes) << "save, load, save gives the same bytes";
}

TEST_F(SnakeTest, DamagedRecordsAreRefusedWithNothingBuilt)
{
    Load(".....\n.....\n.rrR.\n#####\n");
    Snake* s = First();
    const std::vector<uint8_t> good = RecordOf(*s); // 3 parts, 1 trail entry
    // Each helper damages a copy, so one case never leaks into another. memcpy writes the raw
    // bytes at an offset without regard to alignment or type.
    auto withInt = [&](size_t a_Offset, int32_t a_Value)
    {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + a_Offset, &a_Value, 4);
        return b;
    };
    auto withFloat = [&](size_t a_Offset, float a_Value)
    {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + a_Offset, &a_Value, 4);
        return b;
    };
    // With one trail entry the part count is at 28 and the first part at 32. Parts are 40 bytes
    // apart and begin with x and y, so firstPart + 44 is the y of the second part and firstPart +
    // 80 the x of the third.
    const size_t trailAt = 16, partsAt = 16 + 4 + 8, firstPart = partsAt + 4;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged = {
        {"negative trail count", withInt(trailAt, -1)},
        {"four trail entries", withInt(trailAt, 4)},
        {"a one-part snake", withInt(partsAt, 1)},
        {"a negative part count", withInt(partsAt, -5)},
        {"an absurd part count", withInt(partsAt, 1 << 30)},
        {"parts that do not chain", withFloat(firstPart + 40 + 4, 3.0f)},
        {"a head off its cell", withFloat(firstPart, 1.0f)},
        {"a position that is not a number", withFloat(firstPart + 40, std::nanf(""))},
        {"a position far out of range", withFloat(firstPart + 80, 1e30f)},
    };
    // The record is 32 + 120 = 152 bytes and the cuts run from 0 to 147, so each is too short.
    // Some fall inside a field, while the one at 28 ends neatly before the part count.
    for (size_t cut = 0; cut < good.size(); cut += 7)
        damaged.push_back(
            {"cut at " + std::to_string(cut), std::vector<uint8_t>(good.begin(), good.begin() + cut)});
    for (const auto& [why, bytes] : damaged)
    {
        SCOPED_TRACE(why);
        GameObject* fresh = ff::Resources::Instantiate("Pieces/Snake", &m_Grid->GetGameObject());
        Snake* twin = fresh->GetComponent<Snake>();
        ff::BinaryReader r(bytes);
        EXPECT_FALSE(twin->Load(r));
        EXPECT_EQ(fresh->ChildCount(), 0u);
        EXPECT_TRUE(twin->m_BodyParts.empty());
        // The colour is the first field and reads well in many of these records, yet it must not
        // be kept: a refused load leaves the snake with its starting values.
        EXPECT_EQ(twin->m_SnakeColor, (ff::Color{1, 1, 1, 1}));
    }
}

TEST_F(SnakeTest, UndoDuringASuctionRestoresTheSnakeWholeOutsideTheGoal)
{
    Load(".......\n.rrR.@.\n#######\n");
    Snake* s = First();
    ASSERT_TRUE(s->Move({1, 0, 0}));
    Settle();
    ASSERT_EQ(m_Grid->CurrentStep(), 1);
    // Kept by value, because the restore replaces the snake that s points to.
    ff::Color color = s->m_SnakeColor;
    Cells shape = s->GetShape();
    ASSERT_TRUE(s->Move({1, 0, 0}));
    // Part of the way in: the goal holds the step open while it draws the snake in.
    for (int i = 0; i < 600 && s->m_GettingSucked == Snake::Sucking::Not; ++i)
        Frames(1);
    ASSERT_NE(s->m_GettingSucked, Snake::Sucking::Not) << "an open goal draws the snake in";
    Frames(10);
    // The move into the goal has not been recorded yet, so the current step is still 1. Setting it
    // to itself reloads that snapshot, with the head at (4, 1), one cell before the goal.
    m_Grid->SetCurrentStep(m_Grid->CurrentStep());
    Settle();
    auto snakes = Snakes();
    ASSERT_EQ(snakes.size(), 1u);
    Snake* back = snakes.front();
    EXPECT_EQ(back->m_SnakeColor, color);
    EXPECT_EQ(back->m_GettingSucked, Snake::Sucking::Not);
    EXPECT_EQ(back->GetShape(), shape);
    EXPECT_EQ(m_Grid->GetPosition(&back->GetGameObject()), Point2DI(4, 1));
    EXPECT_EQ(back->m_BodyParts.size(), 3u);
    EXPECT_EQ(m_Grid->CurrentStep(), 1) << "nothing recorded: the board is the one of step 1";

    // The goal takes the restored snake as it takes any other.
    ASSERT_TRUE(back->Move({1, 0, 0}));
    for (int i = 0; i < 600 && !Snakes().empty(); ++i)
        Frames(1);
    EXPECT_TRUE(Snakes().empty());
}

TEST_F(SnakeTest, UndoRestoresShapeTrailAndColour)
{
    Load("......\n......\n.gG.rR\n######\n");
    Snake* red = Snakes()[1];
    ff::Color color = red->m_SnakeColor;
    Cells shape = red->GetShape();
    Cells trail = red->m_LastBehindTailLocal;
    ASSERT_TRUE(red->Move({0, 1, 0}));
    Settle();
    ASSERT_EQ(m_Grid->CurrentStep(), 1);
    m_Grid->SetCurrentStep(0);
    Settle();
    Snake* back = nullptr;
    // The colour identifies the snake after the restore, since the old pointers are of no use
    // then.
    for (Snake* s : Snakes())
        if (s->m_SnakeColor == color) back = s;
    ASSERT_NE(back, nullptr);
    // Only the address of red is compared; it must not be followed once the restore has run.
    EXPECT_NE(back, red) << "a load rebuilds the snake";
    EXPECT_EQ(back->GetShape(), shape);
    EXPECT_EQ(back->m_LastBehindTailLocal, trail);
    EXPECT_EQ(m_Grid->GetPosition(&back->GetGameObject()), Point2DI(5, 1));
}

// ---------------------------------------------------------------------------------------------------------
// Death, suction, squash, landing

TEST_F(SnakeTest, FallingBelowTheLevelKillsAndTheBoardComesBack)
{
    // The hole is columns 2 and 3. After the first move the head is over it at (2, 2), but the
    // tail at (1, 2) still has ground; after the second no part has, and the snake drops.
    Load("......\nrR....\n##..##\n##..##\n");
    Snake* s = First();
    ASSERT_TRUE(s->Move({1, 0, 0})); // step 1: still on the ground
    Settle();
    ASSERT_EQ(m_Grid->CurrentStep(), 1);
    ASSERT_TRUE(s->Move({1, 0, 0})); // over the hole
    bool sawDying = false;
    for (int i = 0; i < 600 && !sawDying; ++i)
    {
        Frames(1);
        sawDying = s->IsDead();
    }
    ASSERT_TRUE(sawDying);
    // A dying snake counts as unresolved, so the Settle below waits through the delay and the
    // restore instead of returning early.
    EXPECT_FALSE(s->IsResolved());
    EXPECT_EQ(CountRoots("SnakeFellOff"), 1);
    EXPECT_EQ(CountRoots("SnakeSegmentDeath"), 2);
    Settle();
    ASSERT_EQ(Snakes().size(), 1u);
    Snake* twin = First();
    EXPECT_FALSE(twin->IsDead());
    // The board returns to the last recorded step, which is the one after the first move, not to
    // the start of the level.
    EXPECT_EQ(m_Grid->GetPosition(&twin->GetGameObject()), Point2DI(2, 2));
    EXPECT_EQ(m_Grid->CurrentStep(), 1);
}

TEST_F(SnakeTest, DeathAtTheFirstStepIsNotTakenBack)
{
    Load("......\n.rR...\n##..##\n##..##\n");
    Snake* s = First();
    // The head goes down into the hole at (2, 1) and the tail follows to (2, 2), so both parts are
    // in column 2 with nothing under them. The fall begins before any step has been recorded.
    ASSERT_TRUE(s->Move({0, -1, 0}));
    Settle();
    EXPECT_TRUE(Snakes().empty()) << "at step 0 the dead snake is only removed; the level goes on without it";
}

TEST_F(SnakeTest, UndoDuringTheDeathDelayRestoresOnce)
{
    Load("........\n.rR.....\n########\n");
    Snake* s = First();
    ASSERT_TRUE(s->Move({1, 0, 0}));
    Settle();
    ASSERT_TRUE(s->Move({1, 0, 0}));
    Settle();
    ASSERT_EQ(m_Grid->CurrentStep(), 2);
    s = First();
    s->Kill(&m_Grid->GetGameObject()); // a killer given: the spiked effect
    EXPECT_EQ(CountRoots("SnakeSpiked"), 1);
    // A few frames only, so that the snake is dead but its delay has not run out when the step is
    // changed by hand.
    Frames(5);
    m_Grid->SetCurrentStep(1);
    // The flag tells the dying snake that the board has already been restored, so it must not ask
    // for a restore of its own. It is read before another frame runs, while s can still be used.
    EXPECT_TRUE(s->m_SkipExtraUndo);
    Settle();
    EXPECT_EQ(m_Grid->CurrentStep(), 1) << "no second restore after the delay";
    ASSERT_EQ(Snakes().size(), 1u);
    EXPECT_EQ(m_Grid->GetPosition(&First()->GetGameObject()), Point2DI(3, 1));
}

TEST_F(SnakeTest, SuctionRaisesTheCountOfPartsLeftUntilTheSnakeIsGone)
{
    Load("......\n.rrR..\n######\n");
    Snake* s = First();
    std::vector<int> heard;
    s->m_Sucking.Add([&](int32_t a_Left) { heard.push_back(a_Left); });
    // Called directly, without a goal on the board, to test the snake's side of the suction alone.
    s->GetSucked();
    EXPECT_FALSE(s->IsResolved());
    EXPECT_TRUE(s->m_BodyParts[0]->GetComponent<ff::Animator>()->GetBool("SquashBeak"));
    for (int i = 0; i < 600 && !Snakes().empty(); ++i)
        Frames(1);
    // The first call gives the full count, before any part has gone in, and the last gives 0; a
    // three-part snake therefore reports four times.
    EXPECT_EQ(heard, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(Snakes().empty());
    EXPECT_TRUE(m_Grid->WhatOccupies({3, 1}).empty()) << "the snake has left the grid";
}

TEST_F(SnakeTest, BeakSquashesOnWallsAndOwnBodyButNotOnFruit)
{
    struct Case
    {
        const char* Map;
        const char* Header;
        bool Squash;
    } cases[] = {
        {".....\n.rR#.\n#####\n", "", true},
        {".....\n.rR*.\n#####\n", "", false},
        {".....\n.rR..\n#####\n", "", false},
        {"......\nrrr...\nrRr...\n######\n", "snake R: 1,1 0,1 0,2 1,2 2,2 2,1\n",
         true}, // its own tail ahead
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Map);
        TearDown();
        EngineTest::SetUp();
        Load(c.Map, c.Header);
        Snake* s = First();
        ASSERT_NE(s, nullptr);
        Frames(1);
        EXPECT_EQ(s->m_BodyParts[0]->GetComponent<ff::Animator>()->GetBool("SquashBeak"), c.Squash);
    }
}

TEST_F(SnakeTest, LandingDustOnlyUnderPartsThatLanded)
{
    Load("......\n.rrR..\n......\n.##...\n");
    // The snake fell one row at set-up and landed on the two ground cells under its tail and middle.
    EXPECT_EQ(CountRoots("SnakeLanding"), 2);
    EXPECT_EQ(CountRoots("SnakeLandingSound"), 1);
}

// ---------------------------------------------------------------------------------------------------------
// Points of interest

TEST_F(SnakeTest, EarlierPointOfInterestWinsAndWalkingAwayResetsIt)
{
    Load("..........\n..........\n.rR.......\n##########\n");
    Snake* s = First();
    // The number in each entry is its search radius. From the head at (2, 1) the flower is at
    // offset (2, 1), in ring 2, and the stone at (1, 0), in ring 1, so both are within reach.
    s->m_POI = {ff::POIEntry{"flower", "", 2}, ff::POIEntry{"stone", "", 2}};
    GameObject* flower = ff::Resources::Instantiate("Test/flower", &m_Grid->GetGameObject());
    GameObject* stone = ff::Resources::Instantiate("Test/stone", &m_Grid->GetGameObject());
    m_Grid->Add(flower, {4, 2});
    m_Grid->Add(stone, {3, 1});
    bool unresolved = false;
    s->DetectPOI(unresolved);
    EXPECT_EQ(s->m_CurPOIGO.Get(), flower) << "the earlier entry wins although the stone is nearer";
    EXPECT_FLOAT_EQ(s->m_BodyParts[0]->GetComponent<ff::Animator>()->GetFloat("mood"), 1.0f);

    // With radius 0 no cell is searched, so the objects are lost to the snake although nothing has
    // moved. The current entry must then be forgotten and the mood go back to 0.
    s->m_POI = {ff::POIEntry{"flower", "", 0}, ff::POIEntry{"stone", "", 0}};
    s->m_CurrentPOI = ff::POIEntry{"flower", "Falling", 2};
    s->DetectPOI(unresolved);
    EXPECT_TRUE(s->m_CurPOIGO.IsNone());
    EXPECT_FALSE(s->m_CurrentPOI.has_value());
    EXPECT_FLOAT_EQ(s->m_BodyParts[0]->GetComponent<ff::Animator>()->GetFloat("mood"), 0.0f);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Presentation of the parts

namespace
{
TEST_F(SnakeTest, PartsAreStripedAndShadedByTheirGradientRowsAndColumns)
{
    Load(".....\n.rrR.\n#####\n");
    GameObject* part = First()->m_BodyParts[0].Get();
    auto* body = part->GetComponent<ff::SnakeBody>();
    ASSERT_NE(body, nullptr);
    // A small known gradient makes the expected values easy to work out. Setup runs again after
    // the sizes are changed so that the coordinates follow them.
    body->m_GradientWidth = 4;
    body->m_GradientHeight = 64;
    body->Setup();
    for (int k : {0, 2, 4})
    {
        body->SetColor(k);
        // Even parts use the middle of the top row: with 64 rows half a row is 1/128. Odd parts
        // use the row below, whose middle is 3/128 from the top.
        EXPECT_FLOAT_EQ(body->m_UV.y, 1.0f - 1.0f / 128.0f) << k;
    }
    for (int k : {1, 3, 5})
    {
        body->SetColor(k);
        EXPECT_FLOAT_EQ(body->m_UV.y, 1.0f - 3.0f / 128.0f) << k;
    }
    body->UpdateSelected(1.0f);
    // Selection runs along the columns. With four of them, half a column is 0.125, so full
    // selection gives the middle of the last one and none gives the middle of the first.
    EXPECT_FLOAT_EQ(body->m_UV.x, 1.0f - 0.125f);
    body->UpdateSelected(0.0f);
    EXPECT_FLOAT_EQ(body->m_UV.x, 0.125f);
}

TEST_F(SnakeTest, HeadRefusesMovementsOutsideItsTable)
{
    Load(".....\n.rrR.\n#####\n");
    GameObject* head = First()->m_BodyParts[0].Get();
    auto* animator = head->GetComponent<ff::Animator>();
    head->GetComponent<ff::SnakeHead>()->PlayAnim("left_to_straight");
    // This first, valid movement sets a value that the refused one must then leave alone.
    EXPECT_FLOAT_EQ(animator->GetFloat("direction"), 2.0f);
    std::vector<std::string> lines;
    ff::SetLogCapture([&](std::string_view a_Line) { lines.emplace_back(a_Line); });
    head->GetComponent<ff::SnakeHead>()->PlayAnim("sideways");
    // The capture refers to the local lines, so it has to be removed before the test can leave
    // this scope; the ASSERT comes after it for that reason.
    ff::SetLogCapture(nullptr);
    EXPECT_FLOAT_EQ(animator->GetFloat("direction"), 2.0f) << "the animator is left as it was";
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("Couldn't play anim: sideways\nMessage:", 0), 0u) << lines.back();
}

TEST_F(SnakeTest, SelectionWakesTheHeadAndLosingItPutsItToSleep)
{
    Load(".....\n.rrR.\n#####\n");
    Snake* s = First();
    auto* animator = s->m_BodyParts[0]->GetComponent<ff::Animator>();
    s->LostSelected();
    EXPECT_TRUE(animator->GetBool("sleeping"));
    EXPECT_FALSE(s->m_Selected);
    // Asleep, the "z"s rise; awake, they end at once rather than linger for the next nap.
    Frames(30);
    auto* sleep = s->m_BodyParts[0]->GetComponent<ff::SnakeHeadSleepFX>();
    ASSERT_NE(sleep, nullptr);
    ASSERT_NE(sleep->sleepFX.Get(), nullptr);
    auto zs = sleep->sleepFX->GetComponentsInChildren<ff::ParticleSystem>(true);
    ASSERT_FALSE(zs.empty());
    EXPECT_TRUE(zs.front()->IsPlaying());

    const int wakeUps = CountRoots("SnakeWakeUp"); // the camera's own first selection may have left one
    s->GotSelected();
    EXPECT_FALSE(animator->GetBool("sleeping"));
    EXPECT_TRUE(s->m_Selected);
    EXPECT_EQ(CountRoots("SnakeWakeUp"), wakeUps + 1);
    Frames(3);
    EXPECT_FALSE(zs.front()->IsPlaying());
    // Stopping alone would let the particles already in the air live on, so the count is checked
    // as well as the playing state.
    EXPECT_EQ(zs.front()->ParticleCount(), 0);
}
} // namespace
