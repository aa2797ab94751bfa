// Texture: an image made by code, kept as CPU pixels; the render backend uploads it when it changes.
//
// Pixels are 8-bit RGBA, row 0 is the BOTTOM row (texture coordinate v = 0), so that images read the
// same way as the y-up world. Every change bumps `Revision()`; a backend re-uploads a texture whose
// revision differs from the one it uploaded.
#pragma once

#include "platform/render/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ff
{
enum class TextureFilter : uint8_t
{
    Point,
    Bilinear
};

enum class TextureWrap : uint8_t
{
    Clamp,
    Repeat
};

class Texture
{
  public:
    // A texture of that size filled with one colour; sizes below 1 become 1 (with a log line).
    Texture(int a_Width, int a_Height, Color a_Fill = {0, 0, 0, 0});
    Texture(const Texture& a_Other); // a copy is a new texture (its own id)
    Texture& operator=(const Texture& a_Other);
    static std::shared_ptr<Texture> Create(int a_Width, int a_Height, Color a_Fill = {0, 0, 0, 0});
    // From RGBA bytes, bottom row first; nullptr (and a log line) when the byte count does not match.
    static std::shared_ptr<Texture> FromRgba(int a_Width, int a_Height, std::vector<uint8_t> a_Rgba);

    // ---- shared textures the engine makes itself
    static const std::shared_ptr<Texture>& White();   // 1 x 1 opaque white
    static const std::shared_ptr<Texture>& SoftDot(); // 32 x 32 white disc with a soft edge, for particles

    // ---- identity and size
    const std::string& Name() const { return m_Name; }
    void SetName(std::string a_Name) { m_Name = std::move(a_Name); }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // ---- pixels (out-of-range coordinates are ignored on write and read as transparent black)
    void SetPixel(int a_X, int a_Y, Color a_Color);
    Color GetPixel(int a_X, int a_Y) const;
    void Fill(Color a_Color);
    // Fills the rectangle [x0, x1) x [y0, y1), clipped to the texture.
    void FillRect(int a_X0, int a_Y0, int a_X1, int a_Y1, Color a_Color);
    const std::vector<uint8_t>& Rgba() const { return m_Rgba; }
    std::vector<uint8_t>& EditRgba(); // bumps the revision

    // ---- sampling state
    TextureFilter Filter() const { return m_Filter; }
    void SetFilter(TextureFilter a_Filter);
    TextureWrap Wrap() const { return m_Wrap; }
    void SetWrap(TextureWrap a_Wrap);

    uint64_t Revision() const { return m_Revision; }
    // Unique over the run: a backend keys its uploads by it.
    uint64_t Id() const { return m_Id; }

  private:
    void Touch() { ++m_Revision; }
    static uint64_t NextId();

    uint64_t m_Id = NextId();

    std::string m_Name;
    int m_Width = 1;
    int m_Height = 1;
    std::vector<uint8_t> m_Rgba;
    TextureFilter m_Filter = TextureFilter::Bilinear;
    TextureWrap m_Wrap = TextureWrap::Clamp;
    uint64_t m_Revision = 1;
};

// Colour channels 0 ... 1 to a byte and back (rounded, clamped).
uint8_t ColorChannelToByte(float a_Channel);
inline float ByteToColorChannel(uint8_t a_Byte)
{
    return static_cast<float>(a_Byte) / 255.0f;
}
} // namespace ff
