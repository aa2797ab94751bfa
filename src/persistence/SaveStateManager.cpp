/*
 * Holds the game's progress in one object built on demand and moves it between memory and a single
 * binary file. The first Instance() call loads the level table, the progress file (unless
 * stand-alone) and the template table, logging a failure and going on. ReadBytes and ToBytes
 * mirror one layout, so a change to one needs the same change in the other. Save passes the
 * ToBytes result through a temporary file. The lookups for templates and title scenes use what was
 * loaded and have fallbacks.
 */
#include "persistence/SaveStateManager.h"

#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/PackedTables.h"
#include "persistence/PlatformSpecific.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Utility.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

namespace ff
{
namespace
{
using PlatformSpecific::File;

std::unique_ptr<SaveStateManager> g_Store;
// Lives outside the store, so it can be set before the store exists and survives Recreate().
bool g_StandAlone = false;

// Upper bounds for the tables, which are small data of the game.
constexpr std::size_t kMaxTableBytes = 4u << 20;

// The smallest encodings, to refuse counts that the rest of the file cannot hold before anything is
// allocated for them.
constexpr std::size_t kMinLevelEntryBytes = 1 + 2; // empty text + int16
constexpr std::size_t kMinValueEntryBytes = 1 + 1; // two empty texts
constexpr std::size_t kMinSnapshotBytes = 8;       // the length alone

// Guards each entry count read from the file before its loop runs. Dividing the remaining bytes by
// the smallest entry size avoids a product that could overflow: with 30 bytes left and 3 per level
// entry, a count of 10 passes and 11 is refused.
bool CountFits(BinaryReader& a_Reader, std::int32_t a_Count, std::size_t a_MinEach, const char* a_What,
               std::string& a_Error)
{
    if (a_Count < 0 || static_cast<std::size_t>(a_Count) > a_Reader.Remaining() / a_MinEach)
    {
        a_Error = std::string("the count of ") + a_What + " (" + std::to_string(a_Count) +
                  ") does not fit the rest of the file";
        return false;
    }
    return true;
}

// The size test comes first because this form of std::equal takes no end for the right side and
// would read past a shorter one. The casts matter too: std::tolower is undefined for negative char
// values other than EOF.
bool EqualsIgnoringCase(const std::string& a_Left, const std::string& a_Right)
{
    return a_Left.size() == a_Right.size() &&
           std::equal(a_Left.begin(), a_Left.end(), a_Right.begin(),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool InSceneList(const std::vector<std::string>& a_List, const std::string& a_Scene)
{
    return std::find(a_List.begin(), a_List.end(), a_Scene) != a_List.end();
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The single store

SaveStateManager& SaveStateManager::Instance()
{
    if (!g_Store)
    {
        // The pointer is set before Create() runs, so an Instance() call made during loading would
        // get this object, still partly filled, instead of starting a second creation.
        g_Store.reset(new SaveStateManager());
        g_Store->Create();
    }
    return *g_Store;
}

// Nothing is saved first, so unsaved progress is lost, and references obtained from Instance()
// earlier dangle after this call.
void SaveStateManager::Recreate()
{
    g_Store.reset();
}

void SaveStateManager::SetStandAlone(bool a_StandAlone)
{
    g_StandAlone = a_StandAlone;
}

void SaveStateManager::Create()
{
    File::InitPackedReader();
    // SaveFile() builds on m_PDP, so this must precede LoadProgressFile().
    m_PDP = File::GetPersistentDataPath() + "/";
    LoadLevelTable();
    if (g_StandAlone)
        Utility::Log("SaveState: a level played on its own reads and keeps no progress");
    else
        LoadProgressFile();
    LoadTemplateTable();
}

void SaveStateManager::LoadLevelTable()
{
    auto bytes = File::Open(File::GetPackedRoot() + "/lvlmapping.bin", kMaxTableBytes);
    if (!bytes)
    {
        // The build always ships the table; without it the game still runs, knowing no tile sets.
        EngineLog("Tables: the level table cannot be read (" + bytes.Error() + "); going on without it");
        return;
    }
    LevelTable table;
    std::string error;
    if (!ReadLevelTable(bytes.Value(), table, error))
        EngineLog("Tables: the level table is damaged (" + error + "); keeping the pairs before the fault");
    m_NumClickables = table.m_NumClickables;
    m_LevelToTileset = std::move(table.m_LevelToTileset);
    m_Tilesets = std::move(table.m_Tilesets);
}

void SaveStateManager::LoadTemplateTable()
{
    auto bytes = File::Open(File::GetPackedRoot() + "/prefabs.bin", kMaxTableBytes);
    if (!bytes)
    {
        EngineLog("Tables: the template table cannot be read (" + bytes.Error() +
                  "); templates are looked up in the templates folder");
        return;
    }
    // Set before parsing: a table that was opened but turns out damaged still counts as read, and
    // FlatToPath then does not fall back to the templates folder. Only a table that cannot be
    // opened turns that fallback on.
    m_TemplateTableRead = true;
    std::string error;
    if (!ReadTemplateTable(bytes.Value(), m_Flattened, error)) Utility::Log("Flattened: " + error);
}

void SaveStateManager::LoadProgressFile()
{
    const std::string path = SaveFile();
    if (!File::Exists(path)) return; // a first start
    Utility::Log("Begin load: " + path);
    auto bytes = File::Open(path, kMaxFileBytes);
    std::string error;
    if (!bytes)
        Utility::Log("SaveState: " + bytes.Error());
    else if (!ReadBytes(bytes.Value(), error))
        Utility::Log("SaveState: " + error);
    // Needed after a failed read too, since ReadBytes may have stored the scene names before it
    // met the fault.
    ForgetUnknownScenes();
}

void SaveStateManager::ForgetUnknownScenes()
{
    const std::vector<std::string> scenes = Resources::ReadSceneList();
    if (!m_LastLevelLoaded.empty() && !InSceneList(scenes, m_LastLevelLoaded))
    {
        Utility::Log("SaveState: the last level '" + m_LastLevelLoaded +
                     "' is not in the scene list; ignored, and its kept history with it");
        m_LastLevelLoaded.clear();
        m_Step = 0;
        m_SavedStates = std::make_shared<SnapshotList>();
    }
    // A tile set is checked through its title scene: "T2" is kept only if "T2_TitleScreen" is
    // listed.
    if (!m_LastTileSetLoaded.empty() && !InSceneList(scenes, m_LastTileSetLoaded + "_TitleScreen"))
    {
        Utility::Log("SaveState: the last tile set '" + m_LastTileSetLoaded +
                     "' has no title scene in the scene list; ignored");
        m_LastTileSetLoaded.clear();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Level progress and settings

LevelState SaveStateManager::GetState(const std::string& a_Level) const
{
    auto it = m_LevelStates.find(a_Level);
    return it != m_LevelStates.end() ? it->second : LevelState::Locked;
}

void SaveStateManager::SetState(const std::string& a_Level, LevelState a_State)
{
    m_LevelStates[a_Level] = a_State;
}

// An existing value wins over a_DefVal; a missing key is inserted with the default and so becomes
// part of the next saved file. The returned reference points into the map: assigning to it changes
// the setting, and it stays valid until the entry is erased, as Reset() does.
std::string& SaveStateManager::GetOrCreateValue(const std::string& a_Key, const std::string& a_DefVal)
{
    auto it = m_ValMap.find(a_Key);
    if (it == m_ValMap.end()) it = m_ValMap.emplace(a_Key, a_DefVal).first;
    return it->second;
}

// A missing key is stored with a_DefVal as a side effect. A text other than "true" in some casing,
// such as "1" or "yes", reads as false.
bool SaveStateManager::GetFlag(const std::string& a_Key, const std::string& a_DefVal)
{
    return EqualsIgnoringCase(GetOrCreateValue(a_Key, a_DefVal), "true");
}

void SaveStateManager::SetFlag(const std::string& a_Key, bool a_Value)
{
    m_ValMap[a_Key] = a_Value ? "True" : "False";
}

void SaveStateManager::Clear()
{
    m_LevelStates.clear();
    m_LastLevelLoaded.clear();
    m_LastTileSetLoaded.clear();
    m_LastWorldCamPos = glm::vec4(kNoCamPos);
}

void SaveStateManager::Reset()
{
    Clear();
    m_ValMap.clear();
    m_Step = 0;
    m_SavedStates = std::make_shared<SnapshotList>();
    m_SaveCount = 0;
}

// ---------------------------------------------------------------------------------------------------------
// The file

std::vector<std::uint8_t> SaveStateManager::ToBytes() const
{
    // The maps iterate in key order, so entries come out sorted whatever order they were set in.
    // An empty store adds up as 16 bytes for the camera, 1 + 1 for two empty texts, 4 + 4 for the
    // map counts, 4 for the step and 4 for the snapshot count: 34.
    std::vector<std::uint8_t> bytes;
    BinaryWriter writer(bytes);
    for (int i = 0; i < 4; ++i)
        writer.WriteFloat(m_LastWorldCamPos[i]);
    writer.WriteString(m_LastLevelLoaded);
    writer.WriteString(m_LastTileSetLoaded);
    writer.WriteInt32(static_cast<std::int32_t>(m_LevelStates.size()));
    for (const auto& [level, state] : m_LevelStates)
    {
        writer.WriteString(level);
        writer.WriteInt16(static_cast<std::int16_t>(state));
    }
    writer.WriteInt32(static_cast<std::int32_t>(m_ValMap.size()));
    for (const auto& [key, value] : m_ValMap)
    {
        writer.WriteString(key);
        writer.WriteString(value);
    }
    writer.WriteInt32(m_Step);
    writer.WriteInt32(static_cast<std::int32_t>(m_SavedStates->size()));
    for (const std::vector<std::uint8_t>& snapshot : *m_SavedStates)
    {
        writer.WriteInt64(static_cast<std::int64_t>(snapshot.size()));
        writer.WriteBytes(snapshot);
    }
    return bytes;
}

// Stores fields as it goes and does not clear the two maps first: entries they already hold stay
// unless the file names them. To get the file's content alone, start from an empty store.
bool SaveStateManager::ReadBytes(std::span<const std::uint8_t> a_Bytes, std::string& a_Error)
{
    BinaryReader reader(a_Bytes);
    auto failed = [&]
    {
        a_Error = reader.Error();
        return false;
    };

    // Read into a local first, so a file that ends inside these 16 bytes leaves the old camera
    // position whole.
    glm::vec4 camera;
    for (int i = 0; i < 4; ++i)
        if (!reader.ReadFloat(camera[i])) return failed();
    m_LastWorldCamPos = camera;
    if (!reader.ReadString(m_LastLevelLoaded) || !reader.ReadString(m_LastTileSetLoaded)) return failed();

    // Repeats are faults of the file itself, whatever the store held before.
    std::set<std::string> seenLevels, seenKeys;
    std::int32_t levels = 0;
    if (!reader.ReadInt32(levels)) return failed();
    if (!CountFits(reader, levels, kMinLevelEntryBytes, "level states", a_Error)) return false;
    for (std::int32_t i = 0; i < levels; ++i)
    {
        std::string level;
        std::int16_t state = 0;
        if (!reader.ReadString(level) || !reader.ReadInt16(state)) return failed();
        // insert().second is false for a name already seen in this file. The first entry has been
        // stored by then and stays; the second is not taken.
        if (!seenLevels.insert(level).second)
        {
            a_Error = "the level '" + level + "' is listed twice";
            return false;
        }
        m_LevelStates[level] = static_cast<LevelState>(state);
    }

    std::int32_t values = 0;
    if (!reader.ReadInt32(values)) return failed();
    if (!CountFits(reader, values, kMinValueEntryBytes, "values", a_Error)) return false;
    for (std::int32_t i = 0; i < values; ++i)
    {
        std::string key, value;
        if (!reader.ReadString(key) || !reader.ReadString(value)) return failed();
        if (!seenKeys.insert(key).second)
        {
            a_Error = "the key '" + key + "' is listed twice";
            return false;
        }
        m_ValMap[key] = value;
    }

    // The history comes whole or not at all: a level is resumed exactly or started fresh.
    std::int32_t step = 0, count = 0;
    if (!reader.ReadInt32(step) || !reader.ReadInt32(count)) return failed();
    if (!CountFits(reader, count, kMinSnapshotBytes, "snapshots", a_Error)) return false;
    // Collected apart from m_SavedStates, so a failed return below leaves the store's old step and
    // history untouched.
    auto history = std::make_shared<SnapshotList>();
    for (std::int32_t i = 0; i < count; ++i)
    {
        std::int64_t length = 0;
        if (!reader.ReadInt64(length)) return failed();
        // Checked before the cast and the read, so a negative or oversized length never reaches
        // ReadBytes.
        if (length < 0 || static_cast<std::uint64_t>(length) > reader.Remaining())
        {
            a_Error = "snapshot " + std::to_string(i) + " claims " + std::to_string(length) + " bytes, " +
                      std::to_string(reader.Remaining()) + " are left";
            return false;
        }
        std::vector<std::uint8_t> snapshot;
        if (!reader.ReadBytes(static_cast<std::size_t>(length), snapshot)) return failed();
        history->push_back(std::move(snapshot));
    }
    // A step above 0 must index an existing snapshot: with 3 snapshots, 0 to 2 pass and 3 is
    // refused. Step 0 also passes with no snapshots, which is what an empty store writes.
    if (step < 0 || (step > 0 && step >= count))
    {
        a_Error = "the kept step " + std::to_string(step) + " is not in its history of " +
                  std::to_string(count) + " snapshots; that level starts fresh";
        return false;
    }
    m_Step = step;
    m_SavedStates = std::move(history);
    return true;
}

FileStatus SaveStateManager::Save()
{
    // Counts calls, not written files: stand-alone and failed saves are included.
    ++m_SaveCount;
    if (g_StandAlone)
    {
        Utility::Log("SaveState: a level played on its own keeps no progress; nothing written");
        return FileStatus::Success();
    }
    Utility::Log("Start Save");
    const std::string path = SaveFile();
    for (const auto& [key, value] : m_ValMap)
        Utility::Log(key + " " + value);

    const std::vector<std::uint8_t> bytes = ToBytes();
    auto file = File::CreateTmp(path);
    if (!file)
    {
        Utility::Log("SaveState: " + file.Error());
        return FileStatus::Failure(file.Error());
    }
    file.Value().write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, and a failure there, such as a full disk, shows only in
    // the stream state afterwards. Testing before the close could let a short file be swapped in.
    file.Value().close();
    if (!file.Value())
    {
        // The old file stays: only the swap replaces it.
        const std::string error = "writing " + path + ".tmp failed";
        Utility::Log("SaveState: " + error);
        return FileStatus::Failure(error);
    }
    File::TmpSwap(path);
    const bool exists = File::Exists(path);
    Utility::Log("Saved: " + path + " exists: " + (exists ? "True" : "False"));
    return FileStatus::Success();
}

// ---------------------------------------------------------------------------------------------------------
// Tables

std::string SaveStateManager::GetTileSetOfLevel(const std::string& a_Level) const
{
    auto it = m_LevelToTileset.find(a_Level);
    if (it != m_LevelToTileset.end()) return it->second;
    EngineLog("ERROR: Couldn't find tileset for: " + a_Level);
    return "";
}

void SaveStateManager::IndexTemplatesFolder()
{
    namespace fs = std::filesystem;
    m_FolderTemplates.clear();
    // Recorded before the walk, so a folder that yields no templates is not walked again on each
    // lookup.
    m_FolderTemplatesRoot = Resources::DataDir().string();
    const fs::path root = Resources::DataDir() / "templates";
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Path order, as the table tool does it, so that a name in two folders always resolves alike.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        // "templates/Pieces/Box.json" becomes "Pieces/Box.json", then "Pieces/Box", stored under
        // the stem "Box". emplace keeps the first entry, so of "A/Box" and "B/Box" the sorted
        // order makes "A/Box" win.
        fs::path relative = file.lexically_relative(root);
        relative.replace_extension();
        m_FolderTemplates.emplace(file.stem().string(), relative.generic_string());
    }
}

std::string SaveStateManager::FlatToPath(const std::string& a_Name)
{
    // A level's own pieces (a box of its own shape) come first: they were made for this level.
    if (std::string generated = Resources::FindGeneratedTemplate(a_Name); !generated.empty())
        return generated;
    if (auto it = m_Flattened.find(a_Name); it != m_Flattened.end()) return it->second;
    if (!m_TemplateTableRead)
    {
        // The index is built on the first lookup that gets this far, and again when the data
        // folder has changed since.
        if (m_FolderTemplatesRoot != Resources::DataDir().string()) IndexTemplatesFolder();
        if (auto it = m_FolderTemplates.find(a_Name); it != m_FolderTemplates.end()) return it->second;
    }
    Utility::Log("Couldn't flat to path: " + a_Name);
    return "";
}

// ---------------------------------------------------------------------------------------------------------
// Scenes

std::string SaveStateManager::TitleScreenScene() const
{
    const std::string fallback = "T1_TitleScreen";
    if (m_LastTileSetLoaded.empty()) return fallback;
    const std::string scene = m_LastTileSetLoaded + "_TitleScreen";
    // The engine is asked only if it exists, so a store used without one answers the fallback.
    // With "T3" recorded the result is "T3_TitleScreen" if that scene can be loaded.
    return Engine::Exists() && Engine::Instance().CanLoadScene(scene) ? scene : fallback;
}
} // namespace ff
