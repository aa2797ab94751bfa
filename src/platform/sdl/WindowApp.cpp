/*
 * Runs the game in an SDL window with an OpenGL context. Create builds the parts in the order they
 * need each other, and Destroy takes them down so that each goes before what it depends on; Create
 * also uses Destroy to start afresh and to clean up after a failed step. RunFrame then drives
 * everything once per frame. Screen sits between the game and the window: requests are taken from
 * it, and the resulting sizes, modes and full screen state are written back. A sound device may
 * open on a worker, but it is installed by the thread that called Create or RunFrame.
 */
#include "platform/sdl/WindowApp.h"

#include "platform/audio/Audio.h"
#include "platform/files/ImageFile.h"
#include "platform/input/Input.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/MsaaTarget.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <set>

namespace ff::sdl
{
// Window alone decides whether the app counts as open. Context, Renderer and Smoothing exist with
// it once Create has succeeded.
struct WindowApp::Impl
{
    WindowOptions Options;
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    std::unique_ptr<GlRenderer> Renderer;
    std::unique_ptr<MsaaTarget> Smoothing;
    SdlClipboard SystemClipboard;
    SdlInput InputBackend;
    bool SdlStarted = false;
    // Set only once Audio has been given the device, so that Destroy knows to take it away again.
    bool AudioInstalled = false;
    bool Quit = false;
    bool FullScreen = false;
    // Both times are ticks of SDL's performance counter. A NextDeadline of 0 means that there is
    // no schedule yet.
    Uint64 LastFrame = 0;
    Uint64 NextDeadline = 0;
    std::filesystem::path PendingShot;
    bool HasPendingShot = false;
    bool FirstFrameShown = false;
    // The sound device being opened on a worker (opening can block for a tenth of a second or more).
    struct AudioAttempt
    {
        std::unique_ptr<SdlAudioDevice> Device;
        std::string Error;
    };
    // Valid from the start of an attempt until get() takes its result, so valid() tells whether
    // one is outstanding.
    std::future<AudioAttempt> PendingAudio;
    // Allows one fallback only: a failure with this set ends the attempts.
    bool AudioTriedDummy = false;

    void UpdateSizes();
    void UpdateModes();
    void ApplyScreenRequests();
    void Pace(int a_Fps);
    void HandleWindowEvent(const SDL_Event& a_Event);
    void StartOpeningAudio();
    void InstallAudioWhenReady(bool a_Wait);
};

namespace
{
// Start-up is measured from when the program was loaded to when its first frame is shown.
const std::chrono::steady_clock::time_point g_ProgramLoaded = std::chrono::steady_clock::now();

// A variable that is set but empty counts as missing. Only the environment is looked at; whether a
// display really answers shows in SDL_Init.
bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != 0) || (w != nullptr && *w != 0);
}
} // namespace

WindowApp::WindowApp() : m_Impl(std::make_unique<Impl>()) {}
WindowApp::~WindowApp()
{
    Destroy();
}

bool WindowApp::IsOpen() const
{
    return m_Impl->Window != nullptr;
}

// Closes an earlier window first, so it can be called again. The order matters: hints before
// SDL_Init, GL attributes before the window, and a current context before the renderer. Sound is
// no condition for success; without a device the result is still true.
bool WindowApp::Create(const WindowOptions& a_Options, std::string& a_Error)
{
    Destroy();
    Impl& s = *m_Impl;
    s.Options = a_Options;
    s.Quit = false;

    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // A driver named in SDL_VIDEODRIVER wins, even where no display is found.
    if ((driver == nullptr || *driver == 0) && !HasDisplay())
    {
        EngineLog("Window: no display; drawing offscreen");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    SdlInput::PrepareHints();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
    {
        a_Error = std::string("SDL does not start: ") + SDL_GetError();
        return false;
    }
    // Set only after success, so that Destroy does not quit an SDL that did not start.
    s.SdlStarted = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (a_Options.m_Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (a_Options.m_HighDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (a_Options.m_FullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (a_Options.m_Hidden) flags |= SDL_WINDOW_HIDDEN;
    const int w = std::max(1, a_Options.m_Width), h = std::max(1, a_Options.m_Height);

    // The window's own framebuffer never multisamples: smooth edges are drawn offscreen (MsaaTarget),
    // so that they can be switched on and off while the game runs.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    s.Window = SDL_CreateWindow(a_Options.m_Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                h, flags);
    // Destroy left Context null, and it stays null when there is no window, so the one test below
    // covers both failures.
    if (s.Window != nullptr) s.Context = SDL_GL_CreateContext(s.Window);
    if (s.Context == nullptr)
    {
        // The message is fetched before Destroy, whose own SDL calls could replace it.
        a_Error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        Destroy();
        return false;
    }
    SDL_GL_MakeCurrent(s.Window, s.Context);
    // A driver may refuse to wait for the display; the interval is then set to 0 explicitly, and
    // only Pace, if switched on, holds the frame rate.
    if (SDL_GL_SetSwapInterval(a_Options.m_VSync ? 1 : 0) != 0 && a_Options.m_VSync)
        SDL_GL_SetSwapInterval(0);
    glEnable(GL_MULTISAMPLE);
    // Render reads this setting anew for each frame, so the option is only the starting value.
    QualitySettings::SetAntiAliasing(a_Options.m_Msaa);
    s.Smoothing = std::make_unique<MsaaTarget>();
    InstallClipboard(&s.SystemClipboard);

    s.Renderer = std::make_unique<GlRenderer>();
    if (!s.Renderer->Init(a_Error))
    {
        Destroy();
        return false;
    }
    s.FullScreen = a_Options.m_FullScreen;
    Screen::SetFullScreenState(s.FullScreen);
    // Needs the renderer, which receives the size, and goes before UpdateModes, which reads the
    // size back from Screen.
    s.UpdateSizes();
    s.UpdateModes();
    float dpi = 0.0f;
    // Input keeps its own value when the display reports no density.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(s.Window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
        Input::Instance().SetScreenDpi(dpi);

    s.AudioTriedDummy = false;
    if (a_Options.m_Audio)
    {
        s.StartOpeningAudio();
        if (!a_Options.m_AudioInBackground) s.InstallAudioWhenReady(true);
    }
    // The clock starts here, so the first frame's time does not include opening the window and
    // waiting for sound.
    s.LastFrame = SDL_GetPerformanceCounter();
    s.NextDeadline = 0;
    return true;
}

// The worker captures nothing and returns device and error by value, so it shares no member of
// Impl with the frame thread. Call it only with no attempt outstanding: replacing a running future
// would block until that one ends.
void WindowApp::Impl::StartOpeningAudio()
{
    PendingAudio = std::async(std::launch::async,
                              []
                              {
                                  AudioAttempt attempt;
                                  attempt.Device = SdlAudioDevice::TryOpen(attempt.Error);
                                  return attempt;
                              });
}

// Takes the result of a finished attempt and gives the device to Audio; with no attempt
// outstanding it does nothing. RunFrame passes false and gets control back at once while the
// worker is busy. Create passes true and stays until a device is in or the dummy driver has failed
// too. After a first failure the loop goes round with a new attempt, which without waiting is
// usually picked up in a later frame.
void WindowApp::Impl::InstallAudioWhenReady(bool a_Wait)
{
    while (PendingAudio.valid())
    {
        if (!a_Wait && PendingAudio.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        AudioAttempt attempt = PendingAudio.get();
        if (attempt.Device != nullptr)
        {
            Audio::Instance().SetDevice(std::move(attempt.Device));
            AudioInstalled = true;
            return;
        }
        if (AudioTriedDummy)
        {
            EngineLog("Audio: even the dummy driver does not open: " + attempt.Error);
            return;
        }
        DiagnosticLog("Audio: no sound device (" + attempt.Error + "); playing silently");
        AudioTriedDummy = true;
        // The driver is switched between two attempts, when the first worker is done and the next
        // has not started.
        SdlAudioDevice::UseDummyDriver();
        StartOpeningAudio();
    }
}

// Works from any stage of Create and can be repeated, because each part is checked or empty and is
// cleared once it is gone. What uses the context goes before the context, the context before the
// window, and SDL last.
void WindowApp::Destroy()
{
    Impl& s = *m_Impl;
    if (s.PendingAudio.valid()) s.PendingAudio.wait(); // a device still opening closes with the rest
    // The result is not kept, so a device that was never installed is destroyed on this line,
    // while SDL still runs.
    if (s.PendingAudio.valid()) s.PendingAudio.get();
    if (s.AudioInstalled)
    {
        Audio::Instance().SetDevice(nullptr); // back to the silent device before the mixer closes
        s.AudioInstalled = false;
    }
    // Only our own clipboard is taken out, since it lives in Impl; one that somebody else
    // installed later stays.
    if (&Clipboard() == &s.SystemClipboard) InstallClipboard(nullptr);
    s.Smoothing.reset(); // needs the context
    if (s.Renderer != nullptr)
    {
        Gui::SetTextMeasure(nullptr);
        s.Renderer.reset(); // needs the context
    }
    s.InputBackend.CloseControllers();
    if (s.Context != nullptr) SDL_GL_DeleteContext(s.Context);
    s.Context = nullptr;
    if (s.Window != nullptr) SDL_DestroyWindow(s.Window);
    s.Window = nullptr;
    if (s.SdlStarted) SDL_Quit();
    s.SdlStarted = false;
}

// ---------------------------------------------------------------------------------------------------------
// The window

void WindowApp::Impl::UpdateSizes()
{
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(Window, &ww, &wh);
    SDL_GL_GetDrawableSize(Window, &dw, &dh);
    if (dw < 1 || dh < 1) return; // minimised
    Screen::SetSize(dw, dh);
    Renderer->SetTargetSize(dw, dh);
    InputBackend.SetWindowSize(ww, wh, dw, dh);
}

// The set removes repeats, which SDL lists when modes differ only in pixel format, and sorts by
// width, height and refresh rate: 1920x1080 at 60 Hz appears once, ahead of 1920x1080 at 144 Hz.
void WindowApp::Impl::UpdateModes()
{
    // A negative index means that the display is unknown; the first one is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(Window));
    std::set<std::tuple<int, int, int>> unique;
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i)
    {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0) unique.emplace(mode.w, mode.h, mode.refresh_rate);
    }
    std::vector<Resolution> modes;
    for (const auto& [w, h, hz] : unique)
        modes.push_back(Resolution{w, h, hz});
    SDL_DisplayMode current{};
    // The current resolution is the drawable's size; only the refresh rate comes from the display.
    Resolution now{Screen::Width(), Screen::Height(), 0};
    if (SDL_GetCurrentDisplayMode(display, &current) == 0) now.m_RefreshRate = current.refresh_rate;
    Screen::SetResolutions(std::move(modes), now);
}

// Full screen is dealt with first, so a request that leaves it and also sets a resolution resizes
// the window that results. FullScreen changes only when SDL agrees, and Screen is told the real
// state either way.
void WindowApp::Impl::ApplyScreenRequests()
{
    ScreenRequest r = Screen::TakeRequest();
    if (r.m_FullScreen && *r.m_FullScreen != FullScreen)
    {
        if (SDL_SetWindowFullscreen(Window, *r.m_FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
            FullScreen = *r.m_FullScreen;
        else
            EngineLog(std::string("Window: full screen cannot change: ") + SDL_GetError());
        Screen::SetFullScreenState(FullScreen);
    }
    // In full screen the window takes the desktop's mode; a resolution applies to the window.
    if (r.m_Resolution && !FullScreen)
        SDL_SetWindowSize(Window, r.m_Resolution->m_Width, r.m_Resolution->m_Height);
    // Sizes are read back even after a refusal, because the window system may give something other
    // than what was asked for.
    if (r.m_FullScreen || r.m_Resolution)
    {
        UpdateSizes();
        UpdateModes();
    }
}

// Takes the same path through Screen as the game's own requests, but applies it now and not at the
// next frame.
void WindowApp::SetFullScreen(bool a_FullScreen)
{
    if (!IsOpen()) return;
    Screen::SetFullScreen(a_FullScreen);
    m_Impl->ApplyScreenRequests();
}

bool WindowApp::IsFullScreen() const
{
    return m_Impl->FullScreen;
}
// Destroy leaves Screen's size as it was, so a closed window has to be answered with 0 here.
int WindowApp::DrawableWidth() const
{
    return IsOpen() ? Screen::Width() : 0;
}
int WindowApp::DrawableHeight() const
{
    return IsOpen() ? Screen::Height() : 0;
}

std::string WindowApp::Describe() const
{
    if (!IsOpen()) return "no window";
    const char* video = SDL_GetCurrentVideoDriver();
    return std::string("video ") + (video != nullptr ? video : "?") + ", " + m_Impl->Renderer->Describe() +
           ", audio " + Audio::Instance().Device().Name();
}

// The window can be open without an engine, so focus and pause are sent only if one exists; sizes
// are updated regardless.
void WindowApp::Impl::HandleWindowEvent(const SDL_Event& a_Event)
{
    Engine* engine = Engine::Exists() ? &Engine::Instance() : nullptr;
    switch (a_Event.window.event)
    {
    // One resize can bring both size events, and the second just sets the same values again.
    // Another display can have other modes and another pixel density.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        UpdateSizes();
        UpdateModes();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (engine != nullptr) engine->SendApplicationFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (engine != nullptr) engine->SendApplicationFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (engine != nullptr) engine->SendApplicationPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (engine != nullptr) engine->SendApplicationPause(false);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Frames

void WindowApp::Impl::Pace(int a_Fps)
{
    // The deadline moves on by whole periods and not from the time of waking, so a slightly late
    // wake-up shortens the next wait and the average rate holds. At 60 frames and 10,000,000 ticks
    // per second a period is 166,666 ticks. More than one period late counts as too late to make
    // up.
    if (!Options.m_PaceFrames || a_Fps <= 0) return;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = freq / static_cast<Uint64>(a_Fps);
    Uint64 now = SDL_GetPerformanceCounter();
    // A frame that ran late starts the schedule afresh instead of rushing to catch up.
    if (NextDeadline == 0 || now > NextDeadline + period) NextDeadline = now;
    while (now < NextDeadline)
    {
        // SDL_Delay may sleep too long, so it is asked for 1 ms less and the loop polls the
        // counter for the rest. With 16.6 ms left, leftMs is 16 and the sleep 15 ms; under 2 ms
        // there is no sleep at all.
        const Uint64 leftMs = (NextDeadline - now) * 1000 / freq;
        if (leftMs > 1) SDL_Delay(static_cast<Uint32>(leftMs - 1));
        now = SDL_GetPerformanceCounter();
    }
    NextDeadline += period;
}

void WindowApp::RunFrame()
{
    if (!IsOpen() || !Engine::Exists()) return;
    Impl& s = *m_Impl;
    Engine& engine = Engine::Instance();
    Input& input = Input::Instance();

    s.Pace(engine.TargetFrameRate());
    // Read after the wait, so that dt spans the whole time from one frame's start to the next.
    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - s.LastFrame) /
                                  static_cast<double>(SDL_GetPerformanceFrequency()));
    s.LastFrame = now;
    // Only the engine's step is fixed; Pace still goes by the real clock.
    if (s.Options.m_FixedDeltaTime > 0.0f) dt = s.Options.m_FixedDeltaTime;

    s.ApplyScreenRequests();
    s.InstallAudioWhenReady(false);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0)
    {
        if (e.type == SDL_QUIT)
        {
            s.Quit = true; // the owner of the loop sends the engine's quit, once
            continue;
        }
        if (e.type == SDL_WINDOWEVENT)
        {
            s.HandleWindowEvent(e);
            continue;
        }
        // Repeats are left out, or holding the keys would switch back and forth. The press is
        // still fed to Input below.
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_RETURN &&
            (e.key.keysym.mod & KMOD_ALT) != 0)
            ToggleFullScreen();
        s.InputBackend.Feed(e, input);
    }

    input.BeginFrame();
    engine.Frame(dt);
    Audio::Instance().Update(dt);
    if (m_AfterEngineFrame) m_AfterEngineFrame();
    SDL_ShowCursor(input.CursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    Render();
    input.EndFrame();

    // Read before the swap, because the back buffer is undefined after it. The flag is cleared
    // first, so a shot that fails is not tried again in the next frame.
    if (s.HasPendingShot)
    {
        s.HasPendingShot = false;
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        std::string error;
        if (!s.Renderer->ReadPixels(rgba, w, h))
            EngineLog("Screenshot: the frame cannot be read");
        else if (!WritePng(s.PendingShot, w, h, rgba, error))
            EngineLog("Screenshot: " + error);
    }
    SDL_GL_SwapWindow(s.Window);
    if (!s.FirstFrameShown)
    {
        s.FirstFrameShown = true;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - g_ProgramLoaded);
        DiagnosticLog("Window: first frame shown " + std::to_string(ms.count()) + " ms after start");
    }
    // Checked last, so the frame in which the game asks to quit is still shown. Quit then stays
    // set until the next Create.
    if (engine.QuitRequested()) s.Quit = true;
}

// Size and sample count are asked for each time, so a change to either reaches the smoothing
// target with the next drawing.
void WindowApp::Render()
{
    if (!IsOpen() || !Engine::Exists()) return;
    Impl& s = *m_Impl;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.Window, &w, &h);
    s.Smoothing->Begin(QualitySettings::AntiAliasing(), w, h);
    RenderEngineFrame(Engine::Instance(), *s.Renderer);
    s.Smoothing->End();
}

// A closed window counts as quitting; otherwise a loop would spin on a RunFrame that returns at
// once.
bool WindowApp::ShouldQuit() const
{
    return m_Impl->Quit || !IsOpen();
}
void WindowApp::RequestQuit()
{
    m_Impl->Quit = true;
}

// The window is tested first because Renderer is null while it is closed.
bool WindowApp::ReadFrame(std::vector<uint8_t>& a_Rgba, int& a_Width, int& a_Height)
{
    return IsOpen() && m_Impl->Renderer->ReadPixels(a_Rgba, a_Width, a_Height);
}

// Draws afresh but does not swap, so the window goes on showing the frame it had.
bool WindowApp::Screenshot(const std::filesystem::path& a_Path, std::string& a_Error)
{
    if (!IsOpen())
    {
        a_Error = "there is no window";
        return false;
    }
    Render();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadFrame(rgba, w, h))
    {
        a_Error = "the frame cannot be read";
        return false;
    }
    return WritePng(a_Path, w, h, rgba, a_Error);
}

// There is room for one path: a second request before the next frame replaces the first.
void WindowApp::RequestScreenshot(std::filesystem::path a_Path)
{
    m_Impl->PendingShot = std::move(a_Path);
    m_Impl->HasPendingShot = true;
}
} // namespace ff::sdl
