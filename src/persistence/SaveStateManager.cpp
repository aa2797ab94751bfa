#include "persistence/SaveStateManager.h"

#include "platform/Log.h"

namespace ff
{
SaveStateManager& SaveStateManager::Instance()
{
    static SaveStateManager store;
    return store;
}

LevelState SaveStateManager::GetLevelState(const std::string& a_Level) const
{
    auto it = m_LevelStates.find(a_Level);
    return it != m_LevelStates.end() ? it->second : LevelState::Locked;
}

void SaveStateManager::SetLevelState(const std::string& a_Level, LevelState a_State) { m_LevelStates[a_Level] = a_State; }

void SaveStateManager::Save()
{
    ++m_SaveCount;
    DiagnosticLog("SaveState: progress kept in memory only (the progress file is not written yet)");
}

void SaveStateManager::Reset()
{
    m_LastLevelLoaded.clear();
    m_Step = 0;
    m_SavedStates = std::make_shared<SnapshotList>();
    m_LevelStates.clear();
    m_Values.clear();
    m_SaveCount = 0;
}
} // namespace ff
