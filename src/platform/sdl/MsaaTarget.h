// MsaaTarget: smooth edges that can be switched on and off while the game runs. The window's own
// framebuffer never multisamples; with samples asked for, a frame is drawn into an offscreen
// multisampled framebuffer of the window's size and resolved into the window's framebuffer at the end.
// Without samples the frame is drawn straight into the window, as fast as ever. The offscreen buffers
// are made again when the size or the sample count changes, and freed when smoothing is switched off.
#pragma once

#include <epoxy/gl.h>

namespace ff::sdl
{
class MsaaTarget
{
  public:
    MsaaTarget() = default;
    ~MsaaTarget(); // needs the context still current
    MsaaTarget(const MsaaTarget&) = delete;
    MsaaTarget& operator=(const MsaaTarget&) = delete;

    // Binds the framebuffer the next frame is drawn into: the offscreen one when a_Samples > 0 (capped
    // at what the driver offers), else the window's. Returns the samples in use (0: drawing straight).
    int Begin(int a_Samples, int a_Width, int a_Height);
    // Resolves the offscreen frame into the window's framebuffer; leaves the window's bound.
    void End();
    void Release();
    int Samples() const { return m_Fbo != 0 ? m_Samples : 0; }

  private:
    bool Make(int a_Samples, int a_Width, int a_Height);

    GLuint m_Fbo = 0, m_Color = 0, m_Depth = 0;
    int m_Samples = 0, m_Width = 0, m_Height = 0;
    bool m_Drawing = false;
    bool m_Refused = false; // the driver refused these samples at this size: not asked again
    int m_RefusedSamples = 0, m_RefusedWidth = 0, m_RefusedHeight = 0;
};
} // namespace ff::sdl
