/*
 * Walks once, at start, from the interface object down to the label and writes the level text
 * there. If a step of the way is missing, it logs that and changes nothing.
 */
#include "worldmap/DisplayLevel.h"

#include "camera/FindInScene.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"

namespace ff
{
void DisplayLevel::Start()
{
    GameObject* gui = FirstActiveWith("GUICallbacks");
    GameObject* current = gui != nullptr ? Utility::RecurseFind("CurrentLevel", gui) : nullptr;
    GameObject* label = current != nullptr ? Utility::RecurseFind("Label", current) : nullptr;
    if (label == nullptr)
    {
        Utility::Log("DisplayLevel: the interface has no current-level label");
        return;
    }
    // The first component whose class describes an "m_Text" field is filled through that
    // description, so this code needs no knowledge of the label's type.
    for (Component* c : label->Components())
        if (const FieldInfo* text = c->Class().FindField("m_Text"))
        {
            LoadContext context;
            text->Load(*c, nlohmann::json(m_Level), context);
            return;
        }
    Utility::Log("DisplayLevel: the current-level label has no text");
}
} // namespace ff
