// GridLogic: first-frame set-up, the per-frame step cycle, level completion and the hand-over of the
// undo history to the progress store.
#include "grid/GridLogic.h"

#include "persistence/DataTracker.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"

namespace ff
{
void GridLogic::OnEnable()
{
    m_Tracking = DataTracker::Instance().GetRoot()->StartSubStamp("Started level");
    m_Tracking->SetAttribute("Level", Engine::Instance().CurrentSceneName());
}

void GridLogic::OnDisable()
{
    if (m_Tracking != nullptr) m_Tracking->Close();
}

bool GridLogic::PiecesResolved() const
{
    for (const auto& r : m_ToResolve)
        if (IIsResolved* piece = r.Get(); piece != nullptr && !piece->IsResolved()) return false;
    return true;
}

bool GridLogic::TestResolved()
{
    if (PiecesResolved()) return true;
    m_CurrentStepResolved = false;
    return false;
}

void GridLogic::Update()
{
    if (!m_Setup)
    {
        m_Setup = true;
        Setup();
        return;
    }

    // Fruit appear one after another at the start of the level, from the end of the list.
    m_CurSpawnDelay -= Time::DeltaTime();
    if (m_CurSpawnDelay <= 0.0f && !m_SpawningFood.empty())
    {
        ISpawnsAtStart* piece = m_SpawningFood.back().Get();
        m_SpawningFood.pop_back();
        if (piece != nullptr) piece->StartSpawn();
        m_CurSpawnDelay = m_FoodSpawnDelay;
    }

    // Gravity acts only in frames in which every piece is at rest. A board still as the last quiet
    // pass found it needs no new pass, and a pass that told no piece anything leaves every piece as
    // resolved as it was a moment ago.
    bool resolved = TestResolved();
    if (resolved && !RestsAsLastPassFound())
    {
        if (ApplyGravity())
            resolved = false;
        else if (!m_PassQuiet)
            resolved = TestResolved();
    }

    if (m_Denied)
    {
        SetCurrentStep(m_CurrentStep);
        m_Denied = false;
        return;
    }
    if (!m_CurrentStepResolved && resolved)
        ResolveStep();
    else if (!resolved)
        m_CurrentStepResolved = false;
}

void GridLogic::ResolveStep()
{
    bool stillUnresolved = false;
    ResolvedStep.Invoke(stillUnresolved);
    if (stillUnresolved) return; // held open by a handler: try again next frame

    m_CurrentStepResolved = true;
    m_LastResolve.clear();
    for (Component* c : GetGameObject().Components())
        if (auto* goal = detail::CachedCast<IGoal>(c); goal != nullptr && !goal->Completed())
        {
            SaveBoard();
            return;
        }

    // Every goal is met: the level is completed. The completing step is not recorded.
    m_StepsToFinish = m_CurrentStep + 1;
    if (m_Tracking != nullptr) m_Tracking->AtomicEvent("Completed");
    SaveStateManager& store = SaveStateManager::Instance();
    const std::string& level = Engine::Instance().CurrentSceneName();
    if (static_cast<int32_t>(store.GetLevelState(level)) <= static_cast<int32_t>(LevelState::Unlocked))
    {
        store.SetLevelState(level, LevelState::JustCompleted);
        store.Save();
    }
    FinnishedLevel.Invoke();
}

void GridLogic::Setup()
{
    SaveStateManager& store = SaveStateManager::Instance();
    Engine& engine = Engine::Instance();
    // The kept history belongs to the level whose name was handed over with it; read before this level
    // takes its place.
    const bool historyIsOurs = store.m_LastLevelLoaded == engine.CurrentSceneName();
    store.m_LastLevelLoaded = engine.CurrentSceneName();
    engine.SetTargetFrameRate(60);

    // Children may be added while setting up (the count is read on every round).
    GameObject& self = GetGameObject();
    for (size_t i = 0; i < self.ChildCount(); ++i)
    {
        GameObject* child = self.Child(i);
        child->BroadcastMessage("Setup", {}, SendOptions::DontRequireReceiver);
        _Add(child);
    }
    FinnishedLoad.Invoke();
    m_LoadedLevel = engine.CurrentSceneName();

    bool restored = false;
    if (!Engine::IsEditor() && store.m_Step > 0 && !historyIsOurs)
    {
        // Another level's history (paused there, then went on to this one): not for this board.
        store.m_Step = 0;
        store.m_SavedStates = std::make_shared<SnapshotList>();
        Utility::Log("GridLogic: the kept history belongs to another level; starting this one afresh");
    }
    if (!Engine::IsEditor() && store.m_Step > 0)
    {
        // Resume an interrupted level with its whole undo history.
        int32_t step = store.m_Step;
        m_SavedStates = store.m_SavedStates;
        SetCurrentStep(step);
        store.m_Step = 0;
        store.m_SavedStates = std::make_shared<SnapshotList>();
        restored = m_CurrentStep == step;
        if (!restored)
        {
            // The stored history cannot be shown (the load was refused and logged): start afresh
            // rather than keep a history that does not match the board.
            m_SavedStates = std::make_shared<SnapshotList>();
            Utility::Log("GridLogic: the interrupted level could not be restored; starting it afresh");
        }
    }
    if (!restored)
    {
        SaveBoard();
        m_SpawningFood.clear();
        for (ISpawnsAtStart* piece : self.GetComponentsInChildren<ISpawnsAtStart>(true))
            m_SpawningFood.emplace_back(piece);
        m_CurSpawnDelay = m_FoodInitDelay;
        m_FoodSpawnDelay /= static_cast<float>(m_SpawningFood.size());
    }
}

void GridLogic::HandOverToProgressStore()
{
    Utility::Log("On Quit");
    SaveStateManager& store = SaveStateManager::Instance();
    store.m_SavedStates = m_SavedStates;
    store.m_LastLevelLoaded = m_LoadedLevel;
    store.m_Step = m_CurrentStep;
    store.Save();
}

void GridLogic::OnApplicationPause(bool)
{
    HandOverToProgressStore();
}

void GridLogic::OnApplicationQuit()
{
    HandOverToProgressStore();
}
} // namespace ff
