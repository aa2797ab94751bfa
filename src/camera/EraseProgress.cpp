/*
 * Shows and hides the confirmation panel and, on erasing, resets the save store while carrying its
 * settings map across.
 */
#include "camera/EraseProgress.h"

#include "persistence/SaveStateManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"

#include <map>
#include <string>

namespace ff
{
void EraseProgress::AskToErase()
{
    if (GameObject* panel = m_Confirmation.Get()) panel->SetActive(true);
}

void EraseProgress::Cancel()
{
    if (GameObject* panel = m_Confirmation.Get()) panel->SetActive(false);
}

void EraseProgress::Erase()
{
    SaveStateManager& store = SaveStateManager::Instance();
    // A copy, not a reference: Reset works on the same store, and the map must be back before
    // Save.
    const std::map<std::string, std::string> settings = store.m_Values; // the player's settings stay
    store.Reset();
    store.m_Values = settings;
    store.Save();
    Utility::Log("Progress erased");
    Cancel();
}
} // namespace ff
