// Text for the OpenGL renderer: DejaVu Sans found through fontconfig, drawn with SDL_ttf into textures
// that are kept while they are used (white glyphs with alpha; the renderer tints them).
#pragma once

#include "platform/ui/Gui.h"

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace ff::sdl
{
class GlText
{
  public:
    GlText() = default;
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    // Finds the fonts; false with a message when there are none (labels then draw nothing).
    bool Init(std::string& a_Error);
    bool Ready() const { return !m_Regular.empty(); }

    struct Image
    {
        GLuint m_Texture = 0; // rows top first
        int m_Width = 0;
        int m_Height = 0;
    };
    // The picture of a text (cached); m_Texture 0 when it cannot be drawn.
    Image Get(std::string_view a_Text, const GuiStyle& a_Style, int a_WrapWidth);
    glm::vec2 Measure(std::string_view a_Text, const GuiStyle& a_Style);
    // Frees pictures not used for a while; call once a frame.
    void EndFrame();

  private:
    TTF_Font* Font(int a_Size, bool a_Bold);

    std::string m_Regular; // font file paths
    std::string m_Bold;
    std::map<std::pair<int, bool>, TTF_Font*> m_Fonts;
    struct Entry
    {
        Image m_Image;
        long m_LastUsed = 0;
    };
    std::map<std::tuple<std::string, int, bool, int>, Entry> m_Cache;
    long m_Frame = 0;
    bool m_TtfStarted = false;
};
} // namespace ff::sdl
