// DisplayLevel: in a scene with the game's interface, writes m_Level into the interface's current-level
// label: below the first active object carrying the menu handlers ("GUICallbacks"), the descendant
// "CurrentLevel", below it "Label", whose text field ("m_Text" of its label component) gets the text.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class DisplayLevel : public Component
{
  public:
    std::string m_Level;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Level", &DisplayLevel::m_Level);
    }

    void Start() override;
};
} // namespace ff
