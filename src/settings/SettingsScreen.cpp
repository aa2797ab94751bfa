/*
 * Connects the settings widgets to the engine and to two stores. Each handler reads its widget,
 * either the one UIKit reports as current or the pop-up list on its own object, and passes the
 * value on to the engine or a store. Display and sound choices go to PlayerSettings::Current(),
 * while the grid and "HQ" flags go to SaveStateManager. SettingsMenu fills the widgets from the
 * present state on opening and saves both stores on closing.
 */
#include "settings/SettingsScreen.h"

#include "art/ColorBlindLooks.h"
#include "persistence/SaveStateManager.h"
#include "platform/audio/Audio.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UIPopupList.h"
#include "platform/ui/UISlider.h"
#include "settings/AnimationSpeed.h"
#include "settings/GridPainter.h"
#include "settings/PlayerSettings.h"

#include <algorithm>

namespace ff
{
std::vector<Resolution> ListedResolutions()
{
    std::vector<Resolution> modes = Screen::Resolutions();
    // The result is never empty: a display that reports no modes still offers its current one.
    if (modes.empty()) modes.push_back(Screen::CurrentResolution());
    return modes;
}

namespace
{
int IndexOf(const UIPopupList& a_List)
{
    // Returns the first match. Entries with identical text therefore all lead to the first of
    // them, and a selection that is not in the list gives -1.
    auto it = std::find(a_List.m_Items.begin(), a_List.m_Items.end(), a_List.m_Selection);
    return it == a_List.m_Items.end() ? -1 : static_cast<int>(it - a_List.m_Items.begin());
}

void SavePlayerSettings()
{
    PlayerSettings::Current().Save();
}
} // namespace

std::string ResolutionText(const Resolution& a_Resolution)
{
    // A full entry reads "1280 x 720 60hz". Entries are looked up by this text, so the selection
    // must be written by the same function as the items.
    std::string text = std::to_string(a_Resolution.m_Width) + " x " + std::to_string(a_Resolution.m_Height);
    // A display that does not tell its rate (0) is listed without one rather than as "0hz".
    if (a_Resolution.m_RefreshRate > 0) text += " " + std::to_string(a_Resolution.m_RefreshRate) + "hz";
    return text;
}

void PopulateScreenSettings::Fill()
{
    auto* list = GetGameObject().GetComponent<UIPopupList>();
    if (list == nullptr) return;
    list->m_Items.clear();
    // One item per mode, in order and without filtering: ChangeResolution uses an item's position
    // as the index into the same list of modes.
    for (const Resolution& r : ListedResolutions())
        list->m_Items.push_back(ResolutionText(r));
    m_Shown = Screen::CurrentResolution();
    // The current size of a window need not be among the modes. The list then shows text that
    // matches no item, and ChangeResolution ignores it.
    list->m_Selection = ResolutionText(m_Shown);
}

void PopulateScreenSettings::Update()
{
    // Catches size changes made elsewhere, such as by the other size chooser.
    if (!(Screen::CurrentResolution() == m_Shown)) Fill();
}

void PopulateQualitySettings::Fill()
{
    auto* list = GetGameObject().GetComponent<UIPopupList>();
    if (list == nullptr) return;
    list->m_Items = QualitySettings::LevelNames();
    // The current level indexes the names directly, so it must lie within LevelNames.
    list->m_Selection = QualitySettings::LevelNames()[static_cast<size_t>(QualitySettings::Level())];
}

void ChangeResolution::Changed()
{
    auto* list = GetGameObject().GetComponent<UIPopupList>();
    if (list == nullptr) return;
    const std::vector<Resolution> modes = ListedResolutions();
    const int index = IndexOf(*list);
    // The modes are fetched again here and may be fewer than when the list was filled, so the
    // position is checked against the fresh list.
    if (index < 0 || index >= static_cast<int>(modes.size())) return;
    const Resolution r = modes[static_cast<size_t>(index)];
    Utility::Log("Changing resolution: " + std::to_string(r.m_Width) + "x" + std::to_string(r.m_Height) +
                 "@" + std::to_string(r.m_RefreshRate));
    Screen::SetResolution(r.m_Width, r.m_Height, Screen::FullScreen());
    PlayerSettings& s = PlayerSettings::Current();
    s.m_Width = r.m_Width;
    s.m_Height = r.m_Height;
    s.m_RefreshRate = r.m_RefreshRate;
    // The screen state is stored with the size because Apply passes both in one request at a later
    // start.
    s.m_FullScreen = Screen::FullScreen();
    SavePlayerSettings();
}

void ChangeQualityLevel::Changed()
{
    auto* list = GetGameObject().GetComponent<UIPopupList>();
    if (list == nullptr) return;
    const int index = IndexOf(*list);
    if (index < 0 || index >= static_cast<int>(QualitySettings::LevelNames().size())) return;
    // The items are LevelNames unchanged, so the position in the list is the level itself.
    QualitySettings::SetLevel(index);
    PlayerSettings::Current().m_Quality = index;
    SavePlayerSettings();
}

void ChangeFullScreen::Changed()
{
    UIToggle* toggle = UIKit::CurrentToggle();
    if (toggle == nullptr) return;
    const Resolution r = Screen::CurrentResolution();
    // The current size is passed back so that only the mode changes. It is not stored as a choice,
    // so a width and height of 0 in the settings stay 0.
    Screen::SetResolution(r.m_Width, r.m_Height, toggle->Value());
    PlayerSettings::Current().m_FullScreen = toggle->Value();
    SavePlayerSettings();
}

void GFXQualityToggle::Changed()
{
    UIToggle* toggle = UIKit::CurrentToggle();
    if (toggle == nullptr) return;
    // On requests 4 and off requests 0. The choice is kept as the "HQ" flag, which ShowStored
    // reads back, and not in PlayerSettings.
    QualitySettings::SetAntiAliasing(toggle->Value() ? 4 : 0);
    SaveStateManager::Instance().SetFlag("HQ", toggle->Value());
}

void AudioVolume::UpdateVolume()
{
    UISlider* slider = UIKit::CurrentSlider();
    if (slider == nullptr) return;
    Audio::Instance().SetMasterVolume(slider->Value());
    // Only the copy in memory changes here, which avoids a file write for each step of the slider.
    // SaveAll writes it when the screen closes, or OnApplicationQuit if the game ends first.
    PlayerSettings::Current().m_MasterVolume = slider->Value();
}

void MuteSound::FlipMute()
{
    UIToggle* toggle = UIKit::CurrentToggle();
    if (toggle == nullptr) return;
    // The toggle's own value decides, so a repeated call with the same value does not reverse the
    // mute.
    Audio::Instance().SetPaused(toggle->Value());
    PlayerSettings::Current().m_Mute = toggle->Value();
    SavePlayerSettings();
}

void GridToggle::Changed()
{
    UIToggle* toggle = UIKit::CurrentToggle();
    if (toggle == nullptr) return;
    SaveStateManager::Instance().SetFlag("Grid", toggle->Value());
    // The level's painter would follow next frame; show it now.
    if (Engine::Exists())
        for (GameObject* root : Engine::Instance().CurrentScene().Roots())
            if (auto* painter = root->GetComponentInChildren<GridPainter>())
                painter->SetEnabled(toggle->Value());
}

void AnimationSpeedChoice::Changed()
{
    auto* list = GetGameObject().GetComponent<UIPopupList>();
    // The selection is a name. ShowStored writes it with AnimationSpeedName, and the parser here
    // has to understand the same names.
    if (list != nullptr) StoreAnimationSpeed(ParseAnimationSpeed(list->m_Selection));
}

void ColorBlindToggle::Changed()
{
    UIToggle* toggle = UIKit::CurrentToggle();
    if (toggle != nullptr) SetColorBlindMode(toggle->Value());
}

GameObject* SettingsMenu::ScreenObject() const
{
    return GetGameObject().FindChild("Screen");
}

bool SettingsMenu::IsOpen() const
{
    GameObject* screen = ScreenObject();
    return screen != nullptr && screen->ActiveSelf();
}

void SettingsMenu::ShowStored()
{
    // Brings the widgets in line with the present state. A widget that is missing from the layout
    // is skipped, so a screen may leave some of them out.
    GameObject* screen = ScreenObject();
    if (screen == nullptr) return;
    SaveStateManager& store = SaveStateManager::Instance();
    const PlayerSettings& s = PlayerSettings::Current();
    auto setToggle = [screen](const char* a_Name, bool a_Value)
    {
        if (GameObject* o = Utility::RecurseFind(a_Name, screen))
            if (auto* t = o->GetComponent<UIToggle>()) t->SetValue(a_Value);
    };
    // Taken from the screen rather than the settings, since the window's real mode is what the
    // player sees.
    setToggle("ToggleFullscreen", Screen::FullScreen());
    setToggle("ToggleAA", store.GetFlag("HQ", "False"));
    setToggle("ToggleGrid", store.GetFlag("Grid", "False"));
    setToggle("ToggleColorBlind", ColorBlindModeOn());
    setToggle("Mute", s.m_Mute);
    if (GameObject* o = Utility::RecurseFind("MasterVolume", screen))
        if (auto* slider = o->GetComponent<UISlider>()) slider->SetValue(s.m_MasterVolume, false);
    if (GameObject* o = Utility::RecurseFind("AnimationSpeed", screen))
        if (auto* list = o->GetComponent<UIPopupList>())
            list->m_Selection = AnimationSpeedName(StoredAnimationSpeed());
    // These objects rebuild their own contents when they receive the message, so the sizes and the
    // quality level are read afresh at each opening.
    for (const char* name : {"DropDownList", "DropDownListQuality", "ScreenSize"})
        if (GameObject* o = Utility::RecurseFind(name, screen)) o->SendMessage("Refresh");
}

void SettingsMenu::Open()
{
    GameObject* screen = ScreenObject();
    if (screen == nullptr) return;
    screen->SetActive(true);
    // Lets Update notice when the screen is hidden by something other than Close.
    m_WasOpen = true;
    ShowStored();
}

void SettingsMenu::Close()
{
    GameObject* screen = ScreenObject();
    // A screen that is already hidden returns here, so a second Close does not save again.
    if (screen == nullptr || !screen->ActiveSelf()) return;
    screen->SetActive(false);
    SaveAll();
}

void SettingsMenu::SaveAll()
{
    // Cleared first so that Update does not repeat the save on the next frame.
    m_WasOpen = false;
    // The menu around the screen may show the same switch (the pause menu's grid lines): keep it true.
    GameObject* around = GetGameObject().Parent() != nullptr ? GetGameObject().Parent() : &GetGameObject();
    // With a parent the search covers the whole surrounding menu, otherwise just this object.
    // Every matching toggle gets the stored flag.
    const bool grid = SaveStateManager::Instance().GetFlag("Grid", "False");
    for (GameObject* o : Utility::RecurseFindAll("ToggleGrid", around))
        for (UIToggle* t : o->GetComponents<UIToggle>())
            t->SetValue(grid);
    SavePlayerSettings();
    SaveStateManager::Instance().Save();
}

void SettingsMenu::Update()
{
    // OpenControls hides the screen without saving, so this check saves the choices on the next
    // update.
    if (m_WasOpen && !IsOpen()) SaveAll();
}

void SettingsMenu::OpenControls()
{
    GameObject* screen = ScreenObject();
    GameObject* controls = GetGameObject().FindChild("Controls");
    if (screen == nullptr || controls == nullptr) return;
    // The two panels are siblings below this object and take turns. Both are looked up before
    // either is switched, so a missing one leaves the view unchanged.
    screen->SetActive(false);
    controls->SetActive(true);
}

void SettingsMenu::CloseControls()
{
    GameObject* controls = GetGameObject().FindChild("Controls");
    if (controls == nullptr || !controls->ActiveSelf()) return;
    controls->SetActive(false);
    // Open refreshes the widgets and marks the screen as open again. It must come before the focus
    // moves, because the button lies inside the screen that was hidden until now.
    Open();
    // This search starts below the screen and so finds the button named "Controls", not the panel
    // of the same name beside the screen.
    if (GameObject* button = Utility::RecurseFind("Controls", ScreenObject())) UIKit::SetSelected(button);
}

void SettingsMenu::OnApplicationQuit()
{
    // Quitting with the screen open bypasses Close, and a volume moved since the last save would
    // otherwise be lost.
    if (IsOpen()) SavePlayerSettings();
}
} // namespace ff
