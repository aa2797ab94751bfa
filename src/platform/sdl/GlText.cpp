/*
 * Turns strings into white OpenGL textures and keeps them in a cache keyed by text, font size,
 * boldness and wrap width. Init looks up the font files; until it has found one, Get and Measure
 * give empty results. Both open fonts through Font, which keeps one handle per size and boldness.
 * Get stamps each picture with the current frame, and EndFrame advances that count and deletes the
 * pictures whose stamp has grown old.
 */
#include "platform/sdl/GlText.h"

#include "platform/scene/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace ff::sdl
{
namespace
{
constexpr long kKeepFrames = 300; // a text not drawn for this many frames is dropped
constexpr int kMaxFontSize = 512;

std::string FindFontFile(const char* a_Pattern)
{
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(a_Pattern));
    if (pattern == nullptr) return path;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result))
    {
        FcChar8* file = nullptr;
        // The string handed out here belongs to the match, so it is copied into path before the
        // match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}
} // namespace

// Needs the GL context still current to delete the textures. Fonts are closed before TTF_Quit,
// which runs only when TTF_Init succeeded.
GlText::~GlText()
{
    for (auto& [key, e] : m_Cache)
        glDeleteTextures(1, &e.m_Image.m_Texture);
    for (auto& [key, f] : m_Fonts)
        TTF_CloseFont(f);
    if (m_TtfStarted) TTF_Quit();
}

bool GlText::Init(std::string& a_Error)
{
    if (TTF_Init() != 0)
    {
        a_Error = std::string("SDL_ttf does not start: ") + TTF_GetError();
        return false;
    }
    m_TtfStarted = true;
    if (!FcInit())
    {
        a_Error = "fontconfig does not start";
        return false;
    }
    m_Regular = FindFontFile("DejaVu Sans");
    m_Bold = FindFontFile("DejaVu Sans:bold");
    if (m_Bold.empty()) m_Bold = m_Regular;
    if (m_Regular.empty())
    {
        a_Error = "fontconfig finds no DejaVu Sans (install fonts-dejavu-core)";
        return false;
    }
    return true;
}

TTF_Font* GlText::Font(int a_Size, bool a_Bold)
{
    // Sizes outside the range share the nearest allowed font: 0 opens as 1 and 900 as 512.
    a_Size = std::clamp(a_Size, 1, kMaxFontSize);
    auto key = std::make_pair(a_Size, a_Bold);
    if (auto it = m_Fonts.find(key); it != m_Fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((a_Bold ? m_Bold : m_Regular).c_str(), a_Size);
    if (font == nullptr) EngineLog(std::string("Text: cannot open the font: ") + TTF_GetError());
    // A null font is stored too, so a file that does not open is tried and logged once per size
    // and boldness.
    m_Fonts[key] = font;
    return font;
}

GlText::Image GlText::Get(std::string_view a_Text, const GuiStyle& a_Style, int a_WrapWidth)
{
    if (!Ready() || a_Text.empty()) return {};
    auto key =
        std::make_tuple(std::string(a_Text), a_Style.m_FontSize, a_Style.m_Bold, std::max(0, a_WrapWidth));
    if (auto it = m_Cache.find(key); it != m_Cache.end())
    {
        it->second.m_LastUsed = m_Frame;
        return it->second.m_Image;
    }
    // The entry exists before anything is drawn, so an early return below leaves texture 0 in the
    // cache. Asking again finds that entry and does not repeat the failed work while the text
    // stays in use.
    Entry& entry = m_Cache[key];
    entry.m_LastUsed = m_Frame;
    TTF_Font* font = Font(a_Style.m_FontSize, a_Style.m_Bold);
    if (font == nullptr) return {};
    const std::string text(a_Text);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(0, a_WrapWidth)));
    if (drawn == nullptr) return {}; // e.g. text that is not UTF-8: nothing is drawn
    // SDL_ttf draws ARGB8888; GL wants the bytes in RGBA order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) return {};
    Image& img = entry.m_Image;
    img.m_Width = rgba->w;
    img.m_Height = rgba->h;
    glGenTextures(1, &img.m_Texture);
    glBindTexture(GL_TEXTURE_2D, img.m_Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows, so GL is told the row length in pixels: a pitch of 32 bytes is 8
    // pixels even when the picture is 5 wide. The reset to 0 after the upload keeps this stride
    // from applying to later textures.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return img;
}

// Only newlines break lines here; no wrap width is considered. The loop also runs when start
// equals the size, so an empty text counts as one line of width 0 and a trailing newline adds an
// empty line.
glm::vec2 GlText::Measure(std::string_view a_Text, const GuiStyle& a_Style)
{
    TTF_Font* font = Ready() ? Font(a_Style.m_FontSize, a_Style.m_Bold) : nullptr;
    if (font == nullptr) return {0.0f, 0.0f};
    int widest = 0, lines = 0;
    size_t start = 0;
    while (start <= a_Text.size())
    {
        size_t end = a_Text.find('\n', start);
        if (end == std::string_view::npos) end = a_Text.size();
        std::string line(a_Text.substr(start, end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font))};
}

void GlText::EndFrame()
{
    ++m_Frame;
    for (auto it = m_Cache.begin(); it != m_Cache.end();)
    {
        // A text last used at frame 10 is kept while the count is at most 310 and deleted when it
        // reaches 311.
        if (m_Frame - it->second.m_LastUsed > kKeepFrames)
        {
            glDeleteTextures(1, &it->second.m_Image.m_Texture);
            it = m_Cache.erase(it);
        }
        else
            ++it;
    }
}
} // namespace ff::sdl
