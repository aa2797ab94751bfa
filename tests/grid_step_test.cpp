// The step cycle: set-up on the first frame, waiting for busy pieces, holding a step open,
// asking the goals, recording snapshots, completing the level, spawning fruit and handing the undo
// history to the progress store.
#include "test_engine.h"

#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "persistence/SaveStateManager.h"
#include "persistence/TransformSaver.h"
#include "pieces/Food.h"
#include "pieces/FruitLegacyController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <string>
#include <vector>

namespace
{
using ff::GameObject;
using ff::GridLogic;
using ff::Point2DI;

// Busy for a number of frames once poked, counting how often it is asked.
class BusyPiece : public ff::Component, public ff::IIsResolved
{
  public:
    int FramesLeft = 0;
    int Asked = 0;
    bool IsResolved() override
    {
        ++Asked;
        return FramesLeft <= 0;
    }
    void Update() override
    {
        if (FramesLeft > 0) --FramesLeft;
    }
};

class FakeGoal : public ff::Component, public ff::IGoal
{
  public:
    bool Answer = false;
    int Asked = 0;
    bool Completed() override
    {
        ++Asked;
        return Answer;
    }
};

class StepCycleTest : public fftest::EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        BuildBoard();
    }

    void BuildBoard()
    {
        m_Finished = 0;
        m_GridObject = GameObject::Create("GridLogic");
        m_Grid = m_GridObject->AddComponent<GridLogic>();
        m_Grid->m_Width = 8;
        m_Grid->m_Height = 6;
        m_Grid->m_DeathY = -5;
        m_Grid->FinnishedLevel.Add([this] { ++m_Finished; });
        // A recorded piece that does not fall: a static block with its placement saved, built from a
        // template so that snapshot loads can rebuild it.
        ff::Resources::RegisterTemplate("Test/Block", {{"name", "Block"},
                                                       {"components",
                                                        {{{"type", "StaticOccupier"}, {"m_Shape", {{0, 0}}}},
                                                         {{"type", "TransformSaver"}}}}});
        m_Block = ff::Resources::Instantiate("Test/Block", m_GridObject);
        m_Block->GetTransform().SetLocalPosition({1, 1, 0});
        m_Busy = GameObject::Create("Busy", m_GridObject)->AddComponent<BusyPiece>();
    }

    // A step: the block moves a cell and the busy piece animates for a few frames.
    void MakeStep(int a_BusyFrames = 3)
    {
        Point2DI p = m_Grid->GetPosition(m_Block);
        m_Grid->MoveObjectToCell(m_Block, p + Point2DI(1, 0));
        m_Busy->FramesLeft = a_BusyFrames;
    }

    GameObject* m_GridObject = nullptr;
    GridLogic* m_Grid = nullptr;
    GameObject* m_Block = nullptr;
    BusyPiece* m_Busy = nullptr;
    int m_Finished = 0;
};

TEST_F(StepCycleTest, FirstFrameOnlySetsUpAndRecordsSnapshotZero)
{
    m_Busy->FramesLeft = 5;
    Frames(1);
    EXPECT_TRUE(m_Grid->IsSetup());
    EXPECT_EQ(m_Busy->Asked, 0) << "no resolution test in the set-up frame";
    EXPECT_EQ(m_Grid->CurrentStep(), 0);
    EXPECT_EQ(m_Grid->MaxStep(), 0);
    EXPECT_TRUE(m_Grid->IsRegistered(m_Block));
    Frames(1);
    EXPECT_FALSE(m_Grid->IsResolved()) << "a busy piece makes the step busy";
}

TEST_F(StepCycleTest, StepThatNeverWasBusyIsNotRecorded)
{
    Frames(1);
    m_Grid->MoveObjectToCell(m_Block, Point2DI(2, 1)); // at rest again before the next frame
    Frames(5);
    EXPECT_EQ(m_Grid->CurrentStep(), 0);
    EXPECT_EQ(m_Grid->MaxStep(), 0);
}

TEST_F(StepCycleTest, HeldStepIsRaisedEveryFrameWithoutAskingGoals)
{
    auto* goal = m_GridObject->AddComponent<FakeGoal>();
    int raised = 0;
    m_Grid->ResolvedStep.Add(
        [&](bool& a_Still)
        {
            ++raised;
            if (raised <= 3) a_Still = true;
        });
    Frames(1);
    MakeStep(1);
    Frames(2); // busy, then the first resolved frame
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(goal->Asked, 0);
    Frames(2);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(goal->Asked, 0);
    EXPECT_EQ(m_Grid->CurrentStep(), 0) << "nothing recorded while the step is held";
    Frames(1);
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(goal->Asked, 1);
    EXPECT_EQ(m_Grid->CurrentStep(), 1);
    Frames(3);
    EXPECT_EQ(raised, 4) << "a resolved step is announced once";
}

TEST_F(StepCycleTest, OnlyTheFirstUnmetGoalIsAskedAndTheStepIsRecorded)
{
    auto* first = m_GridObject->AddComponent<FakeGoal>();
    auto* second = m_GridObject->AddComponent<FakeGoal>();
    auto* third = m_GridObject->AddComponent<FakeGoal>();
    second->Answer = third->Answer = true;
    Frames(1);
    MakeStep();
    Frames(6);
    EXPECT_EQ(first->Asked, 1);
    EXPECT_EQ(second->Asked, 0);
    EXPECT_EQ(third->Asked, 0);
    EXPECT_EQ(m_Grid->CurrentStep(), 1);
    EXPECT_EQ(m_Finished, 0);
}

TEST_F(StepCycleTest, CompletionMarksTheStoreOnceAndRecordsNothing)
{
    auto& store = ff::SaveStateManager::Instance();
    Frames(1);
    MakeStep();
    Frames(6);
    EXPECT_EQ(m_Finished, 1) << "no goal at all: the first resolved step completes the level";
    EXPECT_EQ(m_Grid->MaxStep(), 0) << "the completing step is not recorded";
    EXPECT_EQ(store.GetLevelState(Engine().CurrentSceneName()), ff::LevelState::JustCompleted);
    EXPECT_EQ(store.SaveCount(), 1);

    // Completed again from a level already marked completed: announced, the store is left alone.
    store.SetLevelState(Engine().CurrentSceneName(), ff::LevelState::Completed);
    MakeStep();
    Frames(6);
    EXPECT_EQ(m_Finished, 2);
    EXPECT_EQ(store.GetLevelState(Engine().CurrentSceneName()), ff::LevelState::Completed);
    EXPECT_EQ(store.SaveCount(), 1);
}

TEST_F(StepCycleTest, DeniedMoveReloadsTheCurrentStep)
{
    auto* goal = m_GridObject->AddComponent<FakeGoal>();
    (void)goal;
    Frames(1);
    MakeStep();
    Frames(6);
    ASSERT_EQ(m_Grid->CurrentStep(), 1);
    m_Grid->MoveObjectToCell(m_Grid->m_CurrentTransient[0].Get(), Point2DI(6, 1));
    m_Grid->DenyMove();
    Frames(2);
    GameObject* block = m_Grid->m_CurrentTransient[0].Get();
    EXPECT_EQ(m_Grid->GetPosition(block), Point2DI(2, 1)) << "the board of step 1 is back";
    EXPECT_EQ(m_Grid->CurrentStep(), 1);
}

TEST_F(StepCycleTest, PauseAndResumeEachHandTheHistoryToTheStore)
{
    auto& store = ff::SaveStateManager::Instance();
    m_GridObject->AddComponent<FakeGoal>();
    Frames(1);
    MakeStep();
    Frames(6);
    Engine().SendApplicationPause(true);
    Engine().SendApplicationPause(false);
    EXPECT_EQ(store.SaveCount(), 2);
    EXPECT_EQ(store.m_Step, 1);
    EXPECT_EQ(store.m_SavedStates.get(), m_Grid->m_SavedStates.get())
        << "the store and the grid share one list";
}

TEST(StepCycleFruit, FruitSpawnFromTheEndAtTheirIntervals)
{
    ff::RegisterComponents();
    ff::SaveStateManager::Instance().Reset();
    ff::Engine engine;
    GameObject* gridObject = GameObject::Create("GridLogic");
    auto* grid = gridObject->AddComponent<GridLogic>();
    grid->m_Width = 8;
    grid->m_Height = 4;
    grid->m_FoodInitDelay = 1.0f;
    grid->m_FoodSpawnDelay = 2.0f;
    std::vector<ff::FruitLegacyController*> fruit;
    for (int i = 0; i < 5; ++i)
    {
        GameObject* f = GameObject::Create("Fruit" + std::to_string(i), gridObject);
        f->GetTransform().SetLocalPosition({static_cast<float>(i), 1, 0});
        f->AddComponent<ff::Food>();
        fruit.push_back(GameObject::Create("Anim", f)->AddComponent<ff::FruitLegacyController>());
    }
    // Frames of a quarter second: the first fruit after 1 s, then one every 0.4 s (no overshoot carried).
    std::vector<int> spawnedAt(5, -1);
    engine.Frame(0.25f); // set-up
    for (int frame = 1; frame <= 14; ++frame)
    {
        engine.Frame(0.25f);
        for (int i = 0; i < 5; ++i)
            if (spawnedAt[static_cast<size_t>(i)] < 0 && fruit[static_cast<size_t>(i)]->SpawnStarted())
                spawnedAt[static_cast<size_t>(i)] = frame;
    }
    EXPECT_EQ(spawnedAt, (std::vector<int>{12, 10, 8, 6, 4}));
}

TEST_F(StepCycleTest, InterruptedLevelResumesAtTheStoresStepOnlyInItsOwnLevel)
{
    // Record snapshots 0..6 by moving the block, then set a level up again from the store: the one the
    // history was handed over from resumes at its step, any other starts afresh and drops it.
    m_GridObject->AddComponent<FakeGoal>();
    Frames(1);
    for (int i = 0; i < 6; ++i)
    {
        MakeStep();
        Frames(6);
    }
    ASSERT_EQ(m_Grid->MaxStep(), 6);
    const ff::SnapshotList history = *m_Grid->m_SavedStates;
    auto& store = ff::SaveStateManager::Instance();
    const std::string thisLevel = store.m_LastLevelLoaded;
    for (bool sameLevel : {true, false})
    {
        SCOPED_TRACE(sameLevel ? "the same level" : "another level");
        store.m_SavedStates = std::make_shared<ff::SnapshotList>(history);
        store.m_Step = 3;
        store.m_LastLevelLoaded = sameLevel ? thisLevel : thisLevel + "Other";

        Engine().CurrentScene().Clear();
        BuildBoard();
        Frames(1);
        EXPECT_EQ(m_Grid->CurrentStep(), sameLevel ? 3 : 0);
        EXPECT_EQ(m_Grid->MaxStep(), sameLevel ? 6 : 0);
        EXPECT_EQ(store.m_Step, 0);
        EXPECT_TRUE(store.m_SavedStates->empty());
        EXPECT_EQ(store.m_LastLevelLoaded, thisLevel);
        if (sameLevel)
        {
            m_Grid->SetCurrentStep(6);
            EXPECT_EQ(m_Grid->GetPosition(m_Grid->m_CurrentTransient[0].Get()), Point2DI(7, 1));
        }
        else
        {
            EXPECT_EQ(m_Grid->GetPosition(m_Grid->m_CurrentTransient[0].Get()), Point2DI(1, 1));
        }
    }
}
} // namespace
