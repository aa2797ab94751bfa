/*
 * Stores images as rows of four-byte pixels and counts their changes. Colours pass through
 * ColorChannelToByte() on the way in, and the methods that alter pixels or sampling state end up
 * in Touch(), which raises the revision. Id and revision together tell a backend which texture it
 * sees and whether its upload is out of date. The pixel buffer must stay at width x height x 4
 * bytes, because pixel access computes its offsets from the size alone.
 */
#include "platform/render/Texture.h"

#include "platform/scene/Log.h"

#include <algorithm>
#include <cmath>

namespace ff
{
uint8_t ColorChannelToByte(float a_Channel)
{
    // NaN is the one value unequal to itself; clamp would let it through, and lround has no
    // defined result for it.
    if (!(a_Channel == a_Channel)) return 0; // NaN
    // Rounds to the nearest step: 0.5 becomes 127.5 and then 128, while 1.7 is clamped and gives
    // 255.
    return static_cast<uint8_t>(std::lround(std::clamp(a_Channel, 0.0f, 1.0f) * 255.0f));
}

Texture::Texture(int a_Width, int a_Height, Color a_Fill)
{
    if (a_Width < 1 || a_Height < 1)
        EngineLog("Texture: size " + std::to_string(a_Width) + " x " + std::to_string(a_Height) +
                  " is not a size; making it at least 1 x 1");
    m_Width = std::max(1, a_Width);
    m_Height = std::max(1, a_Height);
    // Widening before multiplying keeps the byte count of a large image from overflowing int.
    m_Rgba.resize(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height) * 4);
    Fill(a_Fill);
}

uint64_t Texture::NextId()
{
    static uint64_t next = 0;
    return ++next;
}

// m_Id and m_Revision are left out of the list on purpose of identity: their default initialisers
// run, giving a fresh id and revision 1.
Texture::Texture(const Texture& a_Other)
    : m_Name(a_Other.m_Name), m_Width(a_Other.m_Width), m_Height(a_Other.m_Height), m_Rgba(a_Other.m_Rgba),
      m_Filter(a_Other.m_Filter), m_Wrap(a_Other.m_Wrap)
{
}

Texture& Texture::operator=(const Texture& a_Other)
{
    // Self-assignment changes nothing, so it must not raise the revision either.
    if (this == &a_Other) return *this;
    m_Name = a_Other.m_Name;
    m_Width = a_Other.m_Width;
    m_Height = a_Other.m_Height;
    m_Rgba = a_Other.m_Rgba;
    m_Filter = a_Other.m_Filter;
    m_Wrap = a_Other.m_Wrap;
    // The target keeps its own id, so only the higher revision shows that its content was
    // replaced.
    Touch();
    return *this;
}

std::shared_ptr<Texture> Texture::Create(int a_Width, int a_Height, Color a_Fill)
{
    return std::make_shared<Texture>(a_Width, a_Height, a_Fill);
}

std::shared_ptr<Texture> Texture::FromRgba(int a_Width, int a_Height, std::vector<uint8_t> a_Rgba)
{
    // The sign checks come first because a negative size cast to size_t would turn into a huge
    // number.
    if (a_Width < 1 || a_Height < 1 ||
        a_Rgba.size() != static_cast<size_t>(a_Width) * static_cast<size_t>(a_Height) * 4)
    {
        EngineLog("Texture: " + std::to_string(a_Rgba.size()) + " bytes are not an RGBA image of " +
                  std::to_string(a_Width) + " x " + std::to_string(a_Height));
        return nullptr;
    }
    auto t = std::make_shared<Texture>(a_Width, a_Height);
    t->m_Rgba = std::move(a_Rgba);
    return t;
}

const std::shared_ptr<Texture>& Texture::White()
{
    static const std::shared_ptr<Texture> white = []
    {
        auto t = Create(1, 1, Color{1, 1, 1, 1});
        t->SetName("White");
        return t;
    }();
    return white;
}

const std::shared_ptr<Texture>& Texture::SoftDot()
{
    static const std::shared_ptr<Texture> dot = []
    {
        constexpr int kSize = 32;
        // Colour stays white everywhere and only alpha varies, so filtering between pixels does
        // not darken the edge.
        auto t = Create(kSize, kSize, Color{1, 1, 1, 0});
        t->SetName("SoftDot");
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
            {
                // Maps pixel centres to -1 ... 1: x = 0 gives -0.96875 and x = 31 gives 0.96875,
                // so the dot is symmetric.
                float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                float d = std::sqrt(dx * dx + dy * dy);
                // Solid to 60% of the radius, then a smooth fall to nothing at the rim.
                float a = std::clamp((1.0f - d) / 0.4f, 0.0f, 1.0f);
                // Smoothstep on a: at d = 0.9, a is 0.25 and the alpha about 0.16. Corners lie
                // beyond d = 1 and stay clear.
                t->SetPixel(x, y, Color{1, 1, 1, a * a * (3.0f - 2.0f * a)});
            }
        return t;
    }();
    return dot;
}

void Texture::SetPixel(int a_X, int a_Y, Color a_Color)
{
    if (a_X < 0 || a_Y < 0 || a_X >= m_Width || a_Y >= m_Height) return;
    // Rows follow each other without padding: in a texture 4 wide, pixel (2, 1) starts at byte (1
    // * 4 + 2) * 4 = 24.
    uint8_t* p =
        &m_Rgba[(static_cast<size_t>(a_Y) * static_cast<size_t>(m_Width) + static_cast<size_t>(a_X)) * 4];
    p[0] = ColorChannelToByte(a_Color.r);
    p[1] = ColorChannelToByte(a_Color.g);
    p[2] = ColorChannelToByte(a_Color.b);
    p[3] = ColorChannelToByte(a_Color.a);
    Touch();
}

Color Texture::GetPixel(int a_X, int a_Y) const
{
    if (a_X < 0 || a_Y < 0 || a_X >= m_Width || a_Y >= m_Height) return {};
    const uint8_t* p =
        &m_Rgba[(static_cast<size_t>(a_Y) * static_cast<size_t>(m_Width) + static_cast<size_t>(a_X)) * 4];
    return {ByteToColorChannel(p[0]), ByteToColorChannel(p[1]), ByteToColorChannel(p[2]),
            ByteToColorChannel(p[3])};
}

void Texture::Fill(Color a_Color)
{
    FillRect(0, 0, m_Width, m_Height, a_Color);
}

void Texture::FillRect(int a_X0, int a_Y0, int a_X1, int a_Y1, Color a_Color)
{
    const uint8_t px[4] = {ColorChannelToByte(a_Color.r), ColorChannelToByte(a_Color.g),
                           ColorChannelToByte(a_Color.b), ColorChannelToByte(a_Color.a)};
    // A rectangle that is reversed or wholly outside leaves the loops empty, though the revision
    // still rises.
    const int x0 = std::max(0, a_X0), y0 = std::max(0, a_Y0);
    const int x1 = std::min(m_Width, a_X1), y1 = std::min(m_Height, a_Y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            std::copy(
                px, px + 4,
                &m_Rgba[(static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)) *
                        4]);
    Touch();
}

std::vector<uint8_t>& Texture::EditRgba()
{
    // The revision rises before the caller writes, so call this again for each later batch of
    // edits instead of keeping the reference. Do not resize the vector.
    Touch();
    return m_Rgba;
}

void Texture::SetFilter(TextureFilter a_Filter)
{
    m_Filter = a_Filter;
    Touch();
}

void Texture::SetWrap(TextureWrap a_Wrap)
{
    m_Wrap = a_Wrap;
    Touch();
}
} // namespace ff
