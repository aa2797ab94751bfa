// The settings screen: display, quality, sound and play settings, drawn with the widget kit. The
// screen is the template "UI/SettingsPanel"; the title menu and the pause menu open it.
//
// Each widget carries the component that fills it or reacts to it, and each change takes effect at
// once:
//   PopulateScreenSettings   the resolution list ("1920 x 1080 60hz"), the engine's modes in order,
//                            the current one selected (also after the screen changed)
//   PopulateQualitySettings  the quality list: the quality level names, the current one selected
//   ChangeResolution         Changed(): the chosen mode, keeping the full-screen state
//   ChangeQualityLevel       Changed(): the chosen quality level
//   ChangeFullScreen         Changed(): full screen on / off at the current resolution
//   GFXQualityToggle         Changed(): 4x anti-aliasing on / off, kept as "HQ" in the value map
//   AudioVolume              UpdateVolume(): the master volume from the slider that raised the call
//   MuteSound                FlipMute(): all sound paused / resumed by the toggle that raised the call
//   GridToggle               Changed(): the grid overlay on / off, kept as "Grid" (GridPainter.h)
//   AnimationSpeedChoice     Changed(): "Normal", "Fast" or "Instant", kept as "AnimationSpeed"
//   ColorBlindToggle         Changed(): the colour-blind look on / off, kept as "ColorBlind"; the
//                            snakes, fruit and portals on show change at once (art/ColorBlindLooks.h)
//   ScreenResolutionChange,  a second, simpler chooser of the screen size: a pop-up list of sizes
//   ApplyChangesResolution   ("1280x720") and an apply button (ScreenResolutionChange.h)
// Display, quality, volume and mute are kept in the player-settings file (PlayerSettings.h), written
// at each change (the volume when the screen closes); "HQ", "Grid" and "AnimationSpeed" go to the
// progress store, which is saved when the screen closes; so is "ColorBlind".
//
// SettingsMenu sits on the template's root: Open() shows its "Screen" child with every widget showing
// the stored settings; Close() hides it and saves (also when something else hides it).
#pragma once

#include "platform/render/Screen.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace ff
{
// The text a resolution is listed by: "1920 x 1080 60hz" ("1920 x 1080" when the rate is unknown).
std::string ResolutionText(const Resolution& a_Resolution);
// The engine's modes, or the current one alone when the engine lists none (headless).
std::vector<Resolution> ListedResolutions();

class PopulateScreenSettings : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Refresh", &PopulateScreenSettings::Fill);
    }
    void Start() override { Fill(); }
    // Follows a change of the screen made elsewhere (the size chooser, the window's own border).
    void Update() override;
    void Fill();

  private:
    Resolution m_Shown;
};

class PopulateQualitySettings : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Refresh", &PopulateQualitySettings::Fill);
    }
    void Start() override { Fill(); }
    void Fill();
};

class ChangeResolution : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Changed", &ChangeResolution::Changed);
    }
    void Changed();
};

class ChangeQualityLevel : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Changed", &ChangeQualityLevel::Changed);
    }
    void Changed();
};

class ChangeFullScreen : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Changed", &ChangeFullScreen::Changed);
    }
    void Changed();
};

class GFXQualityToggle : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Changed", &GFXQualityToggle::Changed);
    }
    void Changed();
};

class AudioVolume : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("UpdateVolume", &AudioVolume::UpdateVolume);
    }
    void UpdateVolume();
};

class MuteSound : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("FlipMute", &MuteSound::FlipMute);
    }
    void FlipMute();
};

class GridToggle : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Changed", &GridToggle::Changed);
    }
    void Changed();
};

class AnimationSpeedChoice : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Changed", &AnimationSpeedChoice::Changed);
    }
    void Changed();
};

class ColorBlindToggle : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Changed", &ColorBlindToggle::Changed);
    }
    void Changed();
};

class SettingsMenu : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("Open", &SettingsMenu::Open);
        b.Message("Close", &SettingsMenu::Close);
        b.Message("OpenControls", &SettingsMenu::OpenControls);
        b.Message("CloseControls", &SettingsMenu::CloseControls);
    }
    // The controls screen ("Controls" child, ControlRemapping.h) in place of the settings screen.
    void OpenControls();
    void CloseControls();
    void Open();
    void Close();
    bool IsOpen() const;
    // A screen closed any other way (the menu button closes every open panel) saves as well.
    void Update() override;
    void OnApplicationQuit() override;
    // Sets every widget below the screen to the stored settings (no handler is called).
    void ShowStored();

  private:
    GameObject* ScreenObject() const;
    void SaveAll();
    bool m_WasOpen = false;
};
} // namespace ff
