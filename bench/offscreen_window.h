// The window the rendering benchmarks draw into: 1280 x 720, offscreen unless the caller chose a video
// driver, hidden, without sound, unpaced, advancing a fixed 1/60 s per frame.
#pragma once

#include "platform/sdl/WindowApp.h"

#include <cstdlib>

namespace fftest
{
inline ff::sdl::WindowOptions OffscreenBenchWindow()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ff::sdl::WindowOptions o;
    o.m_Width = 1280;
    o.m_Height = 720;
    o.m_HighDpi = false;
    o.m_VSync = false;
    o.m_PaceFrames = false;
    o.m_Audio = false;
    o.m_Hidden = true;
    o.m_FixedDeltaTime = 1.0f / 60.0f;
    return o;
}
} // namespace fftest
