// UndoEffect: the sound of a step taken back. It answers the message "UndoEffect" that the undo button
// (on the interface root) and the undo key (on the menu overlay) send before they step the history.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class UndoEffect : public Component
{
  public:
    std::string m_Effect = "Sounds/Undo"; // template spawned for each undo
    int m_Played = 0;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Effect", &UndoEffect::m_Effect);
        b.Message("UndoEffect", &UndoEffect::Play);
    }

    void Play();
};
} // namespace ff
