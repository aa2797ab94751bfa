/*
 * Paints textures and builds meshes from arithmetic, then stores them with their materials in
 * RenderAssets under fixed names. A snake's colour is turned into a palette letter, the letter
 * into a gradient name, and that name into a registered texture, so registering and looking up
 * must build names the same way. RegisterSnakeArt has to run before gradients are looked up, and
 * within it the gradients come before the materials that start out with one. Lid meshes are not
 * registered: MakeEyeLidMesh builds a new one for each degree of closing it is asked for.
 */
#include "art/SnakeArt.h"

#include "art/AnimatedMeshBridge.h"
#include "art/ArtMath.h"
#include "art/ColorBlindLooks.h"
#include "art/MaterialBlock.h"
#include "art/SnakeArtComponents.h"
#include "pieces/SnakeColors.h"
#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace ff
{
namespace
{
using art::kPi;

// Lightness runs from the blue (darkest) to the yellow (lightest), about ten steps of perceived
// lightness apart, so that no two snakes rely on hue alone.
const std::array<SnakePalette, 6> kPalettes = {{
    {'R', {0.84f, 0.17f, 0.15f, 1}, {0.70f, 0.11f, 0.10f, 1}, {1.00f, 0.78f, 0.25f, 1}},
    {'G', {0.34f, 0.76f, 0.25f, 1}, {0.24f, 0.64f, 0.18f, 1}, {1.00f, 0.62f, 0.16f, 1}},
    {'B', {0.15f, 0.30f, 0.80f, 1}, {0.10f, 0.22f, 0.64f, 1}, {1.00f, 0.70f, 0.20f, 1}},
    {'Y', {1.00f, 0.92f, 0.30f, 1}, {0.97f, 0.80f, 0.12f, 1}, {0.95f, 0.45f, 0.12f, 1}},
    {'M', {0.84f, 0.30f, 0.84f, 1}, {0.70f, 0.20f, 0.72f, 1}, {1.00f, 0.72f, 0.22f, 1}},
    {'C', {0.34f, 0.88f, 0.92f, 1}, {0.20f, 0.77f, 0.83f, 1}, {1.00f, 0.60f, 0.18f, 1}},
}};

// The colour-blind set: hues that stay apart when red and green (or blue and yellow) run together, and
// lightness about ten to fifteen steps apart from the blue (darkest) to the yellow (lightest), so that
// even a grey picture keeps every snake apart; the patterns do the rest.
const std::array<SnakePalette, 6> kColorBlindPalettes = {{
    {'R', {0.74f, 0.12f, 0.04f, 1}, {0.62f, 0.08f, 0.02f, 1}, {1.00f, 0.78f, 0.25f, 1}},
    {'G', {0.05f, 0.60f, 0.42f, 1}, {0.03f, 0.51f, 0.35f, 1}, {1.00f, 0.62f, 0.16f, 1}},
    {'B', {0.08f, 0.18f, 0.62f, 1}, {0.05f, 0.12f, 0.50f, 1}, {1.00f, 0.70f, 0.20f, 1}},
    {'Y', {1.00f, 0.93f, 0.35f, 1}, {0.93f, 0.82f, 0.20f, 1}, {0.95f, 0.45f, 0.12f, 1}},
    {'M', {0.93f, 0.45f, 0.86f, 1}, {0.82f, 0.35f, 0.76f, 1}, {1.00f, 0.72f, 0.22f, 1}},
    {'C', {0.45f, 0.82f, 0.98f, 1}, {0.33f, 0.72f, 0.90f, 1}, {1.00f, 0.60f, 0.18f, 1}},
}};

// Shared by the pupil in the eye texture and the SnakeEyeLine material, so the eye's rim and the
// lid's edge match the pupil.
const Color kInk{0.10f, 0.08f, 0.13f, 1.0f}; // outlines, pupils, lashes

// The one place where gradient names are put together, for registering as well as for finding; 'R'
// gives "SnakeGradient/R", or "SnakeGradientCB/R" for the colour-blind set.
std::string GradientName(const SnakePalette& a_Palette, bool a_ColorBlind)
{
    return std::string(a_ColorBlind ? "SnakeGradientCB/" : "SnakeGradient/") + a_Palette.m_Letter;
}

// An S-shaped step: 0 up to a_Lo, 1 from a_Hi on, flat at both ends. A quarter of the way gives
// 0.0625 * 2.5 = 0.156. a_Lo must be below a_Hi, as equal bounds would divide by zero.
float Smooth(float a_Lo, float a_Hi, float a_X)
{
    const float t = std::clamp((a_X - a_Lo) / (a_Hi - a_Lo), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Blends alpha along with the colour and does not clamp a_T, so callers must keep it within 0..1.
Color Mix(Color a_A, Color a_B, float a_T)
{
    return {a_A.r + (a_B.r - a_A.r) * a_T, a_A.g + (a_B.g - a_A.g) * a_T, a_A.b + (a_B.b - a_A.b) * a_T,
            a_A.a + (a_B.a - a_A.a) * a_T};
}

// Paints a texture pixel by pixel from a function of the pixel centre's uv (0..1 across).
std::shared_ptr<Texture> PaintTexture(int a_Size, const std::function<Color(glm::vec2)>& a_Paint)
{
    auto tex = Texture::Create(a_Size, a_Size);
    // Row 0 has v near 0. The half-pixel shift samples at centres: with 64 pixels the first u is
    // 0.5 / 64 = 0.0078 and the last 0.9922, so a symmetric picture stays symmetric.
    for (int y = 0; y < a_Size; ++y)
        for (int x = 0; x < a_Size; ++x)
            tex->SetPixel(x, y, a_Paint(glm::vec2((x + 0.5f) / a_Size, (y + 0.5f) / a_Size)));
    return tex;
}

// Coverage of a disc, anti-aliased over about a pixel (a_Soft in uv units).
float Disc(glm::vec2 a_P, glm::vec2 a_Centre, float a_Radius, float a_Soft)
{
    // Exactly 0.5 on the radius itself; the fade reaches a_Soft to either side, so the whole soft
    // band is twice a_Soft wide.
    return 1.0f - Smooth(a_Radius - a_Soft, a_Radius + a_Soft, glm::length(a_P - a_Centre));
}

// Distance from a point to a segment.
using art::SegmentDistance;
std::shared_ptr<Texture> MakeEyeTexture()
{
    // Sclera to the very edge (the texture clamps, so a shifted look keeps the eye white), a big
    // pupil set a little forward, and two glints.
    const Color sclera{0.98f, 0.98f, 0.96f, 1.0f};
    auto tex = PaintTexture(64,
                            [&](glm::vec2 p)
                            {
                                const float soft = 1.0f / 64.0f;
                                // Painting order matters: the pupil goes on first and the glints
                                // over it. Both glints lie wholly inside the pupil; the larger
                                // one's centre is 0.136 from the pupil's, and 0.136 + 0.085 =
                                // 0.221 is less than 0.27.
                                Color c = Mix(sclera, kInk, Disc(p, {0.57f, 0.5f}, 0.27f, soft));
                                c = Mix(c, sclera, Disc(p, {0.65f, 0.61f}, 0.085f, soft));
                                c = Mix(c, sclera, Disc(p, {0.50f, 0.40f}, 0.04f, soft));
                                return c;
                            });
    tex->SetWrap(TextureWrap::Clamp);
    tex->SetName("SnakeEyeTex");
    return tex;
}

std::shared_ptr<Texture> MakeSleepTexture()
{
    // A thick "z" in white with a dark edge, on nothing.
    const glm::vec2 a{0.26f, 0.76f}, b{0.74f, 0.76f}, c{0.26f, 0.24f}, d{0.74f, 0.24f};
    auto tex =
        PaintTexture(32,
                     [&](glm::vec2 p)
                     {
                         // The nearest of the three strokes (top bar, diagonal, bottom bar)
                         // decides, so they join with round corners and no seams.
                         const float dist = std::min(
                             {SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, d)});
                         const float soft = 1.5f / 32.0f;
                         // The white reaches 0.07 from the stroke's middle and the dark edge 0.13,
                         // which leaves a dark border about 0.06 wide around the letter.
                         const float fill = 1.0f - Smooth(0.07f - soft * 0.5f, 0.07f + soft * 0.5f, dist);
                         const float edge = 1.0f - Smooth(0.13f - soft * 0.5f, 0.13f + soft * 0.5f, dist);
                         // Both ends of this blend have the same dark blue and differ in alpha
                         // alone, so the outline fades out without a fringe of another colour.
                         Color out = Mix({0.16f, 0.18f, 0.36f, 0.0f}, {0.16f, 0.18f, 0.36f, 0.9f}, edge);
                         return Mix(out, {1, 1, 1, 1}, fill);
                     });
    tex->SetName("SnakeSleepZ");
    return tex;
}

std::shared_ptr<Texture> MakeSparkTexture()
{
    // A soft four-pointed star.
    auto tex = PaintTexture(32,
                            [](glm::vec2 p)
                            {
                                const glm::vec2 q = glm::abs(p - glm::vec2(0.5f));
                                // The product q.x * q.y is zero on the axes and grows quickly off
                                // them, which makes the four points. At the middle of a side, q =
                                // (0.5, 0), 1 - 0.8 = 0.2 is left; at q = (0.1, 0.1), much nearer
                                // the centre, it is already down to about 0.17.
                                const float star =
                                    std::max(0.0f, 1.0f - (q.x * q.y * 60.0f + glm::length(q) * 1.6f));
                                const float core = Disc(p, {0.5f, 0.5f}, 0.12f, 0.05f);
                                // The colour stays white throughout and only alpha carries the
                                // shape.
                                return Color{1, 1, 1, std::clamp(std::max(star, core), 0.0f, 1.0f)};
                            });
    tex->SetName("SnakeSpark");
    return tex;
}

// A tube along +x from a_X0 to a_X1, its half heights (y) and depths (z) given per place t (0..1).
Mesh MakeTaper(float a_X0, float a_X1, float a_HalfY, float a_HalfZ, float a_Power, float a_Rim)
{
    Mesh m;
    m.m_Name = "SnakeBeak";
    constexpr int kRings = 10, kAround = 14;
    for (int i = 0; i <= kRings; ++i)
    {
        const float t = static_cast<float>(i) / kRings;
        // Falls from 1 at the root to 0 at t = 1 for a positive a_Power, so the last ring shrinks
        // to a point and closes the tip, while the root stays open. With power 0.9 the middle ring
        // keeps 0.536 of the full size.
        const float shrink = std::pow(1.0f - t, a_Power);
        // One vertex more than there are sides: the last lies on the first but has v = 1 instead
        // of 0, so the texture does not run backwards across the seam. That is why stride is
        // kAround + 1.
        for (int j = 0; j <= kAround; ++j)
        {
            const float phi = 2.0f * kPi * static_cast<float>(j) / kAround;
            m.m_Positions.emplace_back(a_X0 + t * (a_X1 - a_X0), a_HalfY * shrink * std::cos(phi),
                                       a_HalfZ * shrink * std::sin(phi));
            m.m_Uvs.emplace_back(t, static_cast<float>(j) / kAround);
        }
    }
    SubMesh sub{"SnakeBeak", {}};
    const std::uint32_t stride = kAround + 1;
    for (std::uint32_t i = 0; i < kRings; ++i)
        for (std::uint32_t j = 0; j < kAround; ++j)
        {
            const std::uint32_t a = i * stride + j, b = a + stride;
            sub.m_Indices.insert(sub.m_Indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    m.m_SubMeshes.push_back(std::move(sub));
    // Has to wait until positions and indices are complete; the rim shading below in turn reads
    // the finished normals and adds one colour per vertex.
    AnimatedMeshBridge::ComputeNormals(m, AnimatedMeshBridge::WeldGroups(m));
    for (const glm::vec3& n : m.m_Normals)
    {
        const float s = AnimatedMeshBridge::RimShade(n, a_Rim);
        m.m_Colors.emplace_back(s, s, s, 1.0f);
    }
    return m;
}

// A flat ring in the xy plane facing -z.
Mesh MakeRing(float a_Inner, float a_Outer, float a_Z)
{
    Mesh m;
    m.m_Name = "SnakeEyeRim";
    constexpr int kSegments = 40;
    // Vertices come in pairs, inner at even and outer at odd indices. The last pair repeats the
    // first, so the index loop can use the next pair without wrapping round.
    for (int i = 0; i <= kSegments; ++i)
    {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        const glm::vec2 d(std::cos(a), std::sin(a));
        m.m_Positions.emplace_back(d.x * a_Inner, d.y * a_Inner, a_Z);
        m.m_Positions.emplace_back(d.x * a_Outer, d.y * a_Outer, a_Z);
    }
    // The remaining attributes are the same for the whole ring, but each still needs one entry per
    // position.
    m.m_Normals.assign(m.m_Positions.size(), glm::vec3(0, 0, -1));
    m.m_Uvs.assign(m.m_Positions.size(), glm::vec2(0.5f));
    m.m_Colors.assign(m.m_Positions.size(), glm::vec4(1.0f));
    SubMesh sub{"SnakeEyeLine", {}};
    for (std::uint32_t i = 0; i < kSegments; ++i)
    {
        const std::uint32_t a = 2 * i;
        sub.m_Indices.insert(sub.m_Indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    m.m_SubMeshes.push_back(std::move(sub));
    return m;
}

// Fills all four attribute arrays together so that they stay equally long; adding to one of them
// alone would shift the attributes of later vertices.
void AddVertex(Mesh& a_Mesh, glm::vec2 a_P)
{
    a_Mesh.m_Positions.emplace_back(a_P.x, a_P.y, 0.0f);
    a_Mesh.m_Normals.emplace_back(0.0f, 0.0f, -1.0f);
    a_Mesh.m_Uvs.emplace_back(0.5f, 0.5f);
    a_Mesh.m_Colors.emplace_back(1.0f);
}

// Sets what the snake materials have in common, whichever shader they use; textures are left to
// the caller.
std::shared_ptr<Material> MakeMaterial(const std::string& a_Shader, const std::string& a_Name, Color a_Color)
{
    auto m = Material::Create(a_Shader, a_Name);
    m->SetColor(a_Color);
    m->SetVector("_UVmatrix", glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    return m;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Palettes and gradients

const std::array<SnakePalette, 6>& SnakePalettes()
{
    return kPalettes;
}

const std::array<SnakePalette, 6>& ColorBlindSnakePalettes()
{
    return kColorBlindPalettes;
}

// The letter is worked out from the snake's own colour, not by comparing palette colours, so one
// snake gets the same letter in both sets. A letter missing from the table falls back to the first
// palette, 'R'. The reference points into a constant table and stays valid.
const SnakePalette& SnakePaletteFor(const Color& a_SnakeColor, bool a_ColorBlind)
{
    const auto& palettes = a_ColorBlind ? kColorBlindPalettes : kPalettes;
    const char letter = SnakeLetterOf(a_SnakeColor.r, a_SnakeColor.g, a_SnakeColor.b);
    for (const SnakePalette& p : palettes)
        if (p.m_Letter == letter) return p;
    return palettes.front();
}

const SnakePalette& SnakePaletteFor(const Color& a_SnakeColor)
{
    // The mode is read at each call, so a palette kept from before a switch of looks still belongs
    // to the old set.
    return SnakePaletteFor(a_SnakeColor, ColorBlindModeOn());
}

float PerceivedLightness(const Color& a_Color)
{
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const float y = 0.2126f * linear(a_Color.r) + 0.7152f * linear(a_Color.g) + 0.0722f * linear(a_Color.b);
    return y > 0.008856f ? 116.0f * std::cbrt(y) - 16.0f : 903.3f * y;
}

// The red stripe (0.84, 0.17, 0.15) becomes (1, 0.296, 0.273), its first channel capped at 1.
// Alpha is passed through unchanged.
Color SelectedShade(const Color& a_Color)
{
    // Brighter and a little lighter, keeping the hue: a lift towards white alone would wash red to pink.
    auto lift = [](float a_C) { return std::min(1.0f, a_C * 1.15f + 0.1f); };
    return {lift(a_Color.r), lift(a_Color.g), lift(a_Color.b), a_Color.a};
}

std::shared_ptr<Texture> MakeSnakeGradient(const SnakePalette& a_Palette, bool a_ColorBlind)
{
    auto tex = Texture::Create(2, 2);
    // Row 1 is the top row (v near 1): even parts; row 0 odd parts.
    tex->SetPixel(0, 1, a_Palette.m_Stripe);
    tex->SetPixel(1, 1, SelectedShade(a_Palette.m_Stripe));
    tex->SetPixel(0, 0, a_Palette.m_OddStripe);
    tex->SetPixel(1, 0, SelectedShade(a_Palette.m_OddStripe));
    // With filtering, moving u from 0.25 to 0.75, the centres of the two columns, fades smoothly
    // from the resting to the selected shade. Clamping keeps the edges pure; with a repeating
    // texture u = 0 would be half selected.
    tex->SetFilter(TextureFilter::Bilinear);
    tex->SetWrap(TextureWrap::Clamp);
    tex->SetName(GradientName(a_Palette, a_ColorBlind));
    return tex;
}

std::shared_ptr<Texture> SnakeGradientFor(const Color& a_SnakeColor, bool a_ColorBlind)
{
    // The flag is needed twice, for the palette and for the name, and must be the same in both.
    // The result is the registered texture itself, shared by all snakes of that colour, so
    // painting on it would change them all.
    return RenderAssets::FindTexture(GradientName(SnakePaletteFor(a_SnakeColor, a_ColorBlind), a_ColorBlind));
}

std::shared_ptr<Texture> SnakeGradientFor(const Color& a_SnakeColor)
{
    return SnakeGradientFor(a_SnakeColor, ColorBlindModeOn());
}

// ---------------------------------------------------------------------------------------------------------
// The eyelid

Mesh MakeEyeLidMesh(float a_Radius, float a_Closed)
{
    // There are three cases: shut from 0.999, part way, and open up to 0.001. The open lid has no
    // vertices but still gets both sub-meshes, so the order of lid and line holds whatever the
    // closing.
    Mesh m;
    m.m_Name = "SnakeEyeLid";
    SubMesh lid{"SnakeLid", {}}, line{"SnakeEyeLine", {}};
    const float r = a_Radius;
    const float closed = std::clamp(a_Closed, 0.0f, 1.0f);
    const float lash = 0.11f * r; // half the thickness of the lid's dark edge
    constexpr int kArc = 28;
    // The index the next vertex will get, so it must be read before the AddVertex calls it refers
    // to.
    auto idx = [&m] { return static_cast<std::uint32_t>(m.m_Positions.size()); };

    if (closed >= 0.999f)
    {
        // Shut: the whole eye covered, and a sleepy curve across it.
        const std::uint32_t centre = idx();
        AddVertex(m, {0.0f, 0.0f});
        for (int i = 0; i <= kArc; ++i)
        {
            const float a = 2.0f * kPi * static_cast<float>(i) / kArc;
            AddVertex(m, {r * std::cos(a), r * std::sin(a)});
        }
        // A fan of 28 triangles. The arc has 29 vertices, the last on top of the first, so centre
        // + 2 + i stays in range and the circle closes.
        for (std::uint32_t i = 0; i < kArc; ++i)
            lid.m_Indices.insert(lid.m_Indices.end(), {centre, centre + 1 + i, centre + 2 + i});
        constexpr int kCurve = 14;
        const std::uint32_t first = idx();
        for (int i = 0; i <= kCurve; ++i)
        {
            const float s = -1.0f + 2.0f * static_cast<float>(i) / kCurve;
            const float x = 0.8f * r * s;
            // A parabola that sags in the middle: y is -0.27 r at s = 0 and -0.05 r at both ends.
            // The pairs below add lash on either side, making a band 0.22 r thick.
            const float y = -0.05f * r - 0.22f * r * (1.0f - s * s);
            AddVertex(m, {x, y - lash});
            AddVertex(m, {x, y + lash});
        }
        for (std::uint32_t i = 0; i < kCurve; ++i)
        {
            const std::uint32_t a = first + 2 * i;
            line.m_Indices.insert(line.m_Indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
    }
    else if (closed > 0.001f)
    {
        // Part way: the cap of the eye above the lid's edge, with the edge drawn dark.
        const float edge = r - closed * 1.15f * r;
        // The angle where the lid's edge meets the eye's circle. Half closed, edge is r - 0.575 r
        // = 0.425 r and start about 25 degrees, so the arc runs over the top from 25 to 155
        // degrees. Nearly shut, edge is about -0.15 r, start turns negative and the arc covers
        // more than half the circle.
        const float start = std::asin(std::clamp(edge / r, -1.0f, 1.0f));
        const std::uint32_t centre = idx();
        // The fan's middle sits on the lid's edge, not at the eye's centre, so its triangles fill
        // just the part above that edge.
        AddVertex(m, {0.0f, edge});
        for (int i = 0; i <= kArc; ++i)
        {
            const float a = start + (kPi - 2.0f * start) * static_cast<float>(i) / kArc;
            AddVertex(m, {r * std::cos(a), r * std::sin(a)});
        }
        for (std::uint32_t i = 0; i < kArc; ++i)
            lid.m_Indices.insert(lid.m_Indices.end(), {centre, centre + 1 + i, centre + 2 + i});
        // Half the chord at that height, by Pythagoras: for edge = 0.425 r it is about 0.905 r.
        // The max keeps rounding from putting a negative number under the root.
        const float halfWidth = std::sqrt(std::max(0.0f, r * r - edge * edge));
        const std::uint32_t a = idx();
        AddVertex(m, {-halfWidth, edge - lash});
        AddVertex(m, {halfWidth, edge - lash});
        AddVertex(m, {halfWidth, edge + lash});
        AddVertex(m, {-halfWidth, edge + lash});
        line.m_Indices.insert(line.m_Indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
    }
    m.m_SubMeshes.push_back(std::move(lid));
    m.m_SubMeshes.push_back(std::move(line));
    return m;
}

// ---------------------------------------------------------------------------------------------------------
// Registration

void RegisterSnakeArt()
{
    InstallMaterialBlockLookup();

    for (const SnakePalette& p : kPalettes)
        RenderAssets::RegisterTexture(GradientName(p, false), MakeSnakeGradient(p, false));
    for (const SnakePalette& p : kColorBlindPalettes)
    {
        // Patterns are made for this set alone, as SnakePaint uses them only in the colour-blind
        // look. By lightness R (about 41), G (about 56) and B fall below 60, while M (about 66), C
        // and Y lie above it.
        RenderAssets::RegisterTexture(GradientName(p, true), MakeSnakeGradient(p, true));
        // Light marks on the darker half of the snakes, dark marks on the lighter half.
        RenderAssets::RegisterTexture(
            "SnakePattern/" + std::string(1, p.m_Letter),
            MakeSnakePatternTexture(p.m_Letter, PerceivedLightness(p.m_Stripe) < 60.0f));
    }
    // Kept in a variable because the eye's material below needs the same texture.
    auto eyeTex = MakeEyeTexture();
    RenderAssets::RegisterTexture("SnakeEye", eyeTex);
    RenderAssets::RegisterTexture("SnakeSleepZ", MakeSleepTexture());
    RenderAssets::RegisterTexture("SnakeSpark", MakeSparkTexture());

    RenderAssets::RegisterMesh("SnakeBeak",
                               std::make_shared<Mesh>(MakeTaper(0.0f, 0.34f, 0.2f, 0.16f, 0.9f, 0.5f)));
    // The small negative z lifts the ring off the plane z = 0, in which the lid's vertices are
    // built, towards the side it faces.
    RenderAssets::RegisterMesh("SnakeEyeRim", std::make_shared<Mesh>(MakeRing(0.152f, 0.19f, -0.004f)));

    // Relies on the gradient loop above having run. Red is only the starting value; SnakePaint
    // puts in each snake's own gradient.
    const auto firstGradient = RenderAssets::FindTexture(GradientName(kPalettes[0], false));
    // SnakePaint picks what to recolour by the shader "Snake" and by names starting with
    // "SnakeBody" and "SnakeBeak", so changing these strings here would stop the recolouring.
    auto body = MakeMaterial("Snake", "SnakeBody", {1, 1, 1, 1});
    body->SetTexture("_GradientTex", firstGradient);
    RenderAssets::RegisterMaterial("SnakeBody", body);
    auto eye = MakeMaterial("Snake", "SnakeEye", {1, 1, 1, 1});
    eye->SetTexture("_GradientTex", firstGradient);
    eye->SetMainTexture(eyeTex);
    RenderAssets::RegisterMaterial("SnakeEye", eye);
    auto lid = MakeMaterial("Snake", "SnakeLid", {1, 1, 1, 1});
    lid->SetTexture("_GradientTex", firstGradient);
    RenderAssets::RegisterMaterial("SnakeLid", lid);
    RenderAssets::RegisterMaterial("SnakeBeak", MakeMaterial("Lit", "SnakeBeak", kPalettes[0].m_Beak));
    // Neither its shader nor its name matches what SnakePaint looks for, so the lines keep the ink
    // colour on every snake.
    RenderAssets::RegisterMaterial("SnakeEyeLine", MakeMaterial("Unlit", "SnakeEyeLine", kInk));
}
} // namespace ff
