// Screen: the size of what the game draws into, the display modes, and the requests the game makes to
// change them. The window backend sets the size and mode list each frame and carries out requests;
// without a window the screen is 1280 x 720 (or what a test sets).
#pragma once

#include <optional>
#include <vector>

namespace ff
{
struct Resolution
{
    int m_Width = 0;
    int m_Height = 0;
    int m_RefreshRate = 0; // Hz, 0 when unknown

    bool operator==(const Resolution&) const = default;
};

struct ScreenRequest
{
    std::optional<Resolution> m_Resolution; // window size in pixels
    std::optional<bool> m_FullScreen;
};

class Screen
{
  public:
    // ---- what the game reads
    static int Width() { return s_Width; } // pixels of the drawing surface
    static int Height() { return s_Height; }
    static float Aspect()
    {
        return s_Height > 0 ? static_cast<float>(s_Width) / static_cast<float>(s_Height) : 1.0f;
    }
    static bool FullScreen() { return s_FullScreen; }
    static const std::vector<Resolution>& Resolutions() { return s_Resolutions; } // smallest first
    static Resolution CurrentResolution() { return s_Current; }

    // ---- what the game asks for (carried out by the backend at the start of the next frame)
    static void SetResolution(int a_Width, int a_Height, bool a_FullScreen);
    static void SetFullScreen(bool a_FullScreen);

    // ---- backend feed
    static void SetSize(int a_Width, int a_Height);
    static void SetFullScreenState(bool a_FullScreen) { s_FullScreen = a_FullScreen; }
    static void SetResolutions(std::vector<Resolution> a_Modes, Resolution a_Current);
    // The requests made since the last call (empty when none).
    static ScreenRequest TakeRequest();

  private:
    static inline int s_Width = 1280;
    static inline int s_Height = 720;
    static inline bool s_FullScreen = false;
    static inline std::vector<Resolution> s_Resolutions;
    static inline Resolution s_Current{1280, 720, 60};
    static inline ScreenRequest s_Request;
};
} // namespace ff
