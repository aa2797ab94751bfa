/*
 * Paints small textures pixel by pixel from distances to a shape, then draws them tinted. Box,
 * Ring, Disc and Check each pass a shading function to Make, which runs it only when the cache has
 * no texture for that shape and size. DrawBox and DrawRing round the rectangle to whole pixels,
 * fetch the texture and draw it under a temporary Gui colour. The shapes are white or grey, so one
 * texture serves every tint.
 */
#include "platform/ui/UISkin.h"

#include "platform/ui/Gui.h"
#include "platform/ui/UIKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace ff::UISkin
{
namespace
{
// Signed distance to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(float a_X, float a_Y, float a_HalfW, float a_HalfH, float a_Radius)
{
    const float qx = std::abs(a_X) - (a_HalfW - a_Radius);
    const float qy = std::abs(a_Y) - (a_HalfH - a_Radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The first term measures outside the inner box, the second inside it. With half sizes 50 x 20
    // and radius 10, the point (50, 0) gives 10 + 0 - 10 = 0, on the edge, while the corner (50,
    // 20) gives 14.1 - 10 = 4.1, outside, which is what rounds it off.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - a_Radius;
}

using Key = std::tuple<int, int, int, int>; // kind, width, height, extra
std::map<Key, std::shared_ptr<Texture>>& Cache()
{
    static std::map<Key, std::shared_ptr<Texture>> cache;
    return cache;
}

template <class Shade> std::shared_ptr<Texture> Make(Key a_Key, int a_W, int a_H, Shade a_Shade)
{
    auto& cache = Cache();
    // A hit returns without calling a_Shade, so whatever changes the picture must be in the key.
    // Radius and rim follow from the size and need no place of their own.
    if (auto it = cache.find(a_Key); it != cache.end()) return it->second;
    // Clearing drops only the cache's own references; a texture still held through another
    // shared_ptr lives on.
    if (cache.size() > 256) cache.clear(); // sizes come from window sizes: keep the cache small
    auto tex = Texture::Create(std::max(1, a_W), std::max(1, a_H));
    // Adding 0.5 samples each pixel at its centre, which keeps the shapes symmetric about half the
    // size.
    for (int y = 0; y < tex->Height(); ++y)
        for (int x = 0; x < tex->Width(); ++x)
            tex->SetPixel(x, y, a_Shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    cache[a_Key] = tex;
    return tex;
}

float Radius(int a_W, int a_H)
{
    // Follows the shorter side up to a cap: 200 x 40 gives 12.8, 100 x 100 gives 14 instead of 32.
    return std::min(14.0f, 0.32f * static_cast<float>(std::min(a_W, a_H)));
}
} // namespace

std::shared_ptr<Texture> Box(int a_W, int a_H)
{
    const float r = Radius(a_W, a_H), hw = a_W * 0.5f, hh = a_H * 0.5f;
    const float rim = std::max(1.5f, std::min(a_W, a_H) * 0.06f);
    return Make({0, a_W, a_H, 0}, a_W, a_H,
                [=](float x, float y)
                {
                    const float d = RoundedBoxDistance(x - hw, y - hh, hw, hh, r);
                    // The edge fades over one pixel: opaque from half a pixel inside, 0.5 on the
                    // edge itself, clear from half a pixel outside.
                    const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
                    // Rim darker, and a soft light towards the top (row 0 is the bottom).
                    const float rimMix = std::clamp(d + rim + 0.5f, 0.0f, 1.0f);
                    const float light = 0.9f + 0.1f * (y / static_cast<float>(a_H));
                    const float v = light * (1.0f - rimMix) + 0.55f * rimMix;
                    return Color{v, v, v, alpha};
                });
}

std::shared_ptr<Texture> Ring(int a_W, int a_H, int a_Thickness)
{
    // Rounder than Box by half the thickness, as the selection ring is drawn around a widget's box
    // rather than on it.
    const float r = Radius(a_W, a_H) + a_Thickness * 0.5f, hw = a_W * 0.5f, hh = a_H * 0.5f;
    const float t = static_cast<float>(a_Thickness);
    return Make({1, a_W, a_H, a_Thickness}, a_W, a_H,
                [=](float x, float y)
                {
                    const float d = RoundedBoxDistance(x - hw, y - hh, hw, hh, r);
                    // The first factor cuts off what lies outside the shape, the second what lies
                    // deeper than the thickness; only the band between them stays.
                    const float alpha =
                        std::clamp(0.5f - d, 0.0f, 1.0f) * std::clamp(d + t + 0.5f, 0.0f, 1.0f);
                    return Color{1, 1, 1, alpha};
                });
}

std::shared_ptr<Texture> Disc(int a_Size)
{
    const float c = a_Size * 0.5f;
    return Make({2, a_Size, a_Size, 0}, a_Size, a_Size,
                [=](float x, float y)
                {
                    // The radius is one pixel short of half the size so the soft edge fits in the
                    // texture: at size 20 it is 9, and alpha reaches 0 at 9.5.
                    const float d = std::hypot(x - c, y - c) - (c - 1.0f);
                    return Color{1, 1, 1, std::clamp(0.5f - d, 0.0f, 1.0f)};
                });
}

std::shared_ptr<Texture> Check(int a_Size)
{
    const float s = static_cast<float>(a_Size);
    // Two strokes: (0.2, 0.5) -> (0.42, 0.25) -> (0.8, 0.78), in texture space (y up).
    auto segment = [](float px, float py, float ax, float ay, float bx, float by)
    {
        const float vx = bx - ax, vy = by - ay;
        // The nearest point's position along the stroke, 0 at its start and 1 at its end; the
        // clamp gives the stroke round ends.
        const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
        return std::hypot(px - ax - vx * t, py - ay - vy * t);
    };
    return Make({3, a_Size, a_Size, 0}, a_Size, a_Size,
                [=](float x, float y)
                {
                    const float u = x / s, v = y / s;
                    const float d = std::min(segment(u, v, 0.2f, 0.5f, 0.42f, 0.25f),
                                             segment(u, v, 0.42f, 0.25f, 0.8f, 0.78f));
                    // Strokes reach 0.09 of the size to either side. Multiplying by s turns the
                    // distance into pixels, so the edge fades over one pixel at any size.
                    return Color{1, 1, 1, std::clamp((0.09f - d) * s, 0.0f, 1.0f)};
                });
}

void DrawBox(const Rect& a_Rect, Color a_Color)
{
    const int w = static_cast<int>(std::lround(a_Rect.width)),
              h = static_cast<int>(std::lround(a_Rect.height));
    // A side under half a pixel rounds to 0 and draws nothing, as does a slider's fill at value 0.
    if (w <= 0 || h <= 0) return;
    // The Gui colour is shared by whatever is drawn next, so it is put back afterwards.
    const Color before = Gui::GetColor();
    Gui::SetColor(a_Color);
    Gui::DrawTexture(a_Rect, Box(w, h));
    Gui::SetColor(before);
}

void DrawRing(const Rect& a_Rect, Color a_Color, int a_Thickness)
{
    const int w = static_cast<int>(std::lround(a_Rect.width)),
              h = static_cast<int>(std::lround(a_Rect.height));
    if (w <= 0 || h <= 0) return;
    const Color before = Gui::GetColor();
    Gui::SetColor(a_Color);
    Gui::DrawTexture(a_Rect, Ring(w, h, a_Thickness));
    Gui::SetColor(before);
}

void DrawText(const Rect& a_Rect, std::string_view a_Text, float a_FontSize, Color a_Color, int a_Anchor,
              bool a_Wrap)
{
    GuiStyle style;
    // Small scales stop at 6 pixels, so text shrinks no further than that.
    style.m_FontSize = std::max(6, static_cast<int>(std::lround(a_FontSize * UIKit::Scale())));
    style.m_TextColor = a_Color;
    style.m_Alignment = static_cast<TextAnchor>(std::clamp(a_Anchor, 0, 8));
    style.m_WordWrap = a_Wrap;
    Gui::Label(a_Rect, a_Text, style);
}
} // namespace ff::UISkin
