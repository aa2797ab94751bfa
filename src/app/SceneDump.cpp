/*
 * Turns scene and map state into text, one newline-ended line per fact, and tells whether the
 * shell is still in motion. DumpMap prints the map it is handed, while ShellBusy finds its own
 * through FindMap.
 */
#include "app/SceneDump.h"

#include "persistence/SaveStateRestore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "transitions/ScreenTransitionHandler.h"
#include "worldmap/LevelGrid.h"
#include "worldmap/LevelNode.h"

namespace ff
{
std::string SceneLine(const std::string& a_Scene)
{
    return "scene: " + a_Scene + "\n";
}

const char* LevelStateName(LevelState a_State)
{
    switch (a_State)
    {
    case LevelState::Locked:
        return "locked";
    case LevelState::JustUnlocked:
        return "just-unlocked";
    case LevelState::Unlocked:
        return "unlocked";
    case LevelState::JustCompleted:
        return "just-completed";
    case LevelState::Completed:
        return "completed";
    }
    // Only a value outside the cases above gets here; without a default, compilers can warn of an
    // unnamed state.
    return "unknown";
}

std::string DumpMap(const LevelGrid& a_Map)
{
    const LevelNode* selected = a_Map.SelectedNode();
    // With no selection this reads "selected: -", so the line is never missing.
    std::string out = "selected: " + (selected != nullptr ? selected->m_Level : std::string("-")) + "\n";
    for (const LevelNode* node : a_Map.Nodes())
        out += "node " + node->m_Level + ": " + LevelStateName(node->m_State) + "\n";
    return out;
}

// The first map in root order, or null when no root yields one.
LevelGrid* FindMap(Engine& a_Engine)
{
    for (GameObject* root : a_Engine.CurrentScene().Roots())
        if (LevelGrid* map = root->GetComponentInChildren<LevelGrid>()) return map;
    return nullptr;
}

bool ShellBusy(Engine& a_Engine)
{
    for (GameObject* root : a_Engine.CurrentScene().Roots())
    {
        for (const ScreenTransitionHandler* t : root->GetComponentsInChildren<ScreenTransitionHandler>())
            if (t->IsBusy()) return true;
        for (const SaveStateRestore* boot : root->GetComponentsInChildren<SaveStateRestore>())
            if (boot->SplashShowing()) return true;
    }
    // A map not yet started counts as busy too; without a map, only transitions and the splash
    // decide.
    if (const LevelGrid* map = FindMap(a_Engine);
        map != nullptr && (!map->Started() || map->UnlocksRunning()))
        return true;
    return false;
}
} // namespace ff
