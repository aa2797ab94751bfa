#include "persistence/SaveStateManager.h"

#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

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

void SaveStateManager::IndexTemplates()
{
    namespace fs = std::filesystem;
    m_Flattened.clear();
    m_FlattenedRoot = Resources::DataDir().string();
    const fs::path root = Resources::DataDir() / "templates";
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Path order, so that a name found in two folders always resolves the same way.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
    {
        fs::path relative = file.lexically_relative(root);
        relative.replace_extension();
        m_Flattened.emplace(file.stem().string(), relative.generic_string());
    }
}

std::string SaveStateManager::FlatToPath(const std::string& a_Name)
{
    // A level's own pieces (a box of its own shape) come first: they were made for this level.
    if (std::string generated = Resources::FindGeneratedTemplate(a_Name); !generated.empty()) return generated;
    if (m_FlattenedRoot != Resources::DataDir().string()) IndexTemplates();
    auto it = m_Flattened.find(a_Name);
    if (it == m_Flattened.end())
    {
        // Templates may have been added since the folder was read: look once more before giving up.
        IndexTemplates();
        it = m_Flattened.find(a_Name);
    }
    if (it != m_Flattened.end()) return it->second;
    DiagnosticLog("Couldn't flat to path: " + a_Name);
    return "";
}

void SaveStateManager::Clear()
{
    m_LastLevelLoaded.clear();
    m_LastTileSetLoaded.clear();
    m_LastWorldCamPos = glm::vec4(0.0f);
    m_Step = 0;
    m_SavedStates = std::make_shared<SnapshotList>();
    m_LevelStates.clear();
}

void SaveStateManager::Reset()
{
    m_LastLevelLoaded.clear();
    m_LastTileSetLoaded.clear();
    m_LastWorldCamPos = glm::vec4(0.0f);
    m_Step = 0;
    m_SavedStates = std::make_shared<SnapshotList>();
    m_LevelStates.clear();
    m_Values.clear();
    m_SaveCount = 0;
}
} // namespace ff
