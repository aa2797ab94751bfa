/*
 * Gives the level pieces their meshes and keeps the goal's parts in step with its state. The
 * fruit, box and portal looks take a cell, a shape or a name from the piece above them and turn it
 * into a mesh, so equal pieces come out equal whenever they are built. Fruit and portal keep
 * choosing apart from showing: Start or Awake settles the kind or ring, and Dress can run again
 * later for the colour-blind look. The goal works differently, moving two numbers each frame,
 * openness and pulse, and writing them into the scales and material of its named children.
 */
#include "art/PieceLooks.h"

#include "art/ArtMesh.h"
#include "art/BoardArt.h"
#include "art/ColorBlindLooks.h"
#include "art/MassMesh.h"
#include "grid/IOccupier.h"
#include "pieces/Food.h"
#include "pieces/Goal2UV.h"
#include "pieces/WormGoal.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace ff
{
namespace
{
// The nearest object above a_Object (itself included) that carries T.
template <class T> GameObject* OwnerWith(GameObject& a_Object)
{
    for (GameObject* o = &a_Object; o != nullptr; o = o->Parent())
        if (o->GetComponent<T>() != nullptr) return o;
    return nullptr;
}

uint8_t ToByte(float a_Channel)
{
    return static_cast<uint8_t>(std::lround(std::clamp(a_Channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// FruitLook

int FruitLook::VariantForCell(Point2DI a_Cell)
{
    // The casts to unsigned let negative coordinates wrap in a defined way. The shift then folds
    // the high bits into the low ones before the remainder is taken: cell (0, 1) gives 40503, and
    // 40503 ^ 1 = 40502 goes into the remainder. Changing any of these numbers changes which fruit
    // appears in existing levels.
    const uint32_t h =
        static_cast<uint32_t>(a_Cell.X) * 2654435761u ^ static_cast<uint32_t>(a_Cell.Y) * 40503u;
    return static_cast<int>((h ^ (h >> 15)) % static_cast<uint32_t>(kFruitColorCount));
}

void FruitLook::Start()
{
    GameObject* fruit = OwnerWith<Food>(GetGameObject());
    int variant = m_Variant;
    if (variant < 0)
    {
        // The local position is rounded to the nearest cell; with no Food above, the look falls
        // back to cell (0, 0).
        const glm::vec3 p = fruit != nullptr ? fruit->GetTransform().LocalPosition() : glm::vec3(0.0f);
        variant =
            VariantForCell(Point2DI(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
    }
    // Only a preset m_Variant can be out of range here, and it wraps round instead of naming a
    // mesh that does not exist.
    variant %= kFruitColorCount;
    m_Shown = variant;
    Dress();
    // The eaten effects take the fruit's colour.
    if (Food* food = fruit != nullptr ? fruit->GetComponent<Food>() : nullptr)
    {
        const Color c = Mix(FruitColor(variant), Rgb(0xffffff), 0.2f);
        food->m_FruitColorForFX = Food::Color32{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
    }
}

void FruitLook::Dress()
{
    if (m_Shown < 0) return; // not chosen yet: the first frame dresses it
    // A missing marked mesh falls through to the plain one, so the fruit is still looked up by its
    // kind in either mode.
    std::shared_ptr<Mesh> mesh = ColorBlindModeOn() ? MarkedFruitMesh(m_Shown) : nullptr;
    if (mesh == nullptr) mesh = RenderAssets::FindMesh("Art/Fruit/" + std::to_string(m_Shown));
    ShowMesh(GetGameObject(), mesh);
}

// ---------------------------------------------------------------------------------------------------------
// BoxLook

namespace
{
const Color kWoodOutline = Rgb(0x3b2414);
const Color kWoodFrame = Rgb(0xdca662);
const Color kWoodFrameLight = Rgb(0xf0c88a);
const Color kWoodPanel = Rgb(0xae7336);
const Color kWoodGroove = Rgb(0x8a5526);
const Color kNail = Rgb(0x5b3a20);

// Draws the dark edge first and the narrower wood one layer in front, then steps back. PanelPlanks
// does the same, and BuildBox counts its layers on both leaving the depth where they found it.
void Brace(MeshBuilder& a_B, glm::vec2 a_From, glm::vec2 a_To)
{
    a_B.Line(a_From, a_To, 0.17f, kWoodOutline, false);
    a_B.Layer();
    a_B.Line(a_From, a_To, 0.11f, kWoodFrame, false);
    a_B.Layer(-1);
}

void PanelPlanks(MeshBuilder& a_B, glm::vec2 a_Min, glm::vec2 a_Max)
{
    a_B.Polygon({a_Min, {a_Max.x, a_Min.y}, a_Max, {a_Min.x, a_Max.y}},
                [a_Min, a_Max](glm::vec2 p) {
                    return Mix(Scale(kWoodPanel, 0.85f), kWoodPanel,
                               (p.y - a_Min.y) / std::max(0.01f, a_Max.y - a_Min.y));
                });
    a_B.Layer();
    // Grooves start 0.25 above the bottom and stop short of the top edge: a panel 0.66 high gets
    // two, at 0.25 and 0.5.
    for (float y = a_Min.y + 0.25f; y < a_Max.y - 0.05f; y += 0.25f)
        a_B.Line({a_Min.x, y}, {a_Max.x, y}, 0.025f, kWoodGroove, false);
    a_B.Layer(-1);
}
} // namespace

std::shared_ptr<Mesh> BoxLook::BuildBox(const std::vector<Point2DI>& a_Cells)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "Crate";
    MeshBuilder b(*mesh, 0.2f);
    // Must come before the bounds below, which read the first cell; an empty shape gives a mesh
    // without geometry.
    if (a_Cells.empty()) return mesh;

    int x0 = a_Cells[0].X, x1 = x0, y0 = a_Cells[0].Y, y1 = y0;
    std::set<std::pair<int, int>> cells;
    for (Point2DI c : a_Cells)
    {
        x0 = std::min(x0, c.X), x1 = std::max(x1, c.X), y0 = std::min(y0, c.Y), y1 = std::max(y1, c.Y);
        cells.insert({c.X, c.Y});
    }
    // The set drops repeated cells, so its size equals the area of the bounding box only when
    // every cell in it is filled. Three cells in an L span 2 x 2, and 3 is not 4, so they take the
    // other branch.
    const bool rectangle = cells.size() == static_cast<size_t>((x1 - x0 + 1) * (y1 - y0 + 1));
    constexpr float kInset = 0.035f, kFrame = 0.13f;

    if (rectangle)
    {
        const glm::vec2 lo{static_cast<float>(x0) - 0.5f + kInset, static_cast<float>(y0) - 0.5f + kInset};
        const glm::vec2 hi{static_cast<float>(x1) + 0.5f - kInset, static_cast<float>(y1) + 0.5f - kInset};
        b.RoundedRect(lo - 0.05f, hi + 0.05f, 0.14f, kWoodOutline);
        b.Layer();
        b.RoundedRect(
            lo, hi, 0.1f,
            [lo, hi](glm::vec2 p)
            { return Mix(kWoodFrame, kWoodFrameLight, (p.y - lo.y) / std::max(0.01f, hi.y - lo.y)); });
        b.Layer();
        // One panel per cell, framed by bars shared with the neighbours.
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
            {
                // An outer side keeps a full frame inside the inset edge, while an inner side
                // gives up half a frame to each neighbour. For cells 0 and 1, the first panel runs
                // from -0.335 to 0.435 and the second starts at 0.565, leaving one bar 0.13 wide
                // between them.
                const float left = x == x0 ? lo.x + kFrame : static_cast<float>(x) - 0.5f + kFrame * 0.5f;
                const float right = x == x1 ? hi.x - kFrame : static_cast<float>(x) + 0.5f - kFrame * 0.5f;
                const float bottom = y == y0 ? lo.y + kFrame : static_cast<float>(y) - 0.5f + kFrame * 0.5f;
                const float top = y == y1 ? hi.y - kFrame : static_cast<float>(y) + 0.5f - kFrame * 0.5f;
                b.Polygon({{left - 0.03f, bottom - 0.03f},
                           {right + 0.03f, bottom - 0.03f},
                           {right + 0.03f, top + 0.03f},
                           {left - 0.03f, top + 0.03f}},
                          kWoodOutline);
                b.Layer();
                PanelPlanks(b, {left, bottom}, {right, top});
                b.Layer(2);
                Brace(b, {left + 0.02f, bottom + 0.02f}, {right - 0.02f, top - 0.02f});
                // Undoes the steps of 1 and 2 above, so every cell uses the same layers and the
                // depth does not grow with the size of the crate.
                b.Layer(-3);
            }
        // Four steps bring the nails level with the wood of the braces, well in front of the frame
        // they sit on.
        b.Layer(4);
        for (glm::vec2 at :
             {glm::vec2(lo.x + 0.065f, lo.y + 0.065f), glm::vec2(hi.x - 0.065f, lo.y + 0.065f),
              glm::vec2(hi.x - 0.065f, hi.y - 0.065f), glm::vec2(lo.x + 0.065f, hi.y - 0.065f)})
            b.Disc(at, 0.028f, kNail, 10);
        return mesh;
    }

    // Any other shape: one mass of wood with a planked panel in every cell.
    MassStyle style;
    style.m_OutlineWidth = 0.05f;
    style.m_CornerRadius = 0.12f;
    style.m_FilletRadius = 0.08f;
    style.m_OutlineColor = kWoodOutline;
    style.m_Fill = [](glm::vec2) { return kWoodFrame; };
    // BuildMass leaves the builder's depth nearer the viewer, so the panels that follow land on
    // top of the wood.
    BuildMass(b, a_Cells, style);
    // Walks the set, not the list, so a repeated cell gets one panel.
    for (const auto& [x, y] : cells)
    {
        const glm::vec2 c{static_cast<float>(x), static_cast<float>(y)};
        b.Polygon({c + glm::vec2(-0.36f, -0.36f), c + glm::vec2(0.36f, -0.36f), c + glm::vec2(0.36f, 0.36f),
                   c + glm::vec2(-0.36f, 0.36f)},
                  kWoodOutline);
        b.Layer();
        PanelPlanks(b, c - glm::vec2(0.33f), c + glm::vec2(0.33f));
        b.Layer(2);
        Brace(b, c - glm::vec2(0.31f), c + glm::vec2(0.31f));
        b.Layer(-3);
    }
    return mesh;
}

std::shared_ptr<Mesh> BoxLook::SharedCrate(const std::vector<Point2DI>& a_Cells)
{
    // Crates of one shape look alike: one mesh each, built the first time (undo re-creates every crate).
    static std::map<std::vector<std::pair<int, int>>, std::shared_ptr<Mesh>> shapes;
    // The key keeps the order of the cells: the same shape listed in another order gets a mesh of
    // its own.
    std::vector<std::pair<int, int>> key;
    key.reserve(a_Cells.size());
    for (Point2DI c : a_Cells)
        key.emplace_back(c.X, c.Y);
    // A new key inserts a null pointer, and the reference lets the next line fill that entry in
    // place.
    std::shared_ptr<Mesh>& mesh = shapes[key];
    if (mesh == nullptr) mesh = BuildBox(a_Cells);
    return mesh;
}

void BoxLook::Awake()
{
    GameObject* box = GetGameObject().Parent();
    std::vector<Point2DI> cells =
        box != nullptr ? IOccupier::GetShape(box) : std::vector<Point2DI>{Point2DI(0, 0)};
    ShowMesh(GetGameObject(), SharedCrate(cells));
}

// ---------------------------------------------------------------------------------------------------------
// PortalLook

void PortalLook::Awake()
{
    GameObject* portal = GetGameObject().Parent();
    const int index = PortalColorIndex(portal != nullptr ? portal->Name() : "");
    ShowMesh(GetGameObject(), RenderAssets::FindMesh("Art/Portal/Ring/" + std::to_string(index)));
    Dress();
}

void PortalLook::Dress()
{
    // The mark hangs beside the ring, not below it, so it stays upright while the ring turns.
    GameObject* portal = GetGameObject().Parent();
    if (portal == nullptr) return;
    GameObject* mark = portal->FindChild(kMarkName);
    const bool on = ColorBlindModeOn();
    if (mark == nullptr)
    {
        if (!on) return; // made only when first needed
        mark = GameObject::Create(kMarkName, portal);
        const glm::vec3 ring = GetTransform().LocalPosition();
        // A child of the portal, placed at the ring's position but slightly nearer the viewer so
        // that the ring cannot hide it.
        mark->GetTransform().SetLocalPosition({ring.x, ring.y, ring.z - 0.02f});
        ShowMesh(*mark, PortalMarkMesh(PortalColorIndex(portal->Name())));
    }
    // Once made, the mark is kept and only switched on or off, so repeated calls never add a
    // second one.
    mark->SetActive(on);
}

// ---------------------------------------------------------------------------------------------------------
// GoalLook

void GoalLook::Start()
{
    Apply();
}

void GoalLook::Update()
{
    const Goal2UV* state = GetComponent<Goal2UV>();
    const WormGoal* goal = GetGameObject().GetComponentInParent<WormGoal>();
    // A Goal2UV on this object has the last word; the WormGoal above is asked only when there is
    // none, and with neither the flower stays locked.
    const bool open = state != nullptr ? state->open : goal != nullptr && goal->m_Open;
    const float target = open ? 1.0f : 0.0f;
    const float step = m_OpenSpeed * Time::DeltaTime();
    // Moves by a fixed step and stops exactly at the target. At 2.5 openings a second, a full
    // opening takes 0.4 s, and a change of state midway turns back from where it is.
    m_Openness =
        m_Openness < target ? std::min(target, m_Openness + step) : std::max(target, m_Openness - step);
    if (state != nullptr && state->suckPulse) m_Pulse = 1.0f;
    // A pulse fades out in a third of a second once suckPulse is no longer set.
    m_Pulse = std::max(0.0f, m_Pulse - 3.0f * Time::DeltaTime());
    Apply();
}

void GoalLook::Apply()
{
    GameObject& self = GetGameObject();
    // Eased, with a little overshoot as the petals spring open.
    const float t = m_Openness;
    // The sine term is nil at both ends, so closed and open stay at 0 and 1. In between it adds up
    // to 0.12: t = 0.5 gives 0.62, and t = 0.9 gives about 1.01, which is the overshoot.
    const float ease = t * t * (3.0f - 2.0f * t) + 0.12f * std::sin(3.1415927f * t);
    if (GameObject* petals = self.FindChild("Petals"))
    {
        const float s = m_ClosedScale + (1.0f - m_ClosedScale) * ease;
        petals->GetTransform().SetLocalScale({s, s, 1.0f});
        if (MeshRenderer* r = petals->GetComponent<MeshRenderer>())
            if (Material* m = r->GetMaterial())
            {
                // Colour follows plain t, not the eased value, so saturation and brightness do not
                // overshoot with the size.
                m->SetFloat("_Sat", m_ClosedSaturation + (1.0f - m_ClosedSaturation) * t);
                m->SetFloat("_Val", m_ClosedValue + (1.0f - m_ClosedValue) * t);
            }
    }
    if (GameObject* core = self.FindChild("Core"))
    {
        // Half a sine wave: the heart is at normal size when the pulse is 1 or 0 and 1.25 times as
        // large at 0.5.
        const float s = 1.0f + 0.25f * std::sin(m_Pulse * 3.1415927f);
        core->GetTransform().SetLocalScale({s, s, 1.0f});
    }
    if (GameObject* glow = self.FindChild("Glow"))
    {
        // The floor keeps the scale above zero while the goal is locked.
        const float s = std::max(0.001f, ease * (1.0f + 0.2f * m_Pulse));
        glow->GetTransform().SetLocalScale({s, s, 1.0f});
    }
}
} // namespace ff
