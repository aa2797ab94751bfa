/*
 * Builds the artwork of the title and map screens in code and runs the small components that
 * animate it. RegisterShellArt makes the logo, node and selector meshes and the digit texture once
 * and stores them under names, so it has to run before anything looks those names up. Meshes are
 * painted back to front: shapes go in at the builder's current depth, and Layer moves on before
 * the next shapes cover them. The map's land is the exception to the named art, since it depends
 * on the regions present and is built when the backdrop starts. The remaining components only keep
 * a clock and turn it into a scale or a blink.
 */
#include "art/ShellArt.h"

#include "art/ArtMath.h"
#include "art/ArtMesh.h"
#include "art/BoardArt.h"
#include "art/TilesetPalette.h"
#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Gui.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ff
{
namespace
{
using art::kPi;
const Color kInk = Rgb(0x3b2a4a); // the dark outline of everything on the shell screens

using Stroke = std::vector<glm::vec2>;

// Points of an arc from angle a_From to a_To (either way round).
std::vector<glm::vec2> Arc(glm::vec2 a_Centre, float a_Radius, float a_From, float a_To, int a_Segments = 10)
{
    return ArcPoints(a_Centre, a_Radius, a_From, a_To, a_Segments);
}

// Puts the parts end to end as one stroke, so the last point of one part is linked by a straight
// line to the first point of the next.
Stroke Join(std::initializer_list<std::vector<glm::vec2>> a_Parts)
{
    Stroke s;
    for (const auto& p : a_Parts)
        s.insert(s.end(), p.begin(), p.end());
    return s;
}

// ---- the logo's letters: strokes in a box of width Width x 1.4, origin bottom-left
struct Letter
{
    float Width;
    std::vector<Stroke> Strokes;
};

Letter LetterOf(char a_Char)
{
    switch (a_Char)
    {
    case 'F':
        return {0.7f, {{{0, 0}, {0, 1.4f}, {0.7f, 1.4f}}, {{0, 0.75f}, {0.55f, 0.75f}}}};
    case 'R':
        // Stem and bowl are one stroke. The arc runs clockwise from (0.4, 1.4) to (0.4, 0.7), and
        // the last point brings it back to the stem; the leg is a second stroke.
        return {0.8f,
                {Join({{{0, 0}, {0, 1.4f}, {0.4f, 1.4f}},
                       Arc({0.4f, 1.05f}, 0.35f, kPi * 0.5f, -kPi * 0.5f),
                       {{0, 0.7f}}}),
                 {{0.35f, 0.7f}, {0.8f, 0}}}};
    case 'U':
        // Angles from pi to 2 pi pass through the bottom, so the arc goes from (0, 0.4) by (0.4,
        // 0) to (0.8, 0.4).
        return {0.8f, {Join({{{0, 1.4f}}, Arc({0.4f, 0.4f}, 0.4f, kPi, 2.0f * kPi), {{0.8f, 1.4f}}})}};
    case 'I':
        return {0.0f, {{{0, 0}, {0, 1.4f}}}};
    case 'T':
        return {0.8f, {{{0, 1.4f}, {0.8f, 1.4f}}, {{0.4f, 1.4f}, {0.4f, 0}}}};
    case 'A':
        return {0.85f, {{{0, 0}, {0.425f, 1.4f}, {0.85f, 0}}, {{0.17f, 0.5f}, {0.68f, 0.5f}}}};
    case 'L':
        return {0.65f, {{{0, 1.4f}, {0, 0}, {0.65f, 0}}}};
    // A character without a shape takes up space but draws nothing.
    default:
        return {0.5f, {}};
    }
}

const Color kLetterColors[] = {Rgb(0xe8392f), Rgb(0xf7941d), Rgb(0xf6d13a), Rgb(0x6cc24a), Rgb(0x3fa9f5),
                               Rgb(0x8d4fd6), Rgb(0xe8392f), Rgb(0xf7941d), Rgb(0x6cc24a)};

// A round fruit with a stem and a leaf, as on the board.
void DrawFruit(MeshBuilder& a_B, glm::vec2 a_At, float a_R, Color a_Skin)
{
    // All dark shapes share the rearmost layer and are a little larger than the coloured ones that
    // follow, which leaves an even outline round fruit, stem and leaf together.
    a_B.Disc(a_At, a_R + 0.09f, kInk, 32);
    a_B.Line(a_At + glm::vec2(0, a_R * 0.8f), a_At + glm::vec2(a_R * 0.15f, a_R * 1.3f), a_R * 0.22f, kInk);
    a_B.Ellipse(a_At + glm::vec2(a_R * 0.55f, a_R * 1.2f), {a_R * 0.5f, a_R * 0.24f}, 0.5f, kInk);
    a_B.Layer();
    a_B.Line(a_At + glm::vec2(0, a_R * 0.8f), a_At + glm::vec2(a_R * 0.15f, a_R * 1.3f), a_R * 0.1f,
             Rgb(0x7a4a22));
    a_B.Ellipse(a_At + glm::vec2(a_R * 0.55f, a_R * 1.2f), {a_R * 0.42f, a_R * 0.17f}, 0.5f, Rgb(0x5fbf3a));
    a_B.Disc(a_At, a_R, a_Skin, 32);
    a_B.Layer();
    // A darker disc moved to the lower right, then a smaller skin disc moved to the upper left,
    // leave a crescent of shade at the lower right. The dark disc reaches 0.82 + 0.17 = 0.99 of
    // the radius, so it stays just inside the skin.
    a_B.Disc(a_At + glm::vec2(a_R * 0.12f, -a_R * 0.12f), a_R * 0.82f, Mix(a_Skin, Scale(a_Skin, 0.7f), 0.6f),
             28);
    a_B.Layer();
    a_B.Disc(a_At - glm::vec2(a_R * 0.06f, -a_R * 0.06f), a_R * 0.74f, a_Skin, 28);
    a_B.Layer();
    a_B.Ellipse(a_At + glm::vec2(-a_R * 0.35f, a_R * 0.38f), {a_R * 0.22f, a_R * 0.13f}, 0.7f,
                Mix(a_Skin, Rgb(0xffffff), 0.7f));
    a_B.Layer();
}

std::shared_ptr<Mesh> LogoMesh()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "Logo";
    MeshBuilder b(*mesh, 0.0f);
    const std::string word = "FRUITFALL";
    const float scale = 1.15f, gap = 0.42f, stroke = 0.34f, baseline = -1.9f;
    std::vector<float> offsets;
    float width = 0.0f;
    for (size_t i = 0; i < word.size(); ++i)
    {
        // Stores the left edge of each letter before adding its width. The offsets begin 0, 1.12,
        // 2.34, 3.56, and the last letter adds no gap, so the total is the true width of the word.
        offsets.push_back(width);
        width += LetterOf(word[i]).Width + (i + 1 < word.size() ? gap : 0.0f);
    }
    auto place = [&](size_t a_I, glm::vec2 a_P)
    {
        // A gentle wave through the word, so that it reads as playful rather than set in type.
        const float lift = 0.12f * std::sin(static_cast<float>(a_I) * 1.3f);
        // Half the total width is taken off so the word is centred on x = 0. Only positions are
        // scaled here; stroke widths and shifts are already in final units.
        return glm::vec2((offsets[a_I] + a_P.x - width * 0.5f) * scale, baseline + (a_P.y + lift) * scale);
    };
    // Paints the whole word in one layer before moving on. Done letter by letter, the outline of
    // one letter could cover the fill of the letter before it.
    auto pass = [&](float a_Width, auto a_ColorOf, glm::vec2 a_Shift)
    {
        for (size_t i = 0; i < word.size(); ++i)
            for (const Stroke& s : LetterOf(word[i]).Strokes)
            {
                Stroke placed;
                for (glm::vec2 p : s)
                    placed.push_back(place(i, p) + a_Shift);
                b.Polyline(placed, a_Width, a_ColorOf(i));
            }
        b.Layer();
    };
    pass(stroke + 0.2f, [](size_t) { return kInk; }, {0.0f, -0.06f}); // a drop shadow below the outline
    pass(stroke + 0.16f, [](size_t) { return kInk; }, {0.0f, 0.0f});
    // The remainder matches the nine entries of kLetterColors; change both together.
    pass(stroke, [](size_t i) { return kLetterColors[i % 9]; }, {0.0f, 0.0f});
    // A thin pale line, moved up and to the left inside the fill, serves as the shine.
    pass(stroke * 0.3f, [](size_t i) { return Mix(kLetterColors[i % 9], Rgb(0xffffff), 0.55f); },
         {-0.04f, 0.06f});

    DrawFruit(b, {0.0f, 0.75f}, 0.78f, Rgb(0xe8392f));
    DrawFruit(b, {-4.3f, 0.55f}, 0.38f, Rgb(0xf6d13a));
    DrawFruit(b, {4.2f, 0.9f}, 0.45f, Rgb(0x8d4fd6));
    return mesh;
}

// ---- map nodes
void StarPlate(MeshBuilder& a_B, glm::vec2 a_At, float a_R, Color a_Fill)
{
    std::vector<glm::vec2> outer, inner;
    for (int i = 0; i < 10; ++i)
    {
        // Ten points, 36 degrees apart, start straight up. Even ones are the tips and odd ones the
        // notches at 0.45 of the radius.
        const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? a_R : a_R * 0.45f;
        outer.push_back(a_At + (r + 0.06f) * glm::vec2(std::cos(a), std::sin(a)));
        inner.push_back(a_At + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    // The first point is repeated so that the fan closes its last wedge.
    outer.push_back(outer.front());
    inner.push_back(inner.front());
    a_B.Fan(a_At, outer, kInk, kInk);
    a_B.Layer();
    a_B.Fan(a_At, inner, Mix(a_Fill, Rgb(0xffffff), 0.5f), a_Fill);
    a_B.Layer();
}

std::shared_ptr<Mesh> NodeMesh(Color a_Rim, Color a_Ring, Color a_Face, bool a_Lock, bool a_Star)
{
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh, 0.0f);
    b.Ellipse({0.0f, -0.1f}, {0.46f, 0.2f}, 0.0f, WithAlpha(kInk, 1.0f)); // its foot on the ground
    b.Layer();
    b.Disc({0, 0}, 0.45f, a_Rim, 36);
    b.Layer();
    b.Disc({0, 0}, 0.39f, a_Ring, 36);
    b.Layer();
    b.Disc({0, 0}, 0.3f, a_Face, 32);
    b.Layer();
    // A short highlight on the upper left of the coloured ring, from 99 to 171 degrees, kept
    // between the face (0.3) and the rim (0.39).
    b.Ring({0, 0}, 0.34f, 0.37f, Mix(a_Ring, Rgb(0xffffff), 0.45f), kPi * 0.55f, kPi * 0.95f, 8);
    b.Layer();
    if (a_Lock)
    {
        const Color metal = Rgb(0x5a5f68);
        // Half a ring makes the shackle and the box below hides its ends. The keyhole is drawn in
        // the face's colour, so it looks cut through.
        b.Ring({0.0f, 0.02f}, 0.07f, 0.115f, metal, 0.0f, kPi, 12);
        b.RoundedRect({-0.15f, -0.17f}, {0.15f, 0.05f}, 0.04f, metal);
        b.Layer();
        b.Disc({0.0f, -0.07f}, 0.03f, a_Face, 10);
    }
    if (a_Star) StarPlate(b, {0.0f, 0.5f}, 0.16f, Rgb(0xf6d13a));
    return mesh;
}

std::shared_ptr<Mesh> SelectorMesh()
{
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh, -0.05f);
    // The inner radius of 0.5 clears the node's rim at 0.45, so the selector frames a node without
    // covering it.
    b.Ring({0, 0}, 0.5f, 0.63f, kInk, 0.0f, 2.0f * kPi, 40);
    b.Layer();
    b.Ring({0, 0}, 0.53f, 0.6f, Rgb(0xffffff), 0.0f, 2.0f * kPi, 40);
    b.Layer();
    // A small arrow above, pointing down at the node.
    b.Triangle({-0.17f, 0.95f}, {0.17f, 0.95f}, {0.0f, 0.7f}, kInk);
    b.Layer();
    b.Triangle({-0.11f, 0.91f}, {0.11f, 0.91f}, {0.0f, 0.76f}, Rgb(0xffffff));
    return mesh;
}

// ---- the digit atlas: seven rounded segments per digit, three strokes for "*"
using art::SegmentDistance;
// Returns the centre lines of one glyph around the origin, in pixels: rows 0 to 9 are digits, row
// 10 is the star, and any other row gives an empty list. The order of seg must match the bits of
// kDigits, since bit s picks seg[s].
std::vector<std::pair<glm::vec2, glm::vec2>> GlyphSegments(int a_Row)
{
    const float a = 8.5f, h = 19.0f;
    const glm::vec2 tl{-a, h}, tr{a, h}, ml{-a, 0}, mr{a, 0}, bl{-a, -h}, br{a, -h};
    const std::pair<glm::vec2, glm::vec2> seg[7] = {{tl, tr}, {tr, mr}, {mr, br}, {bl, br},
                                                    {ml, bl}, {tl, ml}, {ml, mr}};
    // Segments a..g of each digit as bits (a = bit 0).
    static const int kDigits[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    std::vector<std::pair<glm::vec2, glm::vec2>> out;
    if (a_Row >= 0 && a_Row <= 9)
    {
        for (int s = 0; s < 7; ++s)
            if (kDigits[a_Row] & (1 << s)) out.push_back(seg[s]);
        if (a_Row == 1) out.push_back({{-1.0f, h - 6.0f}, tr}); // the flag that tells a one from an I
    }
    else if (a_Row == 10)
    {
        for (int k = 0; k < 3; ++k)
        {
            // Each stroke passes through the centre and so makes two arms; three strokes 60
            // degrees apart give the six arms of the star.
            const float ang = kPi * 0.5f + static_cast<float>(k) * kPi / 3.0f;
            const glm::vec2 d = 11.0f * glm::vec2(std::cos(ang), std::sin(ang));
            out.push_back({-d, d});
        }
    }
    return out;
}
} // namespace

// Fills two columns of glyphs by measuring each pixel's distance to the nearest segment. The
// texture has 16 rows of 64 pixels, of which the first 11 are used, and row 0 has the highest y:
// its centre is at 992, that of row 10 at 352.
std::shared_ptr<Texture> MakeDigitAtlas()
{
    constexpr int kWidth = 128, kHeight = 1024, kRow = kHeight / 16;
    auto atlas = Texture::Create(kWidth, kHeight);
    atlas->SetName("Art/Map/DigitAtlas");
    const float radius = 3.6f, rim = 2.2f;
    for (int row = 0; row <= 10; ++row)
    {
        const auto segments = GlyphSegments(row);
        for (int column = 0; column < 2; ++column)
        {
            // Open levels: dark digits on the cream face; completed: white digits rimmed in brown.
            const Color fill = column == 0 ? kInk : Rgb(0xffffff);
            const Color edge = column == 0 ? Rgb(0xfff4d6) : Rgb(0x8a4b12);
            const glm::vec2 centre{64.0f * static_cast<float>(column) + 32.0f,
                                   static_cast<float>(kHeight - kRow * row) - kRow * 0.5f};
            // Only a window 32 wide and 64 high around the centre is visited. A digit reaches 8.5
            // + 3.6 + 2.2 = 14.3 pixels sideways, so a wider glyph or a thicker rim would soon be
            // cut off at 16.
            for (int y = static_cast<int>(centre.y) - kRow / 2; y < static_cast<int>(centre.y) + kRow / 2;
                 ++y)
                for (int x = static_cast<int>(centre.x) - 16; x < static_cast<int>(centre.x) + 16; ++x)
                {
                    // Half a pixel is added to measure from the pixel's middle.
                    const glm::vec2 p =
                        glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre;
                    float d = 1e9f;
                    for (const auto& [from, to] : segments)
                        d = std::min(d, SegmentDistance(p, from, to));
                    // Both edges fade over one pixel. The fill is full up to a distance of 3.1,
                    // half at 3.6 and gone at 4.1, where the rim colour takes over; the rim itself
                    // fades to nothing between 5.3 and 6.3.
                    const float inFill = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                    const float inAll = std::clamp(radius + rim + 0.5f - d, 0.0f, 1.0f);
                    if (inAll <= 0.0f) continue;
                    atlas->SetPixel(x, y, WithAlpha(Mix(edge, fill, inFill), inAll));
                }
        }
    }
    return atlas;
}

void RegisterShellArt()
{
    RenderAssets::RegisterMesh("Art/Logo", LogoMesh());
    RenderAssets::RegisterMesh("Art/Map/Node/Locked",
                               NodeMesh(Rgb(0x4a4a55), Rgb(0x8e949c), Rgb(0xb4bac2), true, false));
    RenderAssets::RegisterMesh("Art/Map/Node/Unlocked",
                               NodeMesh(Rgb(0x2f5a2a), Rgb(0x6cc24a), Rgb(0xfff4d6), false, false));
    RenderAssets::RegisterMesh("Art/Map/Node/Completed",
                               NodeMesh(Rgb(0x8a4b12), Rgb(0xf7941d), Rgb(0xf6d13a), false, true));
    RenderAssets::RegisterMesh("Art/Map/Selector", SelectorMesh());

    std::shared_ptr<Texture> atlas = MakeDigitAtlas();
    RenderAssets::RegisterTexture("Art/Map/DigitAtlas", atlas);
    auto digits = Material::Create("Unlit", "Art/Map/Digits");
    // The glyphs' soft edges and empty surroundings live in the alpha channel, so the digits need
    // blending to sit on a node's face.
    digits->SetBlend(BlendMode::Alpha);
    digits->SetMainTexture(atlas);
    RenderAssets::RegisterMaterial("Art/Map/Digits", digits);
}

// ---------------------------------------------------------------------------------------------------------
// MapLookMotion

void MapLookMotion::Start()
{
    // Shrinks the object before its first update, so it does not flash at full size; the scale
    // stays above zero.
    if (m_Pop) GetTransform().SetLocalScale(glm::vec3(0.01f, 0.01f, 1.0f));
}

void MapLookMotion::Update()
{
    m_Time += Time::DeltaTime();
    float s = 1.0f;
    if (m_Pop)
    {
        // Up to 1.25 and back to 1 within 0.45 s.
        const float t = std::min(m_Time / 0.45f, 1.0f);
        // Rises over the first 60 percent of the time and settles over the rest: t = 0.3 gives
        // 0.625, t = 0.6 gives 1.25, t = 0.8 gives 1.125.
        s = t < 0.6f ? 1.25f * (t / 0.6f) : 1.25f - 0.25f * ((t - 0.6f) / 0.4f);
        s = std::max(s, 0.01f);
        if (t >= 1.0f)
        {
            s = 1.0f;
            m_Pop = false;
        }
    }
    // Multiplied onto the pop, so both can run together; alone it sways by 6 percent about every
    // 1.6 s.
    if (m_Pulse) s *= 1.0f + 0.06f * std::sin(m_Time * 4.0f);
    // Written every frame, so a scale set on this object by other code does not last.
    GetTransform().SetLocalScale({s, s, 1.0f});
}

// ---------------------------------------------------------------------------------------------------------
// WorldMapBackdrop

namespace
{
// Where the dots of a path lie between two nodes, as fractions of the way (clear of the nodes).
constexpr float kPathDots[] = {0.34f, 0.5f, 0.66f};
} // namespace

// Collects the child regions, then paints the sea, the islands and the paths into one mesh. The
// regions must already be children when this runs, because the land is not rebuilt afterwards.
void WorldMapBackdrop::Start()
{
    GameObject& self = GetGameObject();
    struct Spot
    {
        glm::vec2 Cell;
        const TilesetPalette* Palette;
    };
    std::vector<Spot> spots;
    for (GameObject* child : self.Children())
        if (const MapRegion* region = child->GetComponent<MapRegion>())
        {
            const glm::vec3 p = child->GetTransform().LocalPosition();
            // Keeps a pointer to the palette, so what PaletteFor returns has to outlive this
            // method.
            spots.push_back({{p.x, p.y}, &PaletteFor(region->m_Tileset)});
        }

    const TilesetPalette& sea = PaletteFor(m_Sea);
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh, 2.0f);
    // The sea, with a lighter shelf around the islands.
    b.Quad({-60, -60}, {60, -60}, {60, 60}, {-60, 60}, sea.m_WaterDeep, sea.m_WaterDeep, sea.m_WaterTop,
           sea.m_WaterTop);
    b.Layer();
    // A radius of 0.95 shows all round the island, whose rounded corners reach about 0.87 from the
    // centre.
    for (const Spot& s : spots)
        b.Disc(s.Cell, 0.95f, Mix(sea.m_WaterTop, sea.m_WaterFoam, 0.35f), 28);
    b.Layer();
    // Every island's rim first, then the fills, so that neighbouring nodes share one coast.
    for (const Spot& s : spots)
        b.RoundedRect(s.Cell - glm::vec2(0.7f), s.Cell + glm::vec2(0.7f), 0.3f, s.Palette->m_Outline);
    b.Layer();
    // Each later square is smaller and its lower edge lies higher. The cap ends at 0.52 below the
    // centre and this ground at 0.66, which leaves a strip of deep ground along the bottom like a
    // low cliff.
    for (const Spot& s : spots)
        b.RoundedRect(s.Cell - glm::vec2(0.66f), s.Cell + glm::vec2(0.66f), 0.27f, s.Palette->m_GroundDeep);
    b.Layer();
    for (const Spot& s : spots)
        b.RoundedRect(s.Cell - glm::vec2(0.62f, 0.52f), s.Cell + glm::vec2(0.62f, 0.66f), 0.24f,
                      s.Palette->m_Cap);
    b.Layer();
    for (const Spot& s : spots)
        b.RoundedRect(s.Cell - glm::vec2(0.58f, 0.44f), s.Cell + glm::vec2(0.58f, 0.62f), 0.22f,
                      Mix(s.Palette->m_Cap, s.Palette->m_CapLight, 0.35f));
    b.Layer();
    // The path: a dotted track between every two neighbouring nodes, a dark rim under a light dot.
    auto pathDots = [&](float a_Radius, Color a_Color)
    {
        // Starting k after i visits each pair once, so no dot is drawn twice.
        for (size_t i = 0; i < spots.size(); ++i)
            for (size_t k = i + 1; k < spots.size(); ++k)
            {
                const glm::vec2 d = spots[k].Cell - spots[i].Cell;
                // Only nodes one unit apart are joined; diagonal neighbours, about 1.41 apart, get
                // no path.
                if (std::abs(glm::length(d) - 1.0f) > 0.01f) continue;
                for (float t : kPathDots)
                    b.Disc(spots[i].Cell + d * t, a_Radius, a_Color, 12);
            }
    };
    pathDots(0.045f, Rgb(0x7a5a32));
    b.Layer();
    pathDots(0.03f, Rgb(0xf3e2b8));
    // Made after the walk over the children has ended, so the list is not changed while it is
    // being read.
    GameObject* land = GameObject::Create("Land", &self);
    ShowMesh(*land, mesh);
}
} // namespace ff

namespace ff
{
// ---------------------------------------------------------------------------------------------------------
// ScreenCaption

void ScreenCaption::Update()
{
    // Unscaled time keeps the blink going while the game's time is slowed or stopped.
    m_Time += Time::UnscaledDeltaTime();
}

void ScreenCaption::OnGUI()
{
    if (m_Text.empty()) return;
    // A cycle of 1.4 s shows the text for 1 s and hides it for 0.4 s: at 2.5 s the remainder is
    // 1.1, so nothing is drawn.
    if (m_Blink && std::fmod(m_Time, 1.4f) > 1.0f) return;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // The font size is meant for a height of 720 and grows with the window: size 30 becomes 45 at
    // 1080. Below a height of 360 it stops shrinking at half.
    const float size = static_cast<float>(m_FontSize) * std::max(0.5f, h / 720.0f);
    GuiStyle style;
    style.m_FontSize = static_cast<int>(size);
    style.m_Alignment = TextAnchor::MiddleCenter;
    style.m_Bold = true;
    // The label is two sizes high and centred, so taking off one size puts the text's middle at
    // m_FromTop of the height.
    const float y = h * m_FromTop - size;
    // A soft dark copy under the text keeps it readable on any backdrop.
    style.m_TextColor = Color{0.13f, 0.09f, 0.18f, 0.7f * m_Color.a};
    Gui::Label(Rect{2.0f, y + 2.0f, w, size * 2.0f}, m_Text, style);
    style.m_TextColor = m_Color;
    Gui::Label(Rect{0.0f, y, w, size * 2.0f}, m_Text, style);
}
} // namespace ff
