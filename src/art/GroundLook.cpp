/*
 * Turns the grid cells of a piece's occupier into a coloured mass mesh. Ground and goal slots
 * follow the same path: pick a palette from their own tile set or the level's, read the cells,
 * fill in a MassStyle and let BuildMass write the mesh. They part at the end, where ground is
 * merged into a batch object shared through a static reference, while a slot shows its mesh on its
 * own object.
 */
#include "art/GroundLook.h"

#include "art/BoardArt.h"
#include "art/LevelBackdrop.h"
#include "art/MassMesh.h"
#include "art/TilesetPalette.h"
#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "platform/render/MeshMerge.h"
#include "platform/render/Renderers.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace ff
{
namespace
{
constexpr float kGroundDepth = 0.6f; // behind every piece
constexpr float kSlotDepth = 0.5f;

std::vector<Point2DI> ShapeOf(const GameObject& a_Object)
{
    // A piece without an occupier counts as one cell at its own origin. An occupier's empty shape
    // stays empty, and both callers then draw nothing.
    if (const IOccupier* occupier = a_Object.GetComponent<IOccupier>()) return occupier->Shape();
    return {Point2DI(0, 0)};
}

// Adds a piece's ground to the one mesh that draws all ground of its scene, made with the first.
void DrawWithTheStaticGround(GameObject& a_Piece, const std::shared_ptr<Mesh>& a_Mesh)
{
    static Ref<GameObject> s_Batch;
    GameObject* batch = s_Batch.Get();
    // The static reference outlives a scene, so a batch that is gone, going or in another scene
    // than this piece is replaced.
    if (batch == nullptr || batch->IsDestroyRequested() || batch->OwnerScene() != a_Piece.OwnerScene())
    {
        batch = GameObject::Create(kStaticGroundName);
        auto merged = std::make_shared<Mesh>();
        merged->m_Name = kStaticGroundName;
        // Shown while still empty, so a missing material is found before anything is merged.
        // s_Batch is then not set, and the next piece tries again.
        if (!ShowMesh(*batch, merged))
        {
            GameObject::Destroy(batch);
            ShowMesh(a_Piece, a_Mesh); // says why; the piece shows its own ground then
            return;
        }
        s_Batch = batch;
    }
    MeshFilter* filter = batch->GetComponent<MeshFilter>();
    // From piece space through world space into the batch's space.
    const glm::mat4 placement = batch->GetTransform().WorldToLocal() * a_Piece.GetTransform().LocalToWorld();
    std::vector<CombineEntry> parts;
    for (size_t s = 0; s < a_Mesh->m_SubMeshes.size(); ++s)
        parts.push_back({a_Mesh, s, placement});
    MergeInto(*filter->SharedMesh(), parts);
    // The merge changed the mesh in place behind the same pointer, so the filter has to be told.
    filter->MarkMeshChanged();
}
} // namespace

std::string CurrentTileset()
{
    if (GameObject* backdrop = Engine::Instance().Find("LevelBackdrop"))
        if (const LevelBackdrop* b = backdrop->GetComponent<LevelBackdrop>())
            if (!b->m_Tileset.empty()) return b->m_Tileset;
    return "T1";
}

void GroundLook::Start()
{
    const TilesetPalette& pal = PaletteFor(m_Tileset.empty() ? CurrentTileset() : m_Tileset);
    std::vector<Point2DI> cells = ShapeOf(GetGameObject());
    if (cells.empty()) return;
    const glm::vec3 origin = GetTransform().LocalPosition();

    MassStyle style;
    style.m_OutlineColor = pal.m_Outline;
    int top = cells.front().Y;
    for (Point2DI c : cells)
        top = std::max(top, c.Y);
    // Cells are centred on whole coordinates, so the top edge lies half a unit above the highest
    // row: row 2 gives 2.5.
    const float topY = static_cast<float>(top) + 0.5f;
    style.m_Fill = [topY, pal](glm::vec2 p)
    { return Mix(pal.m_GroundTop, pal.m_GroundDeep, (topY - p.y) / 4.0f); };
    style.m_Specks = true;
    style.m_SpeckColor = Mix(pal.m_Speck, pal.m_GroundTop, 0.25f);
    style.m_Cap = true;
    style.m_CapColor = pal.m_Cap;
    style.m_CapLight = pal.m_CapLight;
    style.m_CapDark = pal.m_CapDark;

    // The level's bottom row stands in the water: it reaches below the surface.
    if (const GridLogic* grid = GetGameObject().GetComponentInParent<GridLogic>())
    {
        // Level row 0 counted in the piece's own rows: a piece at local y 3 gets -3. The depth
        // below is likewise made relative by subtracting origin.y.
        style.m_ExtendRow = -static_cast<int>(std::lround(origin.y));
        style.m_ExtendTo = LevelBackdrop::WaterSurface(grid->m_DeathY) - 2.2f - origin.y;
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "Ground";
    MeshBuilder b(*mesh, kGroundDepth);
    BuildMass(b, cells, style);
    DrawWithTheStaticGround(GetGameObject(), mesh);
}

void SlotLook::Awake()
{
    const TilesetPalette& pal = PaletteFor(m_Tileset.empty() ? CurrentTileset() : m_Tileset);
    GameObject* piece = GetGameObject().Parent();
    std::vector<Point2DI> cells = piece != nullptr ? ShapeOf(*piece) : std::vector<Point2DI>{Point2DI(0, 0)};
    if (cells.empty()) return;
    // Centre this object on the cells, so that the slot's pulse grows it from its middle.
    glm::vec2 centre{0.0f};
    for (Point2DI c : cells)
        centre += glm::vec2(static_cast<float>(c.X), static_cast<float>(c.Y));
    centre /= static_cast<float>(cells.size());
    GetTransform().SetLocalPosition({centre.x, centre.y, 0.0f});

    const glm::vec2 shift = -centre;
    MassStyle style;
    style.m_OutlineWidth = 0.06f;
    style.m_CornerRadius = 0.2f;
    style.m_FilletRadius = 0.12f;
    style.m_OutlineColor = pal.m_SlotRim;
    const Color fill = pal.m_SlotFill;
    // Taken in unshifted cell coordinates, which BuildMass uses when it asks for colours; the
    // shading reaches the full fill 0.4 below this edge.
    const float topY = [&]
    {
        int top = cells.front().Y;
        for (Point2DI c : cells)
            top = std::max(top, c.Y);
        return static_cast<float>(top) + 0.5f;
    }();
    // Darker under the top edge, as a hollow in shadow.
    style.m_Fill = [fill, topY](glm::vec2 p) { return Mix(Scale(fill, 0.7f), fill, (topY - p.y) * 2.5f); };

    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "GoalSlot";
    MeshBuilder b(*mesh, kSlotDepth);
    // Drawn a little smaller than the cells, so that the rim sits inside them.
    BuildMass(b, cells, style);
    // Shifting before scaling shrinks the mass about its middle. For cells (0,0) and (1,0) the
    // centre is 0.5, so the right edge at 1.5 becomes 1.0, then 0.86.
    for (glm::vec3& p : mesh->m_Positions)
    {
        p.x = (p.x + shift.x) * 0.86f;
        p.y = (p.y + shift.y) * 0.86f;
    }
    ShowMesh(GetGameObject(), mesh);
}
} // namespace ff
