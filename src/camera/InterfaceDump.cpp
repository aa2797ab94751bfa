/*
 * Walks the current scene's roots to report, one line per fact, whether a settings overlay is
 * showing and which visible widget holds the focus; when neither applies, the result is an empty
 * string.
 */
#include "camera/InterfaceDump.h"

#include "camera/GUICallbacks.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"
#include "platform/ui/UIKit.h"

namespace ff
{
bool InterfaceMenuOpen()
{
    if (!Engine::Exists()) return false;
    // Visibility is asked through the hierarchy, so an overlay below a hidden parent counts as
    // closed. The first visible one ends the search.
    for (GameObject* root : Engine::Instance().CurrentScene().Roots())
        for (GUICallbacks* gui : root->GetComponentsInChildren<GUICallbacks>())
            if (GameObject* overlay = Utility::RecurseFind("SettingsOverlay", &gui->GetGameObject());
                overlay != nullptr && overlay->ActiveInHierarchy())
                return true;
    return false;
}

std::string DumpInterface()
{
    std::string out;
    if (InterfaceMenuOpen()) out += "menu: open\n";
    if (GameObject* focus = UIKit::Selected(); focus != nullptr && focus->ActiveInHierarchy())
        out += "focus: " + focus->Name() + "\n";
    return out;
}
} // namespace ff
