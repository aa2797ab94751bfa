/*
 * Works out scene names from the progress store without loading anything; callers do the loading
 * or fading. Checks against the engine are skipped when no engine exists.
 */
#include "worldmap/SceneFlow.h"

#include "persistence/SaveStateManager.h"
#include "platform/scene/Engine.h"

namespace ff
{
std::string TitleScreenName()
{
    const std::string& tileset = SaveStateManager::Instance().m_LastTileSetLoaded;
    // A last tile set of "T2" gives "T2_TitleScreen".
    return tileset.empty() ? kFirstTitleScene : tileset + "_TitleScreen";
}

std::string LoadableTitleScreenName()
{
    std::string name = TitleScreenName();
    if (Engine::Exists() && !Engine::Instance().CanLoadScene(name)) return kFirstTitleScene;
    return name;
}

std::string PlayTarget()
{
    SaveStateManager& store = SaveStateManager::Instance();
    const auto tutorial = static_cast<int32_t>(store.GetLevelState(kTutorialScene));
    std::string target = kTutorialScene;
    // Compares by the enum's numeric order, so states numbered from JustCompleted up count as a
    // finished tutorial.
    if (tutorial >= static_cast<int32_t>(LevelState::JustCompleted))
        target = !store.m_LastLevelLoaded.empty() ? store.m_LastLevelLoaded : kWorldMapScene;
    if (Engine::Exists() && !Engine::Instance().CanLoadScene(target)) target = kWorldMapScene;
    return target;
}
} // namespace ff
