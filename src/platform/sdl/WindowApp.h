// WindowApp: the game in a desktop window. It owns the SDL window and OpenGL context, feeds input into
// Input, runs the engine's frames at the engine's target frame rate, draws them, plays sound through
// SDL_mixer, and takes screenshots of the game's own frames.
//
//     ff::Engine engine;                       // scenes loaded as usual
//     ff::sdl::WindowApp app;
//     std::string error;
//     if (!app.Create({.m_Title = "Fruitfall"}, error)) { report(error); run headless or quit; }
//     while (!app.ShouldQuit()) app.RunFrame();
//     engine.SendApplicationQuit();            // the loop's owner sends the quit, exactly once
//
// One RunFrame(): wait for the frame's time -> carry out Screen requests -> SDL events into Input ->
// Input.BeginFrame -> Engine.Frame(dt) -> Audio.Update(dt) -> draw the scene and the interface pass ->
// Input.EndFrame -> a requested screenshot -> swap.
//
// Alt+Enter toggles full screen. Without a display (no DISPLAY / WAYLAND_DISPLAY and no
// SDL_VIDEODRIVER) the window is made offscreen, which still renders and takes screenshots.
// This header includes no SDL or GL header; the game never needs to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ff
{
class Engine;
}

namespace ff::sdl
{
struct WindowOptions
{
    int m_Width = 1280; // window size in window units (pixels on a display without scaling)
    int m_Height = 720;
    std::string m_Title = "Fruitfall";
    bool m_FullScreen = false; // the desktop's resolution
    bool m_Resizable = true;
    bool m_HighDpi = true; // draw at the display's full pixel density
    int m_Msaa = 0;        // samples of anti-aliasing at start (QualitySettings); 0 for none
    bool m_VSync = true;
    // Wait so that frames come no faster than the engine's target frame rate.
    bool m_PaceFrames = true;
    // > 0: every frame advances the engine by exactly this time (tests, recordings); else real time.
    float m_FixedDeltaTime = 0.0f;
    bool m_Audio = true; // open a sound device (falls back to silence)
    // Open it on a worker and install it at the start of the first frame after it is ready, so that
    // the window shows at once (until then the game plays silently); else Create() waits for it.
    bool m_AudioInBackground = false;
    bool m_Hidden = false;
};

class WindowApp
{
  public:
    WindowApp();
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Opens the window, the GL context, the renderer and the sound device. False with a message when
    // there is no usable OpenGL 3.3; the caller may then go on headless.
    bool Create(const WindowOptions& a_Options, std::string& a_Error);
    void Destroy(); // also done by the destructor
    bool IsOpen() const;

    // One frame of Engine::Instance() (see the header comment).
    void RunFrame();
    // Called in each frame right after the engine frame and before drawing (the game's extra logic
    // frames of a faster animation speed).
    void SetAfterEngineFrame(std::function<void()> a_Hook) { m_AfterEngineFrame = std::move(a_Hook); }
    // True once the window was asked to close (the window system's quit, a signal, or the engine's
    // RequestQuit). The window sends no application-quit message itself: the loop's owner does.
    bool ShouldQuit() const;
    void RequestQuit();

    // Draws the game as it stands now (without advancing it) and writes it as a PNG, read before the
    // frame is shown. False with a message when it cannot be read or written.
    bool Screenshot(const std::filesystem::path& a_Path, std::string& a_Error);
    // Writes the next frame RunFrame() draws, just before it is shown (failures go to the log).
    void RequestScreenshot(std::filesystem::path a_Path);
    // The pixels of the frame drawn last, RGBA, top row first.
    bool ReadFrame(std::vector<uint8_t>& a_Rgba, int& a_Width, int& a_Height);

    // Draws the current state of the engine without advancing it (no swap).
    void Render();

    // ---- the window
    void SetFullScreen(bool a_FullScreen);
    bool IsFullScreen() const;
    void ToggleFullScreen() { SetFullScreen(!IsFullScreen()); }
    int DrawableWidth() const; // pixels
    int DrawableHeight() const;
    std::string Describe() const; // video driver, GL version and renderer, audio driver

  private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    std::function<void()> m_AfterEngineFrame;
};
} // namespace ff::sdl
