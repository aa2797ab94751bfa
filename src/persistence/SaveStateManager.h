// SaveStateManager: the progress store. It keeps each level's state, the player's settings, the last
// level and tile set, and the undo history of an interrupted level.
//
// This is the part of the store the grid controller talks to. Reading and writing the progress file
// ("SavesDir/main.sav") comes with the full store; until then `Save` keeps everything in memory and
// says so in the log.
#pragma once

#include "persistence/SnapshotList.h"

#include <cstdint>

#include <map>
#include <memory>
#include <string>

namespace ff
{
enum class LevelState : int32_t
{
    Locked = 0,
    JustUnlocked = 1,
    Unlocked = 2,
    JustCompleted = 3,
    Completed = 4,
};

class SaveStateManager
{
public:
    static SaveStateManager& Instance();

    // The level's state; Locked when the store has no entry for it.
    LevelState GetLevelState(const std::string& a_Level) const;
    void SetLevelState(const std::string& a_Level, LevelState a_State);

    // Writes the progress file at once.
    void Save();
    int SaveCount() const { return m_SaveCount; }

    // Forgets everything (tests, and a new game).
    void Reset();

    // The resource path of the object template of a piece name ("Box" -> "Pieces/Box"), or "" with a
    // diagnostic when there is none. Snapshots store only piece names; undo re-creates pieces through
    // this. Until the packed template table arrives, the templates folder itself is the table: the
    // first <name>.json below it, in path order.
    std::string FlatToPath(const std::string& a_Name);

    std::string m_LastLevelLoaded;
    int32_t m_Step = 0;
    std::shared_ptr<SnapshotList> m_SavedStates = std::make_shared<SnapshotList>();
    std::map<std::string, LevelState> m_LevelStates;
    std::map<std::string, std::string> m_Values;

private:
    SaveStateManager() = default;
    void IndexTemplates();

    int m_SaveCount = 0;
    std::map<std::string, std::string> m_Flattened; // template name -> resource path
    std::string m_FlattenedRoot;                    // the data folder m_Flattened was read from
};
} // namespace ff
