// The second chooser of the screen size on the settings screen: a pop-up list of sizes written
// "1280x720" and an apply button beside it. Unlike the resolution list above it, nothing changes until
// the button is pressed.
//
//   ScreenResolutionChange   on the pop-up list. At its first frame (and on "Refresh", when the screen
//                            opens) it lists the engine's modes as width + "x" + height, in the
//                            engine's order, each size once (a display lists one size at several
//                            refresh rates) and never "512x384"; the current size is the selection,
//                            also after the screen changed.
//                            Each frame the selection, split at "x" into exactly two parts, gives
//                            selectedWidth and selectedHeight. ApplyChanges() (the message
//                            "ApplyChanges") sets the screen to that size when it is not the current
//                            one, and keeps it in the player-settings file.
//   ApplyChangesResolution   on the button: OnClick() (the button's operation "ApplyClicked") sends
//                            "ApplyChanges" to messageReceiver, which must answer it.
//
// The screen keeps its full-screen state: isFullscreen follows the screen each frame, so that applying
// a size never switches a window to full screen or back (the full-screen toggle does that).
#pragma once

#include "platform/render/Screen.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace ff
{
class UIPopupList;

class ScreenResolutionChange : public Component
{
  public:
    bool isFullscreen = true;
    Ref<UIPopupList> popupList;
    std::vector<Resolution> resolutions;
    std::vector<std::string> resolutionMenuText;
    std::string selectedWidth;
    std::string selectedHeight;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("isFullscreen", &ScreenResolutionChange::isFullscreen);
        b.Field("selectedWidth", &ScreenResolutionChange::selectedWidth);
        b.Field("selectedHeight", &ScreenResolutionChange::selectedHeight);
        b.Message("ApplyChanges", &ScreenResolutionChange::ApplyChanges);
        b.Message("Refresh", &ScreenResolutionChange::Fill);
    }

    void Start() override { Fill(); }
    void Update() override;
    // Lists the sizes and selects the current one.
    void Fill();
    void ApplyChanges();

    // A size as the list writes it: "1280x720".
    static std::string SizeText(int a_Width, int a_Height);

  private:
    UIPopupList* List();
    Resolution m_Shown;
};

class ApplyChangesResolution : public Component
{
  public:
    Ref<GameObject> messageReceiver;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("messageReceiver", &ApplyChangesResolution::messageReceiver);
        b.Message("ApplyClicked", &ApplyChangesResolution::OnClick);
    }

    void OnClick();
};
} // namespace ff
