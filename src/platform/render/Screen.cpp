/*
 * Collects the game's wishes in s_Request until TakeRequest() hands them over, while the setters
 * for size and modes record what the backend reports. Width() and Height() therefore stay
 * unchanged right after SetResolution().
 */
#include "platform/render/Screen.h"

#include "platform/scene/Log.h"

#include <string>

namespace ff
{
void Screen::SetResolution(int a_Width, int a_Height, bool a_FullScreen)
{
    if (a_Width < 1 || a_Height < 1)
    {
        EngineLog("Screen: " + std::to_string(a_Width) + " x " + std::to_string(a_Height) +
                  " is not a resolution");
        return;
    }
    s_Request.m_Resolution = Resolution{a_Width, a_Height, 0};
    s_Request.m_FullScreen = a_FullScreen;
}

void Screen::SetFullScreen(bool a_FullScreen)
{
    // A pending resolution is left alone, so both wishes can go out in one request.
    s_Request.m_FullScreen = a_FullScreen;
}

void Screen::SetSize(int a_Width, int a_Height)
{
    if (a_Width < 1 || a_Height < 1) return; // a minimised window keeps its last size
    s_Width = a_Width;
    s_Height = a_Height;
}

void Screen::SetResolutions(std::vector<Resolution> a_Modes, Resolution a_Current)
{
    s_Resolutions = std::move(a_Modes);
    s_Current = a_Current;
}

ScreenRequest Screen::TakeRequest()
{
    ScreenRequest r = s_Request;
    // Resetting delivers each request only once.
    s_Request = ScreenRequest();
    return r;
}
} // namespace ff
