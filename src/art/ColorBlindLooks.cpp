#include "art/ColorBlindLooks.h"

#include "art/ArtMath.h"
#include "art/ArtMesh.h"
#include "art/BoardArt.h"
#include "persistence/SaveStateManager.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace ff
{
namespace
{
using art::kPi;
const char* kKey = "ColorBlind";

// The half width of a part's tube as the viewer sees it, in cells.
constexpr float kHalfThickness = 0.28f;

// Texels of one pattern tile: along the body, and around it (finer: around the tube the uvs crowd
// together towards the body's outline).
constexpr int kTileTexelsAlong = 24;
constexpr int kTileTexelsAround = 48;
constexpr int kSamples = 3; // per texel and direction, for smooth edges

using art::Fract;
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The choice

bool ColorBlindModeOn()
{
    // Read without creating the entry, so a game that never chose keeps its file as it was.
    const auto& values = SaveStateManager::Instance().m_ValMap;
    const auto it = values.find(kKey);
    return it != values.end() && it->second == "True";
}

void SetColorBlindMode(bool a_On)
{
    SaveStateManager::Instance().SetFlag(kKey, a_On);
    RefreshLooksInScene();
}

void RefreshLooksInScene()
{
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Instance();
    for (Scene* scene : {&engine.CurrentScene(), &engine.PersistentScene()})
        for (GameObject* root : scene->Roots())
            root->BroadcastMessage("RefreshLooks", {}, SendOptions::DontRequireReceiver);
}

// ---------------------------------------------------------------------------------------------------------
// Snake patterns

SnakePattern SnakePatternForLetter(char a_Letter)
{
    switch (a_Letter)
    {
    case 'G':
        return SnakePattern::Dots;
    case 'B':
        return SnakePattern::Chevrons;
    case 'Y':
        return SnakePattern::Checks;
    case 'M':
        return SnakePattern::Rings;
    case 'C':
        return SnakePattern::Spine;
    default:
        return SnakePattern::Stripes;
    }
}

float PatternCoverage(SnakePattern a_Pattern, glm::vec2 a_At)
{
    // Every pattern repeats within the tile (0.5 cells along), so the parts join without a seam.
    const float x = a_At.x, y = a_At.y;
    switch (a_Pattern)
    {
    case SnakePattern::Stripes:
        return Fract((x + 0.9f * y) / 0.25f) < 0.42f ? 1.0f : 0.0f;
    case SnakePattern::Dots:
    {
        const float r = 0.075f;
        const glm::vec2 spots[] = {{0.125f, 0.12f}, {0.375f, -0.12f}, {-0.125f, -0.12f}, {0.625f, 0.12f}};
        for (glm::vec2 s : spots)
            if (glm::length(glm::vec2(x, y) - s) < r) return 1.0f;
        return 0.0f;
    }
    case SnakePattern::Chevrons:
        return Fract((x + 1.1f * std::fabs(y)) / 0.25f) < 0.38f ? 1.0f : 0.0f;
    case SnakePattern::Checks:
        return (static_cast<int>(std::floor(x / 0.125f)) + (y > 0.0f ? 1 : 0)) % 2 == 0 ? 1.0f : 0.0f;
    case SnakePattern::Rings:
        return Fract(x / 0.25f) < 0.28f ? 1.0f : 0.0f;
    case SnakePattern::Spine:
        return std::fabs(y) < 0.065f ? 1.0f : 0.0f;
    }
    return 0.0f;
}

std::shared_ptr<Texture> MakeSnakePatternTexture(char a_Letter, bool a_LightMarks)
{
    // Two tiles along a part (u 0 ... 1) and two around it (v 0 ... 1): the half of the tube the viewer
    // sees (v 0.5 ... 1, from the bottom edge to the top edge) is one tile, and the hidden half repeats it.
    const SnakePattern pattern = SnakePatternForLetter(a_Letter);
    const int w = 2 * kTileTexelsAlong, h = 2 * kTileTexelsAround;
    auto tex = Texture::Create(w, h);
    const Color ink = a_LightMarks ? Color{1.0f, 0.97f, 0.9f, 0.62f} : Color{0.1f, 0.08f, 0.13f, 0.58f};
    for (int ty = 0; ty < h; ++ty)
        for (int tx = 0; tx < w; ++tx)
        {
            float covered = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                {
                    const float u = (tx + (sx + 0.5f) / kSamples) / w;
                    const float v = (ty + (sy + 0.5f) / kSamples) / h;
                    const float along = Fract(u * 2.0f) * 0.5f;
                    // Around the tube the height the viewer sees goes with the cosine.
                    const float across = -std::cos(kPi * Fract(v * 2.0f)) * kHalfThickness;
                    covered += PatternCoverage(pattern, {along, across});
                }
            covered /= static_cast<float>(kSamples * kSamples);
            tex->SetPixel(tx, ty, Color{ink.r, ink.g, ink.b, ink.a * covered});
        }
    tex->SetFilter(TextureFilter::Bilinear);
    tex->SetWrap(TextureWrap::Repeat);
    tex->SetName(std::string("SnakePattern/") + a_Letter);
    return tex;
}

std::shared_ptr<Texture> SnakePatternTexture(char a_Letter)
{
    return RenderAssets::FindTexture(std::string("SnakePattern/") + a_Letter);
}

// ---------------------------------------------------------------------------------------------------------
// Fruit and portal marks

MarkShape FruitMarkShape(int a_Variant)
{
    static const MarkShape kShapes[kFruitColorCount] = {
        MarkShape::Circle, MarkShape::Square, MarkShape::Triangle, MarkShape::Diamond, MarkShape::Cross};
    return kShapes[((a_Variant % kFruitColorCount) + kFruitColorCount) % kFruitColorCount];
}

MarkShape PortalMarkShape(int a_PairIndex)
{
    // As the level text writes the pairs: ( ) round, [ ] square, { } pointed.
    static const MarkShape kShapes[kPortalColorCount] = {MarkShape::Circle, MarkShape::Square,
                                                         MarkShape::Triangle};
    return kShapes[((a_PairIndex % kPortalColorCount) + kPortalColorCount) % kPortalColorCount];
}

namespace
{
// The outline of a shape a_Radius across from a_Centre (convex, so a fan fills it).
std::vector<glm::vec2> ShapePoints(MarkShape a_Shape, glm::vec2 a_Centre, float a_Radius)
{
    std::vector<glm::vec2> points;
    auto regular = [&](int a_Corners, float a_Turn, float a_Scale)
    {
        for (int i = 0; i < a_Corners; ++i)
        {
            const float a = a_Turn + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(a_Corners);
            points.push_back(a_Centre + a_Radius * a_Scale * glm::vec2(std::cos(a), std::sin(a)));
        }
    };
    switch (a_Shape)
    {
    case MarkShape::Circle:
        regular(28, 0.0f, 1.0f);
        break;
    case MarkShape::Square:
        regular(4, kPi / 4.0f, 1.15f);
        break;
    case MarkShape::Triangle:
        regular(3, kPi / 2.0f, 1.25f);
        break;
    case MarkShape::Diamond:
        regular(4, 0.0f, 1.2f);
        break;
    case MarkShape::Cross:
        break; // two bars, drawn apart
    }
    return points;
}
} // namespace

void AddMark(MeshBuilder& a_Builder, MarkShape a_Shape, glm::vec2 a_Centre, float a_Radius)
{
    const Color rim = Rgb(0x1b1724), fill = Rgb(0xfbf7ee);
    const float edge = 0.3f * a_Radius;
    if (a_Shape == MarkShape::Cross)
    {
        const glm::vec2 d1 = glm::vec2(0.72f, 0.72f) * a_Radius, d2 = glm::vec2(0.72f, -0.72f) * a_Radius;
        a_Builder.Line(a_Centre - d1, a_Centre + d1, 0.55f * a_Radius + 2.0f * edge, rim);
        a_Builder.Line(a_Centre - d2, a_Centre + d2, 0.55f * a_Radius + 2.0f * edge, rim);
        a_Builder.Layer();
        a_Builder.Line(a_Centre - d1, a_Centre + d1, 0.55f * a_Radius, fill);
        a_Builder.Line(a_Centre - d2, a_Centre + d2, 0.55f * a_Radius, fill);
        return;
    }
    const std::vector<glm::vec2> inner = ShapePoints(a_Shape, a_Centre, a_Radius);
    // The rim: the same shape grown about its centre by about the rim's width.
    const float grow = (a_Shape == MarkShape::Triangle ? 2.0f : 1.0f) * edge;
    std::vector<glm::vec2> outer;
    for (glm::vec2 p : inner)
        outer.push_back(a_Centre + (p - a_Centre) * ((glm::length(p - a_Centre) + grow) /
                                                     std::max(1e-4f, glm::length(p - a_Centre))));
    a_Builder.Polygon(outer, rim);
    a_Builder.Layer();
    a_Builder.Polygon(inner, fill);
}

namespace
{
// Depth just in front of everything a mesh holds (smaller z is nearer the camera).
float InFrontOf(const Mesh& a_Mesh)
{
    float nearest = 0.0f;
    for (const glm::vec3& p : a_Mesh.m_Positions)
        nearest = std::min(nearest, p.z);
    return nearest - 2.0f * MeshBuilder::kLayerStep;
}
} // namespace

std::shared_ptr<Mesh> MarkedFruitMesh(int a_Variant)
{
    const int variant = ((a_Variant % kFruitColorCount) + kFruitColorCount) % kFruitColorCount;
    std::shared_ptr<Mesh> plain = RenderAssets::FindMesh("Art/Fruit/" + std::to_string(variant));
    if (plain == nullptr) return nullptr;
    // Made again when the board art was made afresh.
    static std::map<int, std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Mesh>>> s_Made;
    auto& [source, marked] = s_Made[variant];
    if (source != plain || marked == nullptr)
    {
        marked = std::make_shared<Mesh>(*plain);
        marked->m_Name = plain->m_Name + "/Marked";
        MeshBuilder b(*marked, InFrontOf(*plain));
        // On the middle of the skin, a little low, clear of the stem and the leaf.
        AddMark(b, FruitMarkShape(variant), {0.0f, -0.06f}, 0.1f);
        source = plain;
    }
    return marked;
}

std::shared_ptr<Mesh> PortalMarkMesh(int a_PairIndex)
{
    const int pair = ((a_PairIndex % kPortalColorCount) + kPortalColorCount) % kPortalColorCount;
    static std::map<int, std::shared_ptr<Mesh>> s_Made;
    std::shared_ptr<Mesh>& mesh = s_Made[pair];
    if (mesh == nullptr)
    {
        mesh = std::make_shared<Mesh>();
        mesh->m_Name = "PortalMark";
        MeshBuilder b(*mesh, 0.0f);
        // On a dark disc over the swirl's middle, so that the turning swirl never reads as part of it.
        b.Disc({0.0f, 0.0f}, 0.27f, Rgb(0x1b1724), 36);
        b.Layer();
        AddMark(b, PortalMarkShape(pair), {0.0f, 0.0f}, 0.16f);
    }
    return mesh;
}

} // namespace ff
