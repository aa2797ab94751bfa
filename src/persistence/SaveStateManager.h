// SaveStateManager: the progress store, the one place for everything that outlives a scene: each
// level's state, the player's settings (a map of texts), the last level and tile set played, the
// world-map camera, the undo history of a level left by quitting, and the two packed tables.
//
// It is created on first use (Instance()) and lives for the whole run. Creation reads the level table
// "/lvlmapping.bin", the progress file "SavesDir/main.sav" below the persistent data folder and the
// template table "/prefabs.bin"; none of them missing or damaged stops the game: the failure is logged
// ("SaveState: ", "Flattened: ", "Tables: ") and the store goes on with what it could read. Scene names
// read from the file (last level, last tile set) are kept only when the scene list holds their scene.
//
// The progress file, little-endian, no header (texts as in BinaryWriter.h):
//   4 x float32  m_LastWorldCamPos x, y, z, w
//   text         m_LastLevelLoaded
//   text         m_LastTileSetLoaded
//   int32 N1, then N1 x (text level, int16 state)
//   int32 N2, then N2 x (text key, text value)
//   int32        m_Step
//   int32 N3, then N3 x (int64 length L, L bytes of one undo snapshot)
// An empty store is 34 bytes. Reading stops at the first fault and keeps what came before it, except
// that the undo history is all or nothing: a history cut short, or a step it does not hold, is
// dropped whole (logged), so an interrupted level is either resumed exactly or started fresh.
#pragma once

#include "persistence/FileResult.h"
#include "persistence/SnapshotList.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ff
{
enum class LevelState : int32_t
{
    Locked = 0,       // not playable; also the state of a level the store has never heard of
    JustUnlocked = 1, // unlocked; the map has not shown it yet
    Unlocked = 2,
    JustCompleted = 3, // completed; the map has not shown it yet
    Completed = 4,
};

inline bool IsCompleted(LevelState a_State)
{
    return a_State >= LevelState::JustCompleted;
}

class SaveStateManager
{
  public:
    // ---- the single store -------------------------------------------------------------------------

    static SaveStateManager& Instance();
    // Drops the store; the next Instance() creates it again from the current file roots (tests,
    // benchmarks, a fresh start after the file roots changed).
    static void Recreate();
    // A level played on its own keeps no progress: the file is neither read nor written (set before the
    // store is first used).
    static void SetStandAlone(bool a_StandAlone);

    // Upper bound of the progress file's size; a longer file is refused unread.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr float kNoCamPos = -10000.0f;

    // ---- level progress -----------------------------------------------------------------------------

    LevelState GetState(const std::string& a_Level) const; // Locked when there is no entry
    void SetState(const std::string& a_Level, LevelState a_State);
    // The same under the names the grid and the world map call them by.
    LevelState GetLevelState(const std::string& a_Level) const { return GetState(a_Level); }
    void SetLevelState(const std::string& a_Level, LevelState a_State) { SetState(a_Level, a_State); }

    // ---- settings: texts by key; flags are "True"/"False", read without regard to case --------------

    std::string& GetOrCreateValue(const std::string& a_Key, const std::string& a_DefVal);
    bool GetFlag(const std::string& a_Key, const std::string& a_DefVal);
    void SetFlag(const std::string& a_Key, bool a_Value);

    // ---- the file ----------------------------------------------------------------------------------

    // Writes the progress file through its temporary file; a failure is returned (and logged) and the
    // old file stays.
    FileStatus Save();
    std::string SaveFile() const { return m_PDP + "SavesDir/main.sav"; }
    int SaveCount() const { return m_SaveCount; }

    // The file's bytes for the store as it is, and the reading of them into this store. Reading stops
    // at the first fault (false, a_Error says why) and keeps the fields read before it; the undo history
    // is taken only whole and only with a step it holds.
    std::vector<std::uint8_t> ToBytes() const;
    bool ReadBytes(std::span<const std::uint8_t> a_Bytes, std::string& a_Error);

    // Forgets the progress: level states, last level, last tile set and the map camera. Settings and
    // a kept history stay; nothing is written.
    void Clear();
    // Forgets everything in memory, settings and history too (tests). The tables stay.
    void Reset();

    // ---- tables ------------------------------------------------------------------------------------

    // The tile set of a level, or "" with an engine log line when the table does not list it.
    std::string GetTileSetOfLevel(const std::string& a_Level) const;
    // The resource path of a piece's template by its name ("Box" -> "Pieces/Box"), or "" with a
    // diagnostic. A level's own pieces come first, then the template table, then the templates folder
    // of a data folder that ships no table.
    std::string FlatToPath(const std::string& a_Name);

    // ---- scenes -------------------------------------------------------------------------------------

    // The title screen of the last tile set played: "T1_TitleScreen" when none is recorded or no scene
    // of its name can be loaded.
    std::string TitleScreenScene() const;

    // ---- fields ------------------------------------------------------------------------------------

    std::map<std::string, LevelState> m_LevelStates;
    std::map<std::string, std::string> m_LevelToTileset;
    std::vector<std::string> m_Tilesets;
    std::string m_LastLevelLoaded;
    std::string m_PDP; // the persistent data folder + "/"
    std::string m_LastTileSetLoaded;
    int32_t m_Step = 0;
    uint32_t m_NumClickables = 0;
    std::map<std::string, std::string> m_ValMap;
    std::map<std::string, std::string>& m_Values = m_ValMap; // the name earlier callers use
    std::shared_ptr<SnapshotList> m_SavedStates = std::make_shared<SnapshotList>();
    std::map<std::string, std::string> m_Flattened;
    glm::vec4 m_LastWorldCamPos{kNoCamPos, kNoCamPos, kNoCamPos, kNoCamPos};

  private:
    SaveStateManager() = default;
    void Create();
    void LoadLevelTable();
    void LoadTemplateTable();
    void LoadProgressFile();
    void ForgetUnknownScenes(); // scene names from the file that the scene list does not hold
    void IndexTemplatesFolder();

    int m_SaveCount = 0;
    bool m_TemplateTableRead = false;
    std::map<std::string, std::string> m_FolderTemplates; // from the templates folder, no table shipped
    std::string m_FolderTemplatesRoot;
};
} // namespace ff
