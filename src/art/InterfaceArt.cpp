#include "art/InterfaceArt.h"

#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ff
{
namespace
{
float Clamp01(float a_V)
{
    return std::clamp(a_V, 0.0f, 1.0f);
}

// A small fixed generator, so the clouds look the same on every run.
struct Lcg
{
    uint32_t m_State;
    float Next()
    {
        m_State = m_State * 1664525u + 1013904223u;
        return static_cast<float>(m_State >> 8) / 16777216.0f;
    }
};

struct Circle
{
    float x, y, r;
};

// A cloud drawn from its lower-left corner; the caller mirrors it into its own corner.
std::shared_ptr<Texture> MakeCloud(uint32_t a_Seed, bool a_FlipX, bool a_FlipY)
{
    // 2.5 x 1.4 interface units (the transition's camera is 2 units tall) at 128 pixels a unit. The
    // mass fills the picture up to its hot line (88 % across, 79 % up: the sprite's pivot), and puffs
    // of at most 0.3 units bulge past it, so that stacked in the middle four clouds cover the screen
    // and at the corners of the view only their puffs still show.
    constexpr int kW = 320, kH = 180;
    Lcg rng{a_Seed};
    const float edgeX = 0.88f * kW, edgeY = 0.79f * kH;
    std::vector<Circle> puffs;
    for (float x = 12.0f; x < edgeX - 10.0f; x += 30.0f + 16.0f * rng.Next())
        puffs.push_back({x, edgeY - 4.0f + 8.0f * rng.Next(), 16.0f + 18.0f * rng.Next()});
    for (float y = 12.0f; y < edgeY - 10.0f; y += 28.0f + 14.0f * rng.Next())
        puffs.push_back({edgeX - 4.0f + 8.0f * rng.Next(), y, 15.0f + 17.0f * rng.Next()});
    puffs.push_back({edgeX, edgeY, 26.0f + 6.0f * rng.Next()});

    auto tex = Texture::Create(kW, kH);
    for (int py = 0; py < kH; ++py)
        for (int px = 0; px < kW; ++px)
        {
            const float x = static_cast<float>(a_FlipX ? kW - 1 - px : px) + 0.5f;
            const float y = static_cast<float>(a_FlipY ? kH - 1 - py : py) + 0.5f;
            // Signed distance to the mass (negative inside): the box, or the nearest puff.
            float d = std::max(x - edgeX, y - edgeY);
            float top = 0.0f; // how high up in its puff the point is, for the shading
            for (const Circle& c : puffs)
            {
                const float dc = std::hypot(x - c.x, y - c.y) - c.r;
                if (dc < d)
                {
                    d = dc;
                    top = Clamp01((y - c.y) / c.r * 0.5f + 0.5f);
                }
            }
            const float alpha = Clamp01(0.5f - d / 1.5f);
            if (alpha <= 0.0f) continue;
            // Bright tops, a faint blue-grey underside and rim.
            const float rim = Clamp01((d + 6.0f) / 6.0f);
            const float shade = 0.94f + 0.06f * top;
            const Color body{shade, shade, std::min(1.0f, shade + 0.03f), 1.0f};
            const Color edge{0.78f, 0.84f, 0.95f, 1.0f};
            const float k = rim * 0.6f;
            tex->SetPixel(px, py,
                          Color{body.r + (edge.r - body.r) * k, body.g + (edge.g - body.g) * k,
                                body.b + (edge.b - body.b) * k, alpha});
        }
    return tex;
}

// Cursor pictures: 32 x 32, drawn from signed distances in picture pixels with y DOWN from the top
// (as a cursor's hot spot is given), then stored bottom row first.
using Shape = std::function<float(float, float)>; // distance, negative inside

float Segment(float a_X, float a_Y, float a_Ax, float a_Ay, float a_Bx, float a_By)
{
    const float vx = a_Bx - a_Ax, vy = a_By - a_Ay;
    const float t = Clamp01(((a_X - a_Ax) * vx + (a_Y - a_Ay) * vy) / (vx * vx + vy * vy));
    return std::hypot(a_X - a_Ax - vx * t, a_Y - a_Ay - vy * t);
}

// Distance to a triangle-ish arrow: the classic pointer with its tip at (1, 1).
float Arrow(float a_X, float a_Y)
{
    // Inside test of the polygon, then the distance to its edges.
    const float pts[][2] = {{1, 1}, {1, 23}, {7, 18}, {11, 27}, {15, 25}, {11, 17}, {19, 17}};
    const int n = 7;
    bool inside = false;
    float best = 1e9f;
    for (int i = 0, j = n - 1; i < n; j = i++)
    {
        const float xi = pts[i][0], yi = pts[i][1], xj = pts[j][0], yj = pts[j][1];
        if (((yi > a_Y) != (yj > a_Y)) && (a_X < (xj - xi) * (a_Y - yi) / (yj - yi) + xi)) inside = !inside;
        best = std::min(best, Segment(a_X, a_Y, xi, yi, xj, yj));
    }
    return inside ? -best : best;
}

float RoundBox(float a_X, float a_Y, float a_X0, float a_Y0, float a_X1, float a_Y1, float a_R)
{
    const float cx = (a_X0 + a_X1) * 0.5f, cy = (a_Y0 + a_Y1) * 0.5f;
    const float hx = (a_X1 - a_X0) * 0.5f - a_R, hy = (a_Y1 - a_Y0) * 0.5f - a_R;
    const float qx = std::abs(a_X - cx) - hx, qy = std::abs(a_Y - cy) - hy;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - a_R;
}

// A hand: palm and, for the pointing hand, the raised index finger; the fist has all fingers curled.
float Hand(float a_X, float a_Y, bool a_Pointing)
{
    float d = RoundBox(a_X, a_Y, 8, 14, 24, 29, 4); // palm
    if (a_Pointing)
        d = std::min(d, RoundBox(a_X, a_Y, 10, 1, 15, 18, 2.5f)); // index finger, its tip the hot spot
    else
        d = std::min(d, RoundBox(a_X, a_Y, 9, 9, 24, 17, 3));                // curled fingers
    d = std::min(d, RoundBox(a_X, a_Y, 15, a_Pointing ? 10 : 9, 19, 17, 2)); // middle knuckle
    d = std::min(d, RoundBox(a_X, a_Y, 19, a_Pointing ? 11 : 9, 23, 17, 2));
    d = std::min(d, RoundBox(a_X, a_Y, 3, 16, 10, 22, 2.5f)); // thumb
    return d;
}

std::shared_ptr<Texture> MakeCursor(const Shape& a_Shape, Color a_Fill, const Shape& a_Extra = {})
{
    constexpr int kSize = 32;
    auto tex = Texture::Create(kSize, kSize);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px)
        {
            const float x = px + 0.5f, y = py + 0.5f;
            float d = a_Shape(x, y);
            const float outline = 1.6f;
            Color c{0, 0, 0, 0};
            if (d < outline)
            {
                const float inner = Clamp01(0.5f - d);           // fill
                const float outer = Clamp01(outline + 0.5f - d); // fill + outline
                const Color ink{0.13f, 0.10f, 0.09f, 1.0f};
                c = Color{ink.r + (a_Fill.r - ink.r) * inner, ink.g + (a_Fill.g - ink.g) * inner,
                          ink.b + (a_Fill.b - ink.b) * inner, outer};
            }
            if (a_Extra)
            {
                const float e = a_Extra(x, y);
                const float a = Clamp01(0.5f - std::abs(e) + 1.2f);
                if (a > 0.0f)
                    c = Color{1.0f * a + c.r * (1 - a), 0.8f * a + c.g * (1 - a), 0.2f * a + c.b * (1 - a),
                              std::max(c.a, a)};
            }
            tex->SetPixel(px, kSize - 1 - py, c);
        }
    tex->SetFilter(TextureFilter::Point);
    return tex;
}
} // namespace

void RegisterInterfaceArt()
{
    RenderAssets::RegisterTexture("Art/Cloud/LL", MakeCloud(11u, false, false));
    RenderAssets::RegisterTexture("Art/Cloud/UL", MakeCloud(23u, false, true));
    RenderAssets::RegisterTexture("Art/Cloud/UR", MakeCloud(37u, true, true));
    RenderAssets::RegisterTexture("Art/Cloud/LR", MakeCloud(51u, true, false));

    const Color white{1, 1, 1, 1};
    RenderAssets::RegisterTexture("Art/Cursor/Normal", MakeCursor(Arrow, white));
    RenderAssets::RegisterTexture(
        "Art/Cursor/Hover",
        MakeCursor([](float x, float y) { return Hand(x, y, true); }, Color{1.0f, 0.93f, 0.80f, 1}));
    RenderAssets::RegisterTexture(
        "Art/Cursor/Drag",
        MakeCursor([](float x, float y) { return Hand(x, y, false); }, Color{1.0f, 0.86f, 0.66f, 1}));
    // Clicking: the arrow with a small ring round its tip.
    RenderAssets::RegisterTexture("Art/Cursor/Click",
                                  MakeCursor(Arrow, Color{0.85f, 0.85f, 0.85f, 1},
                                             [](float x, float y)
                                             { return std::hypot(x - 1.0f, y - 1.0f) - 6.0f; }));
}
} // namespace ff
