/*
 * Offers screen sizes as text and applies the selected one on request. Fill turns the engine's
 * modes into list entries, Update splits the selection into two strings each frame, and
 * ApplyChanges parses those strings, asks the screen for the size and saves it. The button's
 * component knows its receiver only as an object and reaches ApplyChanges by message name.
 */
#include "settings/ScreenResolutionChange.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Utility.h"
#include "platform/ui/UIPopupList.h"
#include "settings/PlayerSettings.h"
#include "settings/SettingsScreen.h"

#include <algorithm>
#include <optional>

namespace ff
{
namespace
{
// The size no one wants offered: too small for the interface.
const char* kNeverListed = "512x384";

// A side of a size, whole digits only; nothing for anything else or a side out of range.
std::optional<int> ParseSide(const std::string& a_Text)
{
    // Five digits are enough for kMaxScreenSide (16384) and keep the value far from overflowing an
    // int; 99999 is refused by the range check.
    if (a_Text.empty() || a_Text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : a_Text)
    {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMaxScreenSide) return std::nullopt;
    return value;
}
} // namespace

std::string ScreenResolutionChange::SizeText(int a_Width, int a_Height)
{
    // Fill, the filter against kNeverListed and the comparison in ApplyChanges all rely on this
    // exact form, without spaces.
    return std::to_string(a_Width) + "x" + std::to_string(a_Height);
}

UIPopupList* ScreenResolutionChange::List()
{
    if (popupList.IsNone()) popupList = GetComponent<UIPopupList>();
    return popupList.Get();
}

void ScreenResolutionChange::Fill()
{
    resolutions = ListedResolutions();
    resolutionMenuText.clear();
    for (const Resolution& r : resolutions)
    {
        const std::string text = SizeText(r.m_Width, r.m_Height);
        if (text == kNeverListed) continue;
        // Modes that differ only in refresh rate give the same text. The first keeps its place, so
        // the engine's order survives, while resolutions still holds every mode for the rate
        // lookup in ApplyChanges.
        if (std::find(resolutionMenuText.begin(), resolutionMenuText.end(), text) != resolutionMenuText.end())
            continue;
        resolutionMenuText.push_back(text);
    }
    const Resolution current = Screen::CurrentResolution();
    // Remembered so that Update can tell when the screen has changed and the list is out of date.
    m_Shown = current;
    if (UIPopupList* list = List())
    {
        list->m_Items = resolutionMenuText;
        list->m_Selection = SizeText(current.m_Width, current.m_Height);
    }
    isFullscreen = Screen::FullScreen();
}

void ScreenResolutionChange::Update()
{
    isFullscreen = Screen::FullScreen();
    // A refill also resets the selection to the current size, so a choice not yet applied is
    // dropped when the screen changes.
    if (!(Screen::CurrentResolution() == m_Shown)) Fill();
    UIPopupList* list = List();
    if (list == nullptr) return;
    const std::string& selection = list->m_Selection;
    const size_t x = selection.find('x');
    // "1280x720" splits at index 4 into "1280" and "720". Text with no "x" or with two leaves the
    // previous pair in place.
    if (x == std::string::npos || selection.find('x', x + 1) != std::string::npos) return;
    selectedWidth = selection.substr(0, x);
    selectedHeight = selection.substr(x + 1);
}

void ScreenResolutionChange::ApplyChanges()
{
    const Resolution current = Screen::CurrentResolution();
    // Compared as text before parsing, so pressing the button on the current size neither requests
    // a mode nor writes the file.
    if (selectedWidth + "x" + selectedHeight == SizeText(current.m_Width, current.m_Height)) return;
    const std::optional<int> width = ParseSide(selectedWidth), height = ParseSide(selectedHeight);
    if (!width || !height)
    {
        Utility::Log("Not a screen size: " + selectedWidth + "x" + selectedHeight);
        return;
    }
    Utility::Log("Changing resolution: " + SizeText(*width, *height));
    Screen::SetResolution(*width, *height, isFullscreen);
    PlayerSettings& s = PlayerSettings::Current();
    s.m_Width = *width;
    s.m_Height = *height;
    // The list text carries no rate, so the first mode of this size supplies it. If none matches,
    // the rate stays 0.
    s.m_RefreshRate = 0;
    for (const Resolution& r : resolutions)
        if (r.m_Width == *width && r.m_Height == *height)
        {
            s.m_RefreshRate = r.m_RefreshRate;
            break;
        }
    s.m_FullScreen = isFullscreen;
    s.Save();
}

void ApplyChangesResolution::OnClick()
{
    GameObject* receiver = messageReceiver.Get();
    if (receiver == nullptr)
    {
        EngineLog("ApplyChangesResolution: no receiver for ApplyChanges on " + GetGameObject().Name());
        return;
    }
    receiver->SendMessage("ApplyChanges");
}
} // namespace ff
