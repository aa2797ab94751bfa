/*
 * Lends a frame a multisampled framebuffer and copies the result to the window. Begin picks the
 * sample count, has Make rebuild the buffers when the count or size differs, and binds what is to
 * be drawn into; End resolves it. The two go in pairs around a frame, with m_Drawing telling End
 * whether there is anything to resolve.
 */
#include "platform/sdl/MsaaTarget.h"

#include "platform/scene/Log.h"

#include <algorithm>
#include <string>

namespace ff::sdl
{
MsaaTarget::~MsaaTarget()
{
    Release();
}

void MsaaTarget::Release()
{
    if (m_Fbo != 0) glDeleteFramebuffers(1, &m_Fbo);
    if (m_Color != 0) glDeleteRenderbuffers(1, &m_Color);
    if (m_Depth != 0) glDeleteRenderbuffers(1, &m_Depth);
    // Zeroed names and sizes make a second Release harmless and force the next smoothed Begin to
    // build anew.
    m_Fbo = m_Color = m_Depth = 0;
    m_Samples = m_Width = m_Height = 0;
}

bool MsaaTarget::Make(int a_Samples, int a_Width, int a_Height)
{
    Release();
    glGenFramebuffers(1, &m_Fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
    glGenRenderbuffers(1, &m_Color);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, a_Samples, GL_RGBA8, a_Width, a_Height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glGenRenderbuffers(1, &m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, a_Samples, GL_DEPTH24_STENCIL8, a_Width, a_Height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        Release();
        return false;
    }
    m_Samples = a_Samples;
    m_Width = a_Width;
    m_Height = a_Height;
    return true;
}

int MsaaTarget::Begin(int a_Samples, int a_Width, int a_Height)
{
    m_Drawing = false;
    GLint most = 0;
    if (a_Samples > 0) glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A request for 16 samples on a driver that offers 8 gives 8. With 0 or fewer asked for, most
    // stays 0 and the result falls into the branch below, as does a single sample, which smooths
    // nothing.
    const int samples = std::min(a_Samples, static_cast<int>(most));
    if (samples <= 1 || a_Width <= 0 || a_Height <= 0)
    {
        Release(); // smoothing off: nothing kept that is not drawn into
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    if (m_Fbo == 0 || samples != m_Samples || a_Width != m_Width || a_Height != m_Height)
    {
        // Without this memory a refused setting would be built and logged again every frame.
        // Another size or sample count is still tried.
        const bool refusedBefore = m_Refused && samples == m_RefusedSamples && a_Width == m_RefusedWidth &&
                                   a_Height == m_RefusedHeight;
        if (refusedBefore || !Make(samples, a_Width, a_Height))
        {
            if (!refusedBefore)
                EngineLog("Window: no " + std::to_string(samples) + "x smoothing at " +
                          std::to_string(a_Width) + "x" + std::to_string(a_Height) + "; drawing without");
            m_Refused = true;
            m_RefusedSamples = samples;
            m_RefusedWidth = a_Width;
            m_RefusedHeight = a_Height;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return 0;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_Fbo);
    m_Drawing = true;
    return m_Samples;
}

void MsaaTarget::End()
{
    if (!m_Drawing) return;
    m_Drawing = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test also clips blits, so one left on by the drawing would cut the copied
    // picture.
    glDisable(GL_SCISSOR_TEST);
    // Resolving multisampled colour needs source and target rectangles of equal size. Depth is not
    // copied.
    glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
} // namespace ff::sdl
