/*
 * Builds a level's scenery once, in Start, and afterwards moves just the clouds and the waves, in
 * Update. Start turns the grid's death line into a water surface height and places sky, hills and
 * water relative to it. The mesh functions lay out x and y, while the child objects' transforms
 * supply the depth. Start also stores the wrap limits and the references that Update works from.
 * The grid is read once, so a later change to it rebuilds nothing.
 */
#include "art/LevelBackdrop.h"

#include "art/ArtMath.h"
#include "art/ArtMesh.h"
#include "art/BoardArt.h"
#include "art/TilesetPalette.h"
#include "grid/GridLogic.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <cmath>

namespace ff
{
namespace
{
// Depths: larger is further away. The board lives around 0.
constexpr float kSkyZ = 90.0f;
// The clouds stand between the two rows of hills, so they pass in front of the far one and behind
// the near one.
constexpr float kFarHillsZ = 85.0f;
constexpr float kCloudsZ = 80.0f;
constexpr float kNearHillsZ = 75.0f;
constexpr float kWaterZ = -0.5f; // in front of the board: what falls in sinks out of sight
constexpr float kReach = 120.0f; // how far past the level the backdrop goes, each way

GameObject* Child(GameObject& a_Parent, const std::string& a_Name)
{
    GameObject* o = GameObject::Create(a_Name, &a_Parent);
    return o;
}

// Three stacked quads with matching colours where they meet, so no seam shows; the four heights
// must rise in order. A height of 8 and a surface at -0.7 give -120.7, -0.7, 12 and 128.
std::shared_ptr<Mesh> SkyMesh(const TilesetPalette& a_Pal, float a_X0, float a_X1, float a_Bottom,
                              float a_Low, float a_High, float a_Top)
{
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh, 0.0f);
    const Color high = Mix(a_Pal.m_SkyTop, Scale(a_Pal.m_SkyTop, 0.8f), 0.5f);
    b.Quad({a_X0, a_Bottom}, {a_X1, a_Bottom}, {a_X1, a_Low}, {a_X0, a_Low}, a_Pal.m_SkyBottom,
           a_Pal.m_SkyBottom, a_Pal.m_SkyBottom, a_Pal.m_SkyBottom);
    b.Quad({a_X0, a_Low}, {a_X1, a_Low}, {a_X1, a_High}, {a_X0, a_High}, a_Pal.m_SkyBottom, a_Pal.m_SkyBottom,
           a_Pal.m_SkyTop, a_Pal.m_SkyTop);
    b.Quad({a_X0, a_High}, {a_X1, a_High}, {a_X1, a_Top}, {a_X0, a_Top}, a_Pal.m_SkyTop, a_Pal.m_SkyTop, high,
           high);
    return mesh;
}

// A silhouette from a_X0 to a_X1: its top at a_Height(x), its foot at a_Foot.
template <class F>
std::shared_ptr<Mesh> HillsMesh(float a_X0, float a_X1, float a_Foot, Color a_Color, Color a_Crest,
                                F a_Height)
{
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh, 0.0f);
    // Neighbouring strips take the height at the same x, so their tops join without a gap. A level
    // 10 wide spans -120 to 130, which makes 1000 strips.
    const float step = 0.25f;
    for (float x = a_X0; x < a_X1; x += step)
    {
        const float y0 = a_Height(x), y1 = a_Height(x + step);
        b.Quad({x, a_Foot}, {x + step, a_Foot}, {x + step, y1}, {x, y0}, a_Color, a_Color, a_Crest, a_Crest);
    }
    return mesh;
}

using art::Fract;
// Round hills: overlapping slow waves. Pointed: a row of peaks of varied height.
float HillHeight(float a_X, bool a_Pointed, float a_Base, float a_Rise, float a_Seed)
{
    // The two sines add at most 0.38 either way around 0.62, so the ridge stays between 0.24 and
    // 1.0 of a_Rise above a_Base.
    if (!a_Pointed)
        return a_Base + a_Rise * (0.62f + 0.24f * std::sin(a_X * 0.31f + a_Seed) +
                                  0.14f * std::sin(a_X * 0.13f + 2.1f * a_Seed));
    // Across each 5.5 units peak climbs from 0 to 1 at t = 0.5 and falls back. The index behind
    // vary uses the same expression as t, so it changes where peak is 0 and the ridge does not
    // jump.
    const float period = 5.5f;
    const float t = Fract(a_X / period + a_Seed * 0.37f);
    const float peak = 1.0f - std::abs(t * 2.0f - 1.0f);
    const float idx = std::floor(a_X / period + a_Seed * 0.37f);
    const float vary = 0.65f + 0.35f * std::sin(idx * 2.3f + a_Seed);
    return a_Base + a_Rise * (0.25f + 0.75f * peak * vary);
}

std::shared_ptr<Mesh> CloudMesh(Color a_Color, float a_Width, int a_Variant)
{
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh, 0.0f);
    const Color under = Mix(a_Color, Rgb(0x9fb6cc), 0.18f);
    const float w = a_Width;
    const int puffs = 3 + a_Variant % 3;
    // The shaded underside first, a little lower, then the body over it.
    for (int pass = 0; pass < 2; ++pass)
    {
        const Color c = pass == 0 ? under : a_Color;
        const float dy = pass == 0 ? -0.12f : 0.0f;
        b.RoundedRect({-w * 0.5f, -0.35f + dy}, {w * 0.5f, 0.25f + dy}, 0.3f, c);
        for (int i = 0; i < puffs; ++i)
        {
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(puffs);
            const float x = (t - 0.5f) * w * 0.8f;
            // The sine makes the middle puffs the largest, and the last term enlarges every other
            // one. Variant 0 with 3 puffs has t = 1/6, 1/2, 5/6 and radii of 0.57, 0.80 and 0.57.
            const float r =
                0.42f + 0.3f * std::sin(3.1415927f * t) + 0.08f * static_cast<float>((a_Variant + i) % 2);
            b.Disc({x, 0.15f + r * 0.45f + dy}, r, c, 24);
        }
        b.Layer();
    }
    return mesh;
}

constexpr float kWaveLength = 1.0f;
constexpr float kSwellDepth = 0.3f; // the water body starts this far below the surface, the swell above

std::shared_ptr<Mesh> WaterMesh(const TilesetPalette& a_Pal, float a_X0, float a_X1, float a_Surface,
                                float a_Bottom)
{
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh, 0.0f);
    // The alpha goes from 0.84 near the surface to 1 at 1.6 below it, so a sinking piece fades
    // from sight gradually.
    const Color top = WithAlpha(a_Pal.m_WaterTop, 0.84f);
    const Color mid = WithAlpha(Mix(a_Pal.m_WaterTop, a_Pal.m_WaterDeep, 0.55f), 1.0f);
    const Color deep = WithAlpha(a_Pal.m_WaterDeep, 1.0f);
    const float s = a_Surface;
    // Starts where the foot of the swell strip ends, in the same colour and alpha. If the two
    // blended meshes overlapped, the overlap would show as a stripe.
    b.Quad({a_X0, s - 1.6f}, {a_X1, s - 1.6f}, {a_X1, s - kSwellDepth}, {a_X0, s - kSwellDepth}, mid, mid,
           top, top);
    b.Quad({a_X0, a_Bottom}, {a_X1, a_Bottom}, {a_X1, s - 1.6f}, {a_X0, s - 1.6f}, deep, deep, mid, mid);
    return mesh;
}

// The rolling edge: a gentle swell along the surface with a line of foam on its crest; one period
// is kWaveLength wide, so moving it by one period looks the same.
std::shared_ptr<Mesh> WavesMesh(const TilesetPalette& a_Pal, float a_X0, float a_X1, float a_Surface)
{
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder b(*mesh, 0.0f);
    const Color top = WithAlpha(a_Pal.m_WaterTop, 0.84f);
    const Color foam = WithAlpha(a_Pal.m_WaterFoam, 0.9f);
    auto swell = [a_Surface](float x) { return a_Surface + 0.06f * std::sin(x * 6.2831853f / kWaveLength); };
    const float step = kWaveLength / 8.0f;
    for (float x = a_X0; x < a_X1; x += step)
        b.Quad({x, a_Surface - kSwellDepth}, {x + step, a_Surface - kSwellDepth}, {x + step, swell(x + step)},
               {x, swell(x)}, top, top, top, top);
    b.Layer();
    for (float x = a_X0; x < a_X1; x += step)
    {
        const float y0 = swell(x), y1 = swell(x + step);
        b.Quad({x, y0 - 0.05f}, {x + step, y1 - 0.05f}, {x + step, y1}, {x, y0}, foam, foam, foam, foam);
    }
    return mesh;
}
} // namespace

void LevelBackdrop::Start()
{
    const TilesetPalette& pal = PaletteFor(m_Tileset);
    // Used as they are when no grid is found: a board of 10 by 8 with its death line at -1, which
    // puts the surface at -0.7.
    float width = 10.0f, height = 8.0f, death = -1.0f;
    if (GameObject* gridObject = Engine::Instance().Find("GridLogic"))
        if (const GridLogic* grid = gridObject->GetComponent<GridLogic>())
        {
            width = std::max(1.0f, grid->m_Width);
            height = std::max(1.0f, grid->m_Height);
            death = grid->m_DeathY;
        }
    const float surface = WaterSurface(death);
    const float x0 = -kReach, x1 = width + kReach;
    GameObject& self = GetGameObject();
    // The layers that never move go under "Scenery" when the template gives one (its combiner merges
    // them into one draw on this same frame); the clouds and the water stay apart.
    GameObject* scenery = self.FindChild("Scenery");
    GameObject& still = scenery != nullptr ? *scenery : self;

    GameObject* sky = Child(still, "Sky");
    sky->GetTransform().SetLocalPosition({0, 0, kSkyZ});
    ShowMesh(*sky, SkyMesh(pal, x0, x1, surface - kReach, surface, height + 4.0f, height + kReach));

    const bool pointed = pal.m_PointedHills;
    GameObject* far = Child(still, "FarHills");
    far->GetTransform().SetLocalPosition({0, 0, kFarHillsZ});
    // Taller levels get taller hills. A height of 8 gives 4.4 here and 2.56 for the near row,
    // which therefore stays lower.
    const float farRise = std::max(2.5f, height * 0.55f);
    // The foot is 2 below the surface, where the water is already opaque, so the lower edge of the
    // hills stays hidden.
    ShowMesh(*far,
             HillsMesh(x0, x1, surface - 2.0f, pal.m_FarHills, Mix(pal.m_FarHills, pal.m_SkyBottom, 0.25f),
                       [=](float x) { return HillHeight(x, pointed, surface, farRise, 1.3f); }));

    GameObject* clouds = Child(self, "Clouds");
    clouds->GetTransform().SetLocalPosition({0, 0, kCloudsZ});
    m_Left = -12.0f;
    m_Right = width + 12.0f;
    const int count = std::max(4, static_cast<int>((m_Right - m_Left) / 6.0f));
    for (int i = 0; i < count; ++i)
    {
        GameObject* cloud = Child(*clouds, "Cloud");
        // An even slot plus a shift of at most 0.3 of a slot, so neighbours start in order and t
        // stays below 1. Cloud 1 of 5 gets t = 0.144 and, on a span of 34 from -12, x = -7.1.
        const float t = (static_cast<float>(i) + 0.3f * std::sin(static_cast<float>(i) * 5.1f)) /
                        static_cast<float>(count);
        const float x = m_Left + t * (m_Right - m_Left);
        const float y = height * 0.62f + 1.0f + 2.2f * (0.5f + 0.5f * std::sin(static_cast<float>(i) * 2.7f));
        const float size = 0.8f + 0.35f * (0.5f + 0.5f * std::sin(static_cast<float>(i) * 1.9f + 0.4f));
        cloud->GetTransform().SetLocalPosition({x, y, static_cast<float>(i) * 0.01f});
        cloud->GetTransform().SetLocalScale({size, size, 1.0f});
        ShowMesh(*cloud, CloudMesh(pal.m_Cloud, 2.4f + static_cast<float>(i % 3) * 0.7f, i));
        // Sizes run from 0.8 to 1.15, so larger clouds drift slightly faster, at factors from 0.94
        // to about 1.05.
        m_Clouds.push_back({cloud, 0.7f + 0.3f * size});
    }

    GameObject* nearHills = Child(still, "NearHills");
    nearHills->GetTransform().SetLocalPosition({0, 0, kNearHillsZ});
    const float nearRise = std::max(1.5f, height * 0.32f);
    ShowMesh(*nearHills,
             HillsMesh(x0, x1, surface - 2.0f, pal.m_NearHills, Mix(pal.m_NearHills, pal.m_SkyBottom, 0.2f),
                       [=](float x) { return HillHeight(x, pointed, surface, nearRise, 4.2f); }));

    GameObject* water = Child(self, "Water");
    water->GetTransform().SetLocalPosition({0, 0, kWaterZ});
    ShowMesh(*water, WaterMesh(pal, x0, x1, surface, surface - kReach), "Art/FlatBlend");
    GameObject* waves = Child(*water, "Waves");
    waves->GetTransform().SetLocalPosition({0, 0, -0.01f});
    ShowMesh(*waves, WavesMesh(pal, x0, x1, surface), "Art/FlatBlend");
    m_Waves = waves;
}

void LevelBackdrop::Update()
{
    const float dt = Time::DeltaTime();
    const float span = m_Right - m_Left;
    for (Cloud& c : m_Clouds)
    {
        GameObject* o = c.m_Object.Get();
        if (o == nullptr) continue;
        glm::vec3 p = o->GetTransform().LocalPosition();
        p.x += m_CloudSpeed * c.m_Speed * dt;
        // Subtracting the span instead of setting m_Left keeps the overshoot: with limits -12 and
        // 22, 22.1 becomes -11.9.
        if (p.x > m_Right) p.x -= span;
        o->GetTransform().SetLocalPosition(p);
    }
    if (GameObject* waves = m_Waves.Get())
    {
        // The shift stays within one wave length, where the jump back is invisible because the
        // pattern repeats: 0.99 plus 0.035 becomes 0.025. Without the wrap the mesh would slide
        // away from the level.
        m_WaveShift = std::fmod(m_WaveShift + m_WaveSpeed * dt, kWaveLength);
        glm::vec3 p = waves->GetTransform().LocalPosition();
        p.x = m_WaveShift;
        waves->GetTransform().SetLocalPosition(p);
    }
}
} // namespace ff
