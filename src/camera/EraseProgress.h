// EraseProgress: the title menu's "erase progress", behind its confirmation panel. "Erase" forgets
// every level's state, the last level played, the map position and an interrupted level's history,
// keeps the player's settings, saves at once, and hides the confirmation (m_Confirmation).
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class EraseProgress : public Component
{
  public:
    Ref<GameObject> m_Confirmation;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Confirmation", &EraseProgress::m_Confirmation);
        b.Message("Erase", &EraseProgress::Erase);
        b.Message("AskToErase", &EraseProgress::AskToErase);
        b.Message("Cancel", &EraseProgress::Cancel);
    }

    void AskToErase(); // shows the confirmation
    void Cancel();     // hides it, nothing erased
    void Erase();
};
} // namespace ff
