// TriggerEffectOnUndo: on the in-level interface root, which hears "UndoEffect" from the undo button,
// the undo key and a snake's death. Each time it shows m_Effect on the interface's "Undo" button.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class TriggerEffectOnUndo : public Component
{
  public:
    std::string m_Effect; // template shown at "Undo" for each step taken back

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Effect", &TriggerEffectOnUndo::m_Effect);
        b.Message("UndoEffect", &TriggerEffectOnUndo::UndoEffect);
    }

    void UndoEffect();
};
} // namespace ff
