/*
 * Builds the board's meshes, particle textures and flat materials in code and registers them under
 * "Art/..." names. RegisterBoardArt drives this: it calls the mesh functions, each of which fills
 * a new Mesh through a MeshBuilder, typically a dark outline first and the fill one Layer nearer.
 * ShowMesh puts a mesh on an object and looks its material up by name, so for the materials made
 * here the registration has to come first. The colour tables feed both the meshes and FruitColor
 * and PortalColor, so other code can match the tint of a piece.
 */
#include "art/BoardArt.h"

#include "art/ArtMath.h"
#include "art/ArtMesh.h"
#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace ff
{
namespace
{
using art::kPi;
constexpr float kTau = 6.2831853f;

// ---------------------------------------------------------------------------------------------------------
// Materials and particle textures

std::shared_ptr<Material> FlatMaterial(const std::string& a_Name, const std::string& a_Shader,
                                       BlendMode a_Blend)
{
    auto m = Material::Create(a_Shader, a_Name);
    m->SetBlend(a_Blend);
    return m;
}

// A white texture whose alpha (and, for outlined marks, brightness) comes from a signed distance:
// negative inside the shape, in texels of a 64 x 64 image with (0, 0) at its middle.
std::shared_ptr<Texture> DistanceTexture(const std::string& a_Name,
                                         const std::function<float(glm::vec2)>& a_Dist,
                                         float a_Outline = 0.0f, float a_Soft = 1.0f)
{
    constexpr int kSize = 64;
    auto tex = Texture::Create(kSize, kSize);
    tex->SetName(a_Name);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            // The half texel moves the sample to the middle of the pixel, so p runs from -31.5 to
            // 31.5 on both axes and the shape sits evenly around the centre.
            const glm::vec2 p{static_cast<float>(x) + 0.5f - kSize * 0.5f,
                              static_cast<float>(y) + 0.5f - kSize * 0.5f};
            const float d = a_Dist(p);
            // The edge is a ramp a_Soft texels wide, centred on distance 0, where alpha is 0.5.
            // For "Art/Dot" (radius 24, softness 6) it is opaque up to 21 texels from the middle
            // and gone from 27 on.
            const float alpha = std::clamp(0.5f - d / a_Soft, 0.0f, 1.0f);
            // An outlined mark is dark in its outer band, so a tint keeps a darker rim.
            const float bright = a_Outline > 0.0f ? (d > -a_Outline ? 0.25f : 1.0f) : 1.0f;
            tex->SetPixel(x, y, {bright, bright, bright, alpha});
        }
    return tex;
}

using art::SegmentDistance;
void RegisterTextures()
{
    RenderAssets::RegisterTexture(
        "Art/Dot", DistanceTexture(
                       "Art/Dot", [](glm::vec2 p) { return glm::length(p) - 24.0f; }, 0.0f, 6.0f));
    // The wide ramp makes this a cloud: alpha starts to fall 2 texels from the middle and reaches
    // 0 at 30, just before the image's edge at 32. A larger radius or softness would show the
    // square border.
    RenderAssets::RegisterTexture(
        "Art/Puff", DistanceTexture(
                        "Art/Puff", [](glm::vec2 p) { return glm::length(p) - 16.0f; }, 0.0f, 28.0f));
    RenderAssets::RegisterTexture("Art/Star", DistanceTexture(
                                                  "Art/Star",
                                                  [](glm::vec2 p)
                                                  {
                                                      // Four thin rays and a round core.
                                                      const float ax = std::abs(p.x), ay = std::abs(p.y);
                                                      // Each ray is 5 texels thick to either side of its
                                                      // axis at the middle and narrows to nothing 30
                                                      // texels out. The value is not a true distance, but
                                                      // its sign is right, and taking the smaller of two
                                                      // values joins their shapes.
                                                      const float rays = std::min(
                                                          ay - 5.0f * std::max(0.0f, 1.0f - ax / 30.0f),
                                                          ax - 5.0f * std::max(0.0f, 1.0f - ay / 30.0f));
                                                      return std::min(rays, glm::length(p) - 9.0f);
                                                  },
                                                  0.0f, 1.5f));
    RenderAssets::RegisterTexture("Art/Cross", DistanceTexture(
                                                   "Art/Cross",
                                                   [](glm::vec2 p)
                                                   {
                                                       // The smaller distance joins the two diagonals;
                                                       // taking 9 off thickens them into strokes with round
                                                       // ends. The outline of 3.5 darkens the outer band,
                                                       // so the bright core reaches 5.5 texels from each
                                                       // diagonal.
                                                       const float d =
                                                           std::min(SegmentDistance(p, {-17, -17}, {17, 17}),
                                                                    SegmentDistance(p, {-17, 17}, {17, -17}));
                                                       return d - 9.0f;
                                                   },
                                                   3.5f, 1.2f));
    // The absolute value folds the disc into a band around radius 24: it covers 20 to 28 texels
    // from the middle.
    RenderAssets::RegisterTexture(
        "Art/Ring",
        DistanceTexture(
            "Art/Ring", [](glm::vec2 p) { return std::abs(glm::length(p) - 24.0f) - 4.0f; }, 0.0f, 1.5f));
    RenderAssets::RegisterTexture("Art/Crumb", DistanceTexture(
                                                   "Art/Crumb",
                                                   [](glm::vec2 p)
                                                   {
                                                       // A lumpy pebble.
                                                       const float a = std::atan2(p.y, p.x);
                                                       // The angle is multiplied by whole numbers, so the
                                                       // outline meets itself without a step where atan2
                                                       // jumps from pi to -pi. The radius can't leave 14 to
                                                       // 26, which keeps the pebble inside the image.
                                                       const float r = 20.0f +
                                                                       3.5f * std::sin(3.0f * a + 0.7f) +
                                                                       2.5f * std::sin(5.0f * a);
                                                       return glm::length(p) - r;
                                                   },
                                                   0.0f, 1.2f));
}

// ---------------------------------------------------------------------------------------------------------
// Fruit: round and glossy, a short stem and a leaf

const Color kFruitColors[kFruitColorCount] = {Rgb(0xe8392f), Rgb(0xf7941d), Rgb(0x8d4fd6), Rgb(0xf6d13a),
                                              Rgb(0xf25c8e)};
// Stretch in x and y for the fruit of the same index in kFruitColors, so the two tables have to
// stay in the same order.
const glm::vec2 kFruitShape[kFruitColorCount] = {
    {1.0f, 0.96f}, {1.0f, 1.0f}, {0.93f, 1.06f}, {1.02f, 0.94f}, {1.0f, 0.98f}};

// Builds a closed outline by walking from base to tip on one side and back on the other. The two
// ends must differ, since the axis is normalised.
std::vector<glm::vec2> LeafPoints(glm::vec2 a_Base, glm::vec2 a_Tip, float a_Width)
{
    const glm::vec2 axis = a_Tip - a_Base;
    const glm::vec2 side = glm::normalize(glm::vec2(-axis.y, axis.x));
    std::vector<glm::vec2> points;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i)
    {
        const float t = static_cast<float>(i) / kSteps;
        points.push_back(a_Base + axis * t + side * (a_Width * std::sin(kPi * t)));
    }
    // The way back skips both ends, which the first loop already added: 9 points out and 7 back
    // make 16. The factor 0.8 makes this side flatter, so the leaf looks bent.
    for (int i = kSteps - 1; i > 0; --i)
    {
        const float t = static_cast<float>(i) / kSteps;
        points.push_back(a_Base + axis * t - side * (a_Width * 0.8f * std::sin(kPi * t)));
    }
    return points;
}

// a_Index goes straight into the tables, without the wrapping FruitColor does, so it must lie
// within 0 to kFruitColorCount - 1.
std::shared_ptr<Mesh> FruitMesh(int a_Index)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "Fruit";
    MeshBuilder b(*mesh, 0.0f);
    const Color skin = kFruitColors[a_Index];
    const glm::vec2 s = kFruitShape[a_Index];
    const glm::vec2 c{0.0f, -0.04f};
    const float r = 0.31f;
    // Gives 36 rim points without repeating the first, as Fan closes the rim itself. The 12th
    // power keeps the dip narrow: the height is cut by 7% at the very top but by about 0.1% at 45
    // degrees. The max keeps it off the lower half, where an even power would dip as well.
    auto oval = [&](float a_R, glm::vec2 a_Centre)
    {
        std::vector<glm::vec2> rim;
        for (int i = 0; i < 36; ++i)
        {
            const float a = kTau * static_cast<float>(i) / 36.0f;
            // A gentle dip at the top, where the stem sits.
            const float dip = 1.0f - 0.07f * std::pow(std::max(0.0f, std::sin(a)), 12.0f);
            rim.push_back(a_Centre + glm::vec2(std::cos(a) * s.x, std::sin(a) * s.y * dip) * a_R);
        }
        return rim;
    };
    const Color outline = Scale(skin, 0.32f);
    const Color leafDark = Rgb(0x1f5a24);
    const Color stem = Rgb(0x6b4423);

    // Outlines of everything first, so that the leaf's outline does not cut into the body.
    b.Fan(c, oval(r + 0.045f, c), outline, outline);
    b.Line({0.0f, 0.2f}, {0.04f, 0.39f}, 0.1f, Scale(stem, 0.45f));
    const auto leaf = LeafPoints({0.05f, 0.33f}, {0.27f, 0.44f}, 0.075f);
    {
        std::vector<glm::vec2> grown;
        // The midpoint of the leaf's base and tip above; it has to move with them. Each point is
        // pushed 0.04 straight away from it, while the factor 1.0 leaves the leaf's own size as it
        // is.
        const glm::vec2 mid{0.16f, 0.385f};
        for (glm::vec2 p : leaf)
            grown.push_back(mid + (p - mid) * 1.0f + glm::normalize(p - mid) * 0.04f);
        b.Polygon(grown, leafDark);
    }
    b.Layer();
    // The body: light upper left, deeper towards the rim.
    b.Fan(c + glm::vec2(-0.09f, 0.09f), oval(r, c), Mix(skin, Rgb(0xffffff), 0.3f), Scale(skin, 0.78f));
    // Follows the same path as the outline stroke, which is 0.1 wide, so a dark border of 0.0225
    // stays visible on either side.
    b.Line({0.0f, 0.2f}, {0.04f, 0.39f}, 0.055f, stem);
    b.Polygon(leaf, Rgb(0x4cb849));
    b.Layer();
    // A darker lower-right cheek and the gloss.
    b.Ring(c, r * 0.72f, r * 0.97f, WithAlpha(Scale(skin, 0.78f), 1.0f), Scale(skin, 0.66f), -1.9f, -0.2f,
           10);
    b.Line({0.07f, 0.35f}, {0.23f, 0.425f}, 0.018f, Rgb(0x8fe07a));
    b.Layer();
    b.Ellipse(c + glm::vec2(-0.13f, 0.11f), {0.085f, 0.05f}, 0.75f, Mix(skin, Rgb(0xffffff), 0.85f), 18);
    b.Disc(c + glm::vec2(-0.19f, 0.0f), 0.022f, Mix(skin, Rgb(0xffffff), 0.7f), 10);
    return mesh;
}

// ---------------------------------------------------------------------------------------------------------
// Spike: pale, sharp teeth on a plate

std::shared_ptr<Mesh> SpikeMesh()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "Spike";
    // Starts at 0.1, farther from the viewer than the other meshes here, which start at 0. Both
    // layers together bring it forward by just 0.004, so at equal object depth the spike stays
    // behind them.
    MeshBuilder b(*mesh, 0.1f);
    const Color outline = Rgb(0x2e2a33);
    const Color light = Rgb(0xf6f3ea), shade = Rgb(0xc9c2b3), plate = Rgb(0x8d8a96);
    struct Tooth
    {
        float x, half, tip;
    };
    const Tooth teeth[3] = {{-0.29f, 0.15f, 0.2f}, {0.0f, 0.17f, 0.4f}, {0.29f, 0.15f, 0.2f}};
    // The feet of the teeth lie inside the plate, which spans -0.49 to -0.32, so no gap opens
    // between a tooth and the plate.
    const float base = -0.34f;
    for (const Tooth& t : teeth)
    {
        const glm::vec2 l{t.x - t.half, base}, r{t.x + t.half, base}, tip{t.x, t.tip};
        // A stroke centred on the tooth's edge reaches 0.035 beyond it, which becomes the visible
        // border; the triangle fills the space between the two strokes.
        b.Line(l, tip, 0.07f, outline);
        b.Line(r, tip, 0.07f, outline);
        b.Triangle(l, r, tip, outline);
    }
    b.RoundedRect({-0.49f, -0.53f}, {0.49f, -0.28f}, 0.07f, outline);
    b.Layer();
    for (const Tooth& t : teeth)
    {
        const glm::vec2 l{t.x - t.half, base}, r{t.x + t.half, base}, tip{t.x, t.tip};
        const glm::vec2 mid{t.x, base};
        // Splitting the tooth down its middle into a light and a darker half makes the flat shape
        // look like a solid cone lit from the left.
        b.Triangle(l, mid, tip, light);
        b.Triangle(mid, r, tip, shade);
    }
    // The shade runs over the plate's height of 0.17: at y = -0.49 it is 0.8 of the plate colour,
    // at -0.32 the full colour. These numbers have to follow the rectangle's corners. The function
    // is asked at the outline's points alone, and the triangles blend in between.
    b.RoundedRect({-0.45f, -0.49f}, {0.45f, -0.32f}, 0.05f,
                  [plate](glm::vec2 p) { return Mix(Scale(plate, 0.8f), plate, (p.y + 0.49f) / 0.17f); });
    b.Layer();
    b.Line({-0.4f, -0.36f}, {0.4f, -0.36f}, 0.025f, Mix(plate, Rgb(0xffffff), 0.4f));
    return mesh;
}

// ---------------------------------------------------------------------------------------------------------
// Portals: a ring with a swirl inside, per pair colour

const Color kPortalColors[kPortalColorCount] = {Rgb(0xa44de0), Rgb(0xf08a24), Rgb(0x1fb5a8)};

// The dark disc reaches 0.05 beyond the coloured band, which leaves an outline around it. As in
// FruitMesh, a_Index isn't wrapped and must be a valid entry of kPortalColors.
std::shared_ptr<Mesh> PortalRingMesh(int a_Index)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "PortalRing";
    MeshBuilder b(*mesh, 0.0f);
    const Color c = kPortalColors[a_Index];
    const glm::vec2 o{0.0f, 0.0f};
    b.Disc(o, 0.47f, Scale(c, 0.3f), 40);
    b.Layer();
    b.Fan(o, ArcPoints(o, 0.31f, 0.0f, kTau, 40), Scale(c, 0.25f), Scale(c, 0.55f));
    b.Ring(o, 0.31f, 0.42f, Mix(c, Rgb(0xffffff), 0.35f), c, 0.0f, kTau, 40);
    b.Layer();
    // Three arms curling in to the middle; the animator turns the ring, so they swirl.
    for (int arm = 0; arm < 3; ++arm)
    {
        std::vector<glm::vec2> points;
        const float a0 = kTau * static_cast<float>(arm) / 3.0f;
        for (int i = 0; i <= 10; ++i)
        {
            const float t = static_cast<float>(i) / 10.0f;
            // From the inside out, the radius grows from 0.05 to 0.29 while the angle advances by
            // 2.4 radians. With half the stroke's width added, the outer end reaches 0.3125 and so
            // just touches the ring, whose inner edge is at 0.31.
            const float rr = 0.05f + 0.24f * t;
            const float a = a0 + 2.4f * t;
            points.push_back(o + rr * glm::vec2(std::cos(a), std::sin(a)));
        }
        b.Polyline(points, 0.045f, Mix(c, Rgb(0xffffff), 0.25f));
    }
    // Bright beads on the ring, so that its turning shows.
    for (int i = 0; i < 4; ++i)
    {
        const float a = kTau * static_cast<float>(i) / 4.0f + 0.4f;
        // 0.365 is the middle of the band between 0.31 and 0.42; the beads have to move with it
        // when the ring's radii change.
        b.Disc(o + 0.365f * glm::vec2(std::cos(a), std::sin(a)), 0.03f, Mix(c, Rgb(0xffffff), 0.75f), 10);
    }
    b.Layer();
    b.Disc(o, 0.06f, Mix(c, Rgb(0xffffff), 0.6f), 14);
    return mesh;
}

// Laid over both portals of a pair while either cell is occupied: a grey dashed rim and a bar.
std::shared_ptr<Mesh> PortalOffMesh()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "PortalOff";
    MeshBuilder b(*mesh, 0.0f);
    const Color grey = Rgb(0xd9dbe0, 0.95f), dark = Rgb(0x4a4d57, 0.95f);
    for (int i = 0; i < 10; ++i)
    {
        const float a = kTau * static_cast<float>(i) / 10.0f;
        // The dashes start about 0.628 radians apart and are 0.42 long, which leaves gaps of about
        // 0.21 between them.
        b.Ring({0, 0}, 0.43f, 0.5f, dark, a, a + 0.42f, 4);
    }
    b.Layer();
    for (int i = 0; i < 10; ++i)
    {
        const float a = kTau * static_cast<float>(i) / 10.0f;
        // The grey dash is inset on all sides, by 0.015 at both radii and 0.02 radians at both
        // ends, so the dark one shows as its border.
        b.Ring({0, 0}, 0.445f, 0.485f, grey, a + 0.02f, a + 0.4f, 4);
    }
    return mesh;
}

// ---------------------------------------------------------------------------------------------------------
// The final level's white: one white square far larger than any view, for a fader to tint

std::shared_ptr<Mesh> ScreenCoverMesh()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "ScreenCover";
    MeshBuilder b(*mesh, 0.0f);
    const Color white = Rgb(0xffffff);
    const float h = 500.0f;
    // White vertices leave the choice of colour to the tint. The square is 1000 units wide and
    // centred on the origin, so its object should stand near the middle of the view.
    b.Quad({-h, -h}, {h, -h}, {h, h}, {-h, h}, white, white, white, white);
    return mesh;
}

// ---------------------------------------------------------------------------------------------------------
// Goal: a rainbow flower

const Color kRainbow[7] = {Rgb(0xff4b4b), Rgb(0xff9a2e), Rgb(0xffd93b), Rgb(0x5fd35a),
                           Rgb(0x35c3f0), Rgb(0x5a74f2), Rgb(0xb15cf0)};

std::shared_ptr<Mesh> PetalsMesh()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "GoalPetals";
    MeshBuilder b(*mesh, 0.0f);
    const Color outline = Rgb(0x2b2140);
    constexpr int kPetals = 7;
    // Two passes, with one Layer between them, put all the outlines behind all the petals. Drawing
    // petal by petal would let an outline cut into the neighbour before it.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 0; i < kPetals; ++i)
        {
            // The first petal points straight up and the rest follow counter-clockwise in the
            // order of kRainbow. kPetals also serves as the bound for that table, so it can't
            // exceed its 7 colours.
            const float a = kPi * 0.5f + kTau * static_cast<float>(i) / kPetals;
            const glm::vec2 dir{std::cos(a), std::sin(a)};
            const glm::vec2 at = dir * 0.25f;
            if (pass == 0)
                b.Ellipse(at, {0.205f, 0.135f}, a, outline, 24);
            else
            {
                std::vector<glm::vec2> rim;
                for (int k = 0; k < 24; ++k)
                {
                    const float t = kTau * static_cast<float>(k) / 24.0f;
                    const glm::vec2 q{0.17f * std::cos(t), 0.1f * std::sin(t)};
                    // dir holds the cosine and sine of the petal's angle, so this turns the point
                    // q to lie along the petal without working them out again.
                    rim.push_back(at + glm::vec2(dir.x * q.x - dir.y * q.y, dir.y * q.x + dir.x * q.y));
                }
                // The light centre sits 0.06 closer to the flower's middle, so petals brighten
                // inwards. It must stay within the petal, whose half length is 0.17, or the fan
                // would fold over.
                b.Fan(at - dir * 0.06f, rim, Mix(kRainbow[i], Rgb(0xffffff), 0.35f), kRainbow[i]);
            }
        }
        b.Layer();
    }
    return mesh;
}

std::shared_ptr<Mesh> CoreMesh()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "GoalCore";
    // This mesh starts at depth 0 again, just like the petals, so the builder does not place it in
    // front of them; that rests on where the two objects stand.
    MeshBuilder b(*mesh, 0.0f);
    b.Disc({0, 0}, 0.155f, Rgb(0x2b2140), 28);
    b.Layer();
    b.Fan({-0.03f, 0.03f}, ArcPoints({0, 0}, 0.12f, 0.0f, kTau, 28), Rgb(0xfffbe0), Rgb(0xffc93b));
    b.Layer();
    for (int i = 0; i < 5; ++i)
    {
        const float a = kTau * static_cast<float>(i) / 5.0f + 0.3f;
        b.Disc(0.065f * glm::vec2(std::cos(a), std::sin(a)), 0.016f, Rgb(0xe0902a), 8);
    }
    return mesh;
}

// A soft light behind the open flower.
std::shared_ptr<Mesh> GlowMesh()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "GoalGlow";
    MeshBuilder b(*mesh, 0.0f);
    auto rim = ArcPoints({0, 0}, 0.62f, 0.0f, kTau, 40);
    rim.pop_back();
    // The rim has the same rgb as the centre and just loses its alpha, so the light fades out
    // without turning darker. It takes a blending material to show.
    b.Fan({0, 0}, rim, Rgb(0xfff6c8, 0.75f), Rgb(0xfff6c8, 0.0f));
    return mesh;
}

// Covers a snake while it is drawn into the goal: a bright hole with a rainbow lip.
std::shared_ptr<Mesh> MaskMesh()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "GoalMask";
    MeshBuilder b(*mesh, 0.0f);
    for (int i = 0; i < 7; ++i)
    {
        const float a0 = kTau * static_cast<float>(i) / 7.0f;
        // Each arc runs 0.01 radians into the next, so that no hairline opens between two colours.
        b.Ring({0, 0}, 0.36f, 0.5f, kRainbow[i], kRainbow[i], a0, a0 + kTau / 7.0f + 0.01f, 6);
    }
    b.Layer();
    // The radius of 0.37 overlaps the lip's inner edge at 0.36, which hides the seam between the
    // hole and the lip.
    b.Fan({0, 0}, ArcPoints({0, 0}, 0.37f, 0.0f, kTau, 36), Rgb(0xffffff), Rgb(0xfff0a8));
    return mesh;
}

// ---------------------------------------------------------------------------------------------------------
// Arrows

// Points along +x, its middle at the origin.
std::shared_ptr<Mesh> DragArrowMesh()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "DragArrow";
    MeshBuilder b(*mesh, 0.0f);
    const std::vector<glm::vec2> head{{0.34f, 0.0f}, {0.02f, 0.3f}, {0.02f, -0.3f}};
    const Color outline = Rgb(0x2b2140, 0.9f), fill = Rgb(0xffffff, 0.92f);
    b.Line({-0.28f, 0.0f}, {0.1f, 0.0f}, 0.28f, outline);
    // The tip is repeated at the end because Polyline does not close its path. The stroke adds a
    // border of 0.045 with round corners around the head.
    b.Polyline({head[0], head[1], head[2], head[0]}, 0.09f, outline);
    b.Polygon(head, outline);
    b.Layer();
    b.Line({-0.28f, 0.0f}, {0.08f, 0.0f}, 0.16f, fill);
    b.Polygon(head, fill);
    return mesh;
}

// A pin whose point is at +y, a disc for the spinner in its middle.
std::shared_ptr<Mesh> GoalArrowBackMesh()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "GoalArrowBack";
    MeshBuilder b(*mesh, 0.0f);
    const Color outline = Rgb(0x2b2140), fill = Rgb(0xffffff);
    // Draws the whole pin larger by a_Grow, so that outline and fill share one shape. The
    // triangle's lower edge stays at 0.22, with its corners just inside the disc, so the two merge
    // without a notch. The tip grows by 1.4 times a_Grow because a sharp corner has to move
    // farther than the sides for an even border: 0.05 lifts it from 0.5 to 0.57.
    auto pin = [&](float a_Grow, Color a_Color)
    {
        b.Disc({0, 0}, 0.3f + a_Grow, a_Color, 32);
        b.Polygon(
            {{-0.2f - a_Grow * 0.8f, 0.22f}, {0.2f + a_Grow * 0.8f, 0.22f}, {0.0f, 0.5f + a_Grow * 1.4f}},
            a_Color);
    };
    pin(0.05f, outline);
    b.Layer();
    pin(0.0f, fill);
    return mesh;
}

std::shared_ptr<Mesh> GoalArrowSpinnerMesh()
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "GoalArrowSpinner";
    MeshBuilder b(*mesh, 0.0f);
    for (int i = 0; i < 7; ++i)
    {
        const float a = kTau * static_cast<float>(i) / 7.0f;
        const glm::vec2 dir{std::cos(a), std::sin(a)};
        // The petals reach 0.21 from the middle (0.12 + 0.09), so the spinner fits into the pin's
        // white disc of radius 0.3 at any angle.
        b.Ellipse(dir * 0.12f, {0.09f, 0.055f}, a, kRainbow[i], 16);
    }
    b.Layer();
    b.Disc({0, 0}, 0.07f, Rgb(0xffd93b), 16);
    return mesh;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

Color FruitColor(int a_Index)
{
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: with 5 colours, -1 gives 4 and 7 gives 2. The table is filled by
    // calls to Rgb at program start, so static initialisers in other files must not rely on this
    // function.
    return kFruitColors[((a_Index % kFruitColorCount) + kFruitColorCount) % kFruitColorCount];
}

Color PortalColor(int a_Index)
{
    return kPortalColors[((a_Index % kPortalColorCount) + kPortalColorCount) % kPortalColorCount];
}

int PortalColorIndex(const std::string& a_PortalName)
{
    // The kind of bracket that ends the name picks the colour, and the opening and closing one
    // give the same index, so both portals of a pair match. An empty name counts as '(' and gets
    // 0, like a name with any other ending.
    const char last = a_PortalName.empty() ? '(' : a_PortalName.back();
    switch (last)
    {
    case '[':
    case ']':
        return 1;
    case '{':
    case '}':
        return 2;
    default:
        return 0;
    }
}

bool ShowMesh(GameObject& a_Object, std::shared_ptr<Mesh> a_Mesh, const std::string& a_Material)
{
    // The material is looked up before the object is touched, so a failed call leaves its
    // components as they were.
    std::shared_ptr<Material> material = RenderAssets::FindMaterial(a_Material);
    if (material == nullptr)
    {
        DiagnosticLog("Art: no material '" + a_Material + "' for " + a_Object.Name());
        return false;
    }
    // Components already there are reused, so calling this again swaps the mesh and material
    // instead of adding a second pair.
    MeshFilter* filter = a_Object.GetComponent<MeshFilter>();
    if (filter == nullptr) filter = a_Object.AddComponent<MeshFilter>();
    MeshRenderer* renderer = a_Object.GetComponent<MeshRenderer>();
    if (renderer == nullptr) renderer = a_Object.AddComponent<MeshRenderer>();
    filter->SetSharedMesh(std::move(a_Mesh));
    renderer->SetSharedMaterial(material);
    return true;
}

void RegisterBoardArt()
{
    RenderAssets::RegisterMaterial("Art/Flat", FlatMaterial("Art/Flat", "Unlit", BlendMode::Opaque));
    RenderAssets::RegisterMaterial("Art/FlatBlend", FlatMaterial("Art/FlatBlend", "Unlit", BlendMode::Alpha));
    RenderAssets::RegisterMaterial("Art/ParticleAlpha",
                                   FlatMaterial("Art/ParticleAlpha", "Particle", BlendMode::Alpha));
    RenderAssets::RegisterMaterial("Art/ParticleAdd",
                                   FlatMaterial("Art/ParticleAdd", "Particle", BlendMode::Additive));
    RegisterTextures();

    // The number in the name is the index into the colour table, so the mesh "Art/Fruit/2" has the
    // colour FruitColor(2) returns. The loop's bound also keeps the index valid for FruitMesh,
    // which doesn't check it.
    for (int i = 0; i < kFruitColorCount; ++i)
        RenderAssets::RegisterMesh("Art/Fruit/" + std::to_string(i), FruitMesh(i));
    RenderAssets::RegisterMesh("Art/Spike", SpikeMesh());
    for (int i = 0; i < kPortalColorCount; ++i)
        RenderAssets::RegisterMesh("Art/Portal/Ring/" + std::to_string(i), PortalRingMesh(i));
    RenderAssets::RegisterMesh("Art/Portal/Off", PortalOffMesh());
    RenderAssets::RegisterMesh("Art/ScreenCover", ScreenCoverMesh());
    RenderAssets::RegisterMesh("Art/Goal/Petals", PetalsMesh());
    RenderAssets::RegisterMesh("Art/Goal/Core", CoreMesh());
    RenderAssets::RegisterMesh("Art/Goal/Glow", GlowMesh());
    RenderAssets::RegisterMesh("Art/Goal/Mask", MaskMesh());
    RenderAssets::RegisterMesh("Art/DragArrow", DragArrowMesh());
    RenderAssets::RegisterMesh("Art/GoalArrow/Back", GoalArrowBackMesh());
    RenderAssets::RegisterMesh("Art/GoalArrow/Spinner", GoalArrowSpinnerMesh());
}
} // namespace ff
