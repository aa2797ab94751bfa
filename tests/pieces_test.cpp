// Level pieces driven directly on a built level: spikes catching what enters them, fruit serving their
// eater, portals refusing a transfer and showing the pair's state, the goal counting snakes in, the
// level conditions, and the clips of fruit and the goal arrow.
#include "test_engine.h"

#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "grid/GridLogic.h"
#include "pieces/AllSnakesInGoal.h"
#include "pieces/FillAllWormHolesGoal.h"
#include "pieces/Food.h"
#include "pieces/FruitLegacyController.h"
#include "pieces/GoalDirectionIndicator.h"
#include "pieces/Portal.h"
#include "pieces/Snake.h"
#include "pieces/Spike.h"
#include "pieces/TakeAllFoodGoal.h"
#include "pieces/TeleporterSaturation.h"
#include "pieces/WormGoal.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using ff::GameObject;
using ff::GridLogic;
using ff::Point2DI;

// Fixture for tests that write a level as text, act on its pieces and check the outcome frame by
// frame. Level() must come first: it parses and builds the map and stores the grid that Piece()
// searches. The last map row is y = 0 and x counts from the left, so in a two-row map the upper
// row is y = 1. Much of what a move starts is finished in later frames, so the tests check once
// right after the call and again after Frames(). Effects appear as roots of the scene, not under
// the grid, hence CountRoots() beside Piece().
class PiecesTest : public fftest::EngineTest
{
  protected:
    // Builds the level and runs its set-up frame.
    GridLogic* Level(const std::string& a_Text)
    {
        ff::LevelError error;
        auto level = ff::ParseLevel(a_Text, error);
        EXPECT_TRUE(level.has_value()) << error.Message;
        std::vector<std::string> problems;
        EXPECT_TRUE(ff::BuildLevelScene(*level, problems));
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty vector.
        EXPECT_TRUE(problems.empty()) << problems.front();
        // The pieces are set up in this frame; tests that look at a freshly built level rely on it
        // having run.
        Frames(1);
        m_Grid = Engine().Find("GridLogic")->GetComponent<GridLogic>();
        return m_Grid;
    }
    // Needs Level() to have run, since it goes through m_Grid. A name without a child gives null,
    // which the undo test checks for.
    GameObject* Piece(const std::string& a_Name) { return m_Grid->GetGameObject().FindChild(a_Name); }
    // Roots of the scene named a_Name (spawned effects).
    int CountRoots(const std::string& a_Name)
    {
        int n = 0;
        // An object whose destruction has been requested can still be listed among the roots, so
        // it is left out of the count.
        for (GameObject* root : Engine().CurrentScene().Roots())
            if (root->Name() == a_Name && !root->IsDestroyRequested()) ++n;
        return n;
    }
    // Set anew by each Level() call, so it refers to the level built last.
    GridLogic* m_Grid = nullptr;
};

// ---------------------------------------------------------------------------------------------------------
// Spikes

TEST_F(PiecesTest, SpikeHoldsUpEverythingButSnakes)
{
    // The spike row lies directly under both pieces: the snake on x = 1 and 2, the box on x = 4.
    Level("title: T\nmap:\n.rR.1.\n^^^^^^\n");
    auto* spike = Piece("Spike")->GetComponent<ff::Spike>();
    EXPECT_FALSE(spike->Blocks(Piece("Snake")));
    EXPECT_TRUE(spike->Blocks(Piece("Box1")));
}

// Being caught has two stages: m_Killed and the listeners react inside Entered(), while IsDead()
// turns true in the next frame. Until then the spike reports itself unresolved, which shows that
// something is still pending.
TEST_F(PiecesTest, SpikeCatchesWhatEntersItsCellAndKillsItAFrameLater)
{
    // The spike stands at (4,0) and the snake is far from it; the notices are sent by hand, so no
    // movement is involved.
    Level("title: T\nmap:\n.rR....\n#######\n....^..\n");
    GameObject* snakeObject = Piece("Snake");
    auto* snake = snakeObject->GetComponent<ff::Snake>();
    auto* spike = Piece("Spike")->GetComponent<ff::Spike>();
    std::vector<GameObject*> heard;
    snake->m_GotKilled.Add([&](GameObject* a_GO) { heard.push_back(a_GO); });

    // A notice for another cell, and a registration notice, are not entries.
    spike->Entered(Point2DI(4, 1), Point2DI(5, 0), snakeObject);
    // Both positions are empty here, so there is no cell that could match the spike's own.
    spike->Entered(std::nullopt, std::nullopt, snakeObject);
    EXPECT_TRUE(spike->IsResolved());

    // The target (4,0) is the spike's cell, so this one counts as an entry.
    spike->Entered(Point2DI(4, 1), Point2DI(4, 0), snakeObject);
    EXPECT_TRUE(snake->m_Killed);
    EXPECT_EQ(heard, std::vector<GameObject*>{snakeObject});
    EXPECT_FALSE(spike->IsResolved());
    EXPECT_FALSE(snake->IsDead()) << "the kill waits for the spike's next frame";
    Frames(1);
    EXPECT_TRUE(snake->IsDead());
    EXPECT_TRUE(spike->IsResolved());
}

// ---------------------------------------------------------------------------------------------------------
// Fruit

TEST_F(PiecesTest, EatenFruitTellsListenersFirstThenGrowsTheSnakeAndLeaves)
{
    Level("title: T\ngoals: food\nmap:\n.rR*..\n######\n");
    // Held through a Ref because the object is destroyed during the test; IsNone() can then be
    // asked, where a raw pointer would dangle.
    ff::Ref<GameObject> fruitObject = Piece("Fruit");
    auto* fruit = fruitObject->GetComponent<ff::Food>();
    auto* snake = Piece("Snake")->GetComponent<ff::Snake>();
    size_t partsWhenHeard = 0;
    // Records the snake's length at the moment of the notice: 2 means the listener ran before the
    // snake grew to 3.
    fruit->m_EatCallback.Add([&](GameObject*) { partsWhenHeard = snake->GetShape().size(); });
    ASSERT_TRUE(snake->Move({1, 0, 0}));
    // The move only marks the fruit. It is eaten in the next frame, so the fruit is still
    // unresolved and the food condition still open here.
    EXPECT_FALSE(fruit->IsResolved()) << "marked by the snake in the move";
    EXPECT_FALSE(m_Grid->GetGameObject().GetComponent<ff::TakeAllFoodGoal>()->Completed());

    Frames(1);
    EXPECT_EQ(partsWhenHeard, 2u);
    EXPECT_EQ(snake->GetShape().size(), 3u);
    EXPECT_TRUE(fruitObject.IsNone()) << "served, left the grid and destroyed";
    EXPECT_EQ(CountRoots("FruitBurstFX"), 1);
    EXPECT_EQ(CountRoots("FruitTrailFX"), 1);
    EXPECT_TRUE(m_Grid->GetGameObject().GetComponent<ff::TakeAllFoodGoal>()->Completed());
    // Three seconds' worth of frames, with two to spare for rounding and for the frame in which
    // the removal takes effect.
    Frames(static_cast<int>(3.0f / fftest::kFrameTime) + 2);
    EXPECT_EQ(CountRoots("FruitBurstFX"), 0) << "the burst is gone after 3 s";
    EXPECT_EQ(CountRoots("FruitTrailFX"), 0) << "the trail ends on its own once it has flown";
}

// The trail of an eaten fruit flies from the fruit's cell to the goal with its particles playing.
TEST_F(PiecesTest, FruitTrailFliesFromTheFruitToTheGoalWithItsParticles)
{
    // The fruit (3,1) and the goal (6,2) lie in line with the origin: the arc must survive that too.
    Level("title: T\ngoals: food\nmap:\n......@\n.rR*...\n#######\n");
    const glm::vec3 fruitAt = Piece("Fruit")->GetTransform().Position();
    const glm::vec3 goalAt = Piece("Goal")->GetTransform().Position();
    // The snake's head goes from (2,1) to (3,1), the fruit's cell; the frame after it serves the
    // fruit and spawns the trail.
    ASSERT_TRUE(Piece("Snake")->GetComponent<ff::Snake>()->Move({1, 0, 0}));
    Frames(1);
    GameObject* trail = nullptr;
    for (GameObject* root : Engine().CurrentScene().Roots())
        if (root->Name() == "FruitTrailFX") trail = root;
    ASSERT_NE(trail, nullptr);
    ff::Ref<GameObject> trailRef = trail;
    // These raw pointers belong to the trail, so they are valid only while it lives. The ASSERT on
    // trailRef in the loop ends the test before a destroyed trail could be read.
    const auto particles = trail->GetComponentsInChildren<ff::ParticleSystem>();
    ASSERT_FALSE(particles.empty());
    auto emitting = [&]
    {
        return std::any_of(particles.begin(), particles.end(),
                           [](const ff::ParticleSystem* p) { return p->IsEmitting(); });
    };

    // Together with the frame that spawned it, the trail is now three frames along and must not
    // have left its start.
    Frames(2); // waiting a moment where the fruit was, dark
    EXPECT_EQ(trail->GetTransform().Position(), fruitAt);
    EXPECT_FALSE(emitting()) << "no particles before the flight";

    // The flight (0.5 s) keeps between the fruit and the goal, its particles playing.
    bool emittedInFlight = false;
    // At 60 frames a second, 40 frames are about 0.67 s: enough for the rest of the wait and the
    // 0.5 s flight, yet short of the second for which the trail lingers.
    for (int frame = 0; frame < 40; ++frame)
    {
        Frames(1);
        ASSERT_FALSE(trailRef.IsNone()) << "it lingers a second after arriving";
        const glm::vec3 at = trail->GetTransform().Position();
        // Half a cell of slack on each side leaves room for the arc to bulge. With the fruit at
        // (3,1) and the goal at (6,2), x may run from 2.5 to 6.5 and y from 0.5 to 2.5.
        EXPECT_TRUE(at.x >= fruitAt.x - 0.5f && at.x <= goalAt.x + 0.5f && at.y >= fruitAt.y - 0.5f &&
                    at.y <= goalAt.y + 0.5f)
            << "frame " << frame << " at " << at.x << "," << at.y;
        // Collected over the whole loop, because the particles are dark before the flight and
        // again after it; a single frame's value would depend on the timing.
        emittedInFlight |= emitting();
    }
    // Compared in x and y only, so a trail drawn at another depth than the goal still counts as
    // arrived.
    EXPECT_LT(glm::distance(glm::vec2(trail->GetTransform().Position()), glm::vec2(goalAt)), 0.01f);
    EXPECT_TRUE(emittedInFlight) << "the particles play while it flies";
    EXPECT_FALSE(emitting()) << "and stop when it has arrived";
}

// The appearance belongs to the fruit's whole life: a second call adds nothing while the first
// effect is showing, nor after it has ended.
TEST_F(PiecesTest, FruitShowsItsAppearanceOnceEvenWhenAskedTwice)
{
    Level("title: T\nmap:\n.rR.*.\n######\n");
    auto* fruit = Piece("Fruit")->GetComponent<ff::Food>();
    fruit->SpawnEffect();
    fruit->SpawnEffect();
    EXPECT_EQ(CountRoots("FruitSpawnFX"), 1);
    Frames(static_cast<int>(1.5f / fftest::kFrameTime)); // the first appearance ends on its own
    // With the first effect gone, a count above zero could come only from this call.
    fruit->SpawnEffect();
    EXPECT_EQ(CountRoots("FruitSpawnFX") + CountRoots("FruitSpawnCircleFX"), 0);
}

// Follows the fruit's clips from the spawn through idle to two pokes, then cuts the poke short
// with Hurry().
TEST_F(PiecesTest, FruitClipsSpawnThenIdleAndPokesAlternate)
{
    Level("title: T\nmap:\n.rR.*.\n######\n");
    GameObject* animObject = Piece("Fruit")->FindChild("FruitAnimation");
    auto* anim = animObject->GetComponent<ff::FruitLegacyController>();
    auto* player = animObject->GetComponent<ff::ClipPlayer>();
    int spawnEffects = 0;
    Frames(static_cast<int>(1.0f / fftest::kFrameTime)); // the grid's spawn timer has started the fruit
    ASSERT_TRUE(anim->SpawnStarted());
    // Waits at most 120 frames for the idle clip. The count is overwritten each frame, so
    // afterwards it holds that of the frame in which idle began: the effect must still be showing
    // then, and just once.
    for (int i = 0; i < 120 && !player->IsPlaying("fruits_idle"); ++i)
    {
        Frames(1);
        spawnEffects = CountRoots("FruitSpawnFX");
    }
    EXPECT_EQ(spawnEffects, 1);
    EXPECT_TRUE(player->IsPlaying("fruits_idle"));

    anim->Clicked();
    EXPECT_TRUE(player->IsPlaying("fruits_poked_add"));
    Frames(12); // 0.2 s into a 0.5 s poke
    // The first poke is still running, so this click has to switch to the other clip instead of
    // being ignored or restarting the same one.
    anim->Clicked();
    EXPECT_TRUE(player->IsPlaying("fruits_poked2_add"));

    // Hurry() drops the unfinished poke at once, without a frame in between, and starts idle at
    // the time it is given.
    anim->Hurry(0.0f);
    EXPECT_TRUE(player->IsPlaying("fruits_idle"));
    EXPECT_FLOAT_EQ(player->GetState("fruits_idle")->Time(), 0.0f);
}

TEST_F(PiecesTest, UndoBringsTheFruitBackIdleAndLocksTheGoalAgain)
{
    Level("title: T\nmap:\n.rR*.@\n######\n");
    auto* goal = Piece("Goal")->GetComponent<ff::WormGoal>();
    auto* snake = Piece("Snake")->GetComponent<ff::Snake>();
    // Two seconds let the fruit finish its spawn clip, so the undo is tried on a fruit that had
    // already settled.
    Frames(120);
    ASSERT_TRUE(snake->Move({1, 0, 0}));
    Frames(10);
    ASSERT_TRUE(goal->m_Open);
    // Goes back one step, to before the fruit was eaten; the goal must be locked again as soon as
    // the call returns.
    m_Grid->SetCurrentStep(m_Grid->CurrentStep() - 1);
    EXPECT_FALSE(goal->m_Open);
    // Looked up afresh, since eating destroys the fruit object and an earlier pointer would be
    // stale.
    GameObject* fruit = Piece("Fruit");
    ASSERT_NE(fruit, nullptr);
    EXPECT_TRUE(fruit->FindChild("FruitAnimation")->GetComponent<ff::ClipPlayer>()->IsPlaying("fruits_idle"));
}

// ---------------------------------------------------------------------------------------------------------
// Portals

TEST_F(PiecesTest, RefusedTransferMarksTheTargetCellsUnlessTheTwinItselfIsTaken)
{
    struct Case
    {
        const char* Map;
        bool BoxInTwin;
        int Blocked, Free;
    };
    // In the first map the portals stand at x = 4 and 8, so everything shifts by 4. With the head
    // at 4 and the body at 3 and 2, the target cells are 8, 7 and 6; the ground at 6 gives one
    // blocked marker, 8 and 7 give two free ones.
    const Case cases[] = {
        // Ground two cells behind the twin: of the three target cells one is blocked, two are free.
        {".........\n.rrR(.#.).\n##########\n", false, 1, 2},
        // A box in the twin's own cell: refused, and no markers at all.
        {".........\n.rrR(...).\n##########\n", true, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Both cases share one engine, and CountRoots() looks through the whole scene, so effects
        // left by the first case would be counted in the second.
        Engine().CurrentScene().Clear();
        Level(std::string("title: T\nmap:\n") + c.Map);
        if (c.BoxInTwin)
        {
            GameObject* box = ff::Resources::Instantiate("Pieces/Box", &m_Grid->GetGameObject());
            // Being a child of the grid object does not place the box on the grid; Add() registers
            // it in the twin's cell.
            m_Grid->Add(box, m_Grid->GetPosition(Piece("Portal)")));
        }
        auto* snake = Piece("Snake")->GetComponent<ff::Snake>();
        // The move itself succeeds even though the transfer is refused: the snake stands in the
        // portal, recorded as received but not as teleporting.
        ASSERT_TRUE(snake->Move({1, 0, 0}));
        auto* portal = Piece("Portal(")->GetComponent<ff::Portal>();
        EXPECT_EQ(portal->m_CurrentRecieving.Get(), Piece("Snake")) << c.Map;
        EXPECT_TRUE(portal->m_CurrentTeleporting.IsNone()) << c.Map;
        EXPECT_EQ(CountRoots("PortalBlockedMarker"), c.Blocked) << c.Map;
        EXPECT_EQ(CountRoots("PortalFreeMarker"), c.Free) << c.Map;
        EXPECT_EQ(CountRoots("PortalFailedFX"), 1) << c.Map;
        for (GameObject* root : Engine().CurrentScene().Roots())
        {
            if (root->Name() == "PortalFreeMarker")
            {
                EXPECT_FLOAT_EQ(root->GetTransform().Position().z, -5.0f);
            }
        }
    }
}

// The grey look is shared: a snake in one cell of the pair changes both portals, and both recover
// only when neither cell is occupied.
TEST_F(PiecesTest, AnythingInEitherCellGreysBothPortals)
{
    Level("title: T\nmap:\n.........\n.rR(...).\n#########\n");
    auto* in = Piece("Portal(")->GetComponent<ff::Portal>();
    auto* out = Piece("Portal)")->GetComponent<ff::Portal>();
    auto* ring = Piece("Portal)")->FindChild("Ring")->GetComponent<ff::TeleporterSaturation>();
    GameObject* inLook = in->m_DeactivatedInstance.Get();
    GameObject* outLook = out->m_DeactivatedInstance.Get();
    // The grey look already exists after set-up and is merely switched on and off, so these
    // pointers stay usable through the test.
    ASSERT_NE(inLook, nullptr);
    EXPECT_FALSE(inLook->ActiveSelf());

    auto* snake = Piece("Snake")->GetComponent<ff::Snake>();
    ASSERT_TRUE(snake->Move({1, 0, 0})); // sent: the look goes grey while the snake is in a cell of the pair
    Frames(1);
    EXPECT_TRUE(inLook->ActiveSelf());
    EXPECT_TRUE(outLook->ActiveSelf());
    EXPECT_FLOAT_EQ(ring->saturation, 0.0f);
    EXPECT_FLOAT_EQ(ring->value, 1.5f);

    // The snake comes out with its head at x = 7, the twin's cell. The first step takes the head
    // to 8 and the tail to 7, still inside; the second takes the tail to 8 and frees the pair.
    for (int step = 0; step < 2; ++step) // head, then tail out of the twin: both cells free again
    {
        // Moves are made once the grid has come to rest; the limit of 120 frames keeps a grid that
        // never settles from hanging the test.
        for (int i = 0; i < 120 && !m_Grid->IsResolved(); ++i)
            Frames(1);
        ASSERT_TRUE(snake->Move({1, 0, 0}));
    }
    Frames(1);
    EXPECT_FALSE(inLook->ActiveSelf());
    EXPECT_FALSE(outLook->ActiveSelf());
    EXPECT_FLOAT_EQ(ring->saturation, 1.0f);
}

TEST_F(PiecesTest, APortalLetsGoOfASnakeThatDiesWhileSent)
{
    Level("title: T\nmap:\n.........\n.rR(...).\n#########\n");
    GameObject* snakeObject = Piece("Snake");
    auto* snake = snakeObject->GetComponent<ff::Snake>();
    auto* portal = Piece("Portal(")->GetComponent<ff::Portal>();
    ASSERT_TRUE(snake->Move({1, 0, 0}));
    ASSERT_EQ(portal->m_CurrentTeleporting.Get(), snakeObject);
    // No frame is run after this: the portal has to let go within the call itself, or it would
    // keep referring to a dead snake.
    snake->TriggerKilled();
    EXPECT_TRUE(portal->m_CurrentTeleporting.IsNone());
}

// ---------------------------------------------------------------------------------------------------------
// Goals and level conditions

TEST_F(PiecesTest, WithTwoSnakesOnlyTheSecondInCompletesAllSnakesInGoal)
{
    Level("title: T\nmap:\n........\n.rR@..Gg\n########\n");
    auto* goal = Piece("Goal")->GetComponent<ff::WormGoal>();
    auto* all = m_Grid->GetGameObject().GetComponent<ff::AllSnakesInGoal>();
    EXPECT_EQ(goal->m_SnakesLeft, 2);
    Frames(2);
    ASSERT_TRUE(goal->m_Open) << "no fruit: open from the first frames";

    // Found by component, in the order of the grid's children. The test relies on the first being
    // the left snake, whose head at x = 2 is next to the goal at x = 3.
    std::vector<GameObject*> snakes;
    for (GameObject* child : m_Grid->GetGameObject().Children())
        if (child->GetComponent<ff::Snake>() != nullptr) snakes.push_back(child);
    ASSERT_EQ(snakes.size(), 2u);
    std::vector<int> lefts;
    snakes[0]->GetComponent<ff::Snake>()->m_Sucking.Add([&](int a_Left) { lefts.push_back(a_Left); });
    ASSERT_TRUE(snakes[0]->GetComponent<ff::Snake>()->Move({1, 0, 0}));
    EXPECT_EQ(goal->m_CurSucking.Get(), snakes[0]) << "entered sideways: taken within the move";
    for (int i = 0; i < 300 && !goal->m_CurSucking.IsNone(); ++i)
        Frames(1);
    // The listener hears the parts still outside: 2 when the sucking starts, then 1, then 0 for
    // this two-part snake.
    EXPECT_EQ(lefts, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(goal->m_SnakesLeft, 1);
    EXPECT_FALSE(all->Completed());

    auto* green = snakes[1]->GetComponent<ff::Snake>();
    // The green head starts at x = 6, so three steps to the left (5, 4, 3) bring it into the goal.
    for (int i = 0; i < 3; ++i)
    {
        for (int f = 0; f < 120 && !m_Grid->IsResolved(); ++f)
            Frames(1);
        ASSERT_TRUE(green->Move({-1, 0, 0}));
    }
    // Being in the goal's cell is not enough: the snake must first be drawn in completely, which
    // takes a number of frames.
    for (int i = 0; i < 300 && !all->Completed(); ++i)
        Frames(1);
    EXPECT_TRUE(all->Completed());
}

// The goals line asks for both conditions while the map has neither fruit nor slot. With nothing
// to collect or fill they must hold, or such a level could not be won.
TEST_F(PiecesTest, ConditionsWithoutFruitOrSlotsHoldFromTheStart)
{
    Level("title: T\ngoals: food slots\nmap:\n.rR...\n######\n");
    GameObject& grid = m_Grid->GetGameObject();
    EXPECT_TRUE(grid.GetComponent<ff::TakeAllFoodGoal>()->Completed());
    EXPECT_TRUE(grid.GetComponent<ff::FillAllWormHolesGoal>()->Completed());
}

// Needs no level: the arrow is instantiated by itself, and m_Grid stays null here.
TEST_F(PiecesTest, GoalArrowPlaysItsInOnlyOnceAndSpinsClockwise)
{
    GameObject* arrowObject = ff::Resources::Instantiate("Level/GoalArrow");
    ASSERT_NE(arrowObject, nullptr);
    auto* arrow = arrowObject->GetComponent<ff::GoalDirectionIndicator>();
    auto* player = arrowObject->GetComponent<ff::ClipPlayer>();
    Frames(1);
    arrow->Visible(true);
    EXPECT_TRUE(player->IsPlaying("GoalArror_in"));
    Frames(6);
    // After six frames the clip has advanced, so a restart by the second Visible(true) would show
    // as a time of zero.
    float inTime = player->GetState("GoalArror_in")->Time();
    arrow->Visible(true);
    EXPECT_FLOAT_EQ(player->GetState("GoalArror_in")->Time(), inTime) << "not restarted";
    // Long enough for the entry clip to end and hand over to the idle clip without another call.
    Frames(30);
    EXPECT_TRUE(player->IsPlaying("GoalArror_idle"));
    arrow->Visible(false);
    EXPECT_TRUE(player->IsPlaying("GoalArror_out"));
    // The arrow has turned for less than half a circle by now. Spinning the other way, up from 0,
    // would leave the angle below 180.
    EXPECT_GT(arrow->fgRot.z, 180.0f) << "the angle runs down from 360";
    EXPECT_LT(arrow->fgRot.z, 360.0f);
}
} // namespace
