/*
 * Keeps the grid overlay in step with a stored flag. Start and Update read the flag and pass it to
 * SetEnabled, which acts only when the flag and IsShown disagree, so the polling builds nothing
 * while they match. Building needs a GridLogic in the scene. Until one exists nothing is shown and
 * the next Update tries again.
 */
#include "settings/GridPainter.h"

#include "grid/GridLogic.h"
#include "persistence/SaveStateManager.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderers.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKit.h"

namespace ff
{
namespace
{
bool StoredFlag()
{
    return SaveStateManager::Instance().GetFlag("Grid", "False");
}
} // namespace

std::shared_ptr<Mesh> GridPainter::BuildMesh(int a_Width, int a_Height, float a_HalfThickness)
{
    // Integer halves centre the lines on the origin. For a 10 x 8 field hw is 5 and hh is 4, so
    // the bottom line spans x -5 to 5 and, at half thickness 0.03, y -4.03 to -3.97.
    const int hw = a_Width / 2;
    const int hh = a_Height / 2;
    const glm::vec2 corners[4] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "Grid";
    const glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.35f);
    for (int u = 0; u <= a_Height; ++u)
        for (int i = 0; i < 4; ++i)
        {
            mesh->m_Positions.emplace_back(corners[i].x * static_cast<float>(hw),
                                           static_cast<float>(u - hh) + corners[i].y * a_HalfThickness, 0.0f);
            mesh->m_Normals.emplace_back(0.0f, i < 2 ? -1.0f : 1.0f, 0.0f);
        }
    for (int v = 0; v <= a_Width; ++v)
        for (int i = 0; i < 4; ++i)
        {
            mesh->m_Positions.emplace_back(static_cast<float>(v - hw) + corners[i].x * a_HalfThickness,
                                           corners[i].y * static_cast<float>(hh), 0.0f);
            mesh->m_Normals.emplace_back(i % 2 == 0 ? 1.0f : -1.0f, 0.0f, 0.0f);
        }
    mesh->m_Colors.assign(mesh->m_Positions.size(), colour);
    mesh->m_Uvs.assign(mesh->m_Positions.size(), glm::vec2(0.5f));
    SubMesh lines;
    const int quads = a_Width + a_Height + 2;
    // Each quad owns four consecutive vertices, so quad q starts at 4 * q. A 10 x 8 field gives 11
    // + 9 = 20 quads, 80 vertices and 120 indices.
    for (int q = 0; q < quads; ++q)
        for (int k : {0, 1, 2, 1, 3, 2})
            lines.m_Indices.push_back(static_cast<std::uint32_t>(4 * q + k));
    mesh->m_SubMeshes.push_back(std::move(lines));
    return mesh;
}

void GridPainter::Start()
{
    SetEnabled(StoredFlag());
}

void GridPainter::Update()
{
    SetEnabled(StoredFlag());
}

void GridPainter::OnDestroy()
{
    // The overlay is not a child of this object, so it has to be destroyed explicitly.
    if (GameObject* o = m_Obj.Get()) GameObject::Destroy(o);
}

void GridPainter::CheckBoxChanged()
{
    UIToggle* toggle = UIKit::CurrentToggle();
    if (toggle == nullptr) return;
    // Store before applying: Update follows the stored flag and would otherwise undo the switch on
    // the next frame.
    SaveStateManager::Instance().SetFlag("Grid", toggle->Value());
    SetEnabled(toggle->Value());
}

void GridPainter::SetEnabled(bool a_Var)
{
    if (a_Var && !IsShown())
        EnableGrid();
    else if (!a_Var && IsShown())
    {
        GameObject::Destroy(m_Obj.Get());
        // Dropping the reference makes IsShown false at once, so the overlay can be built again.
        m_Obj = Ref<GameObject>();
        m_Mesh.reset();
    }
}

void GridPainter::EnableGrid()
{
    GameObject* gridObject = Engine::Instance().Find("GridLogic");
    GridLogic* grid = gridObject != nullptr ? gridObject->GetComponent<GridLogic>() : nullptr;
    if (grid == nullptr) return;
    const int w = static_cast<int>(grid->m_Width);
    const int h = static_cast<int>(grid->m_Height);
    m_Mesh = BuildMesh(w, h, m_HalfThickness);
    GameObject* overlay = GameObject::Create("Grid");
    overlay->AddComponent<MeshFilter>()->SetSharedMesh(m_Mesh);
    auto* renderer = overlay->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(m_Mat != nullptr ? m_Mat : RenderAssets::FindMaterial("Art/FlatBlend"));
    renderer->SetSortingOrder(100); // over the board
    // With width 10 the centre lies at 4.5, which puts the outer vertical lines at -0.5 and 9.5
    // relative to the grid.
    overlay->GetTransform().SetPosition(
        gridObject->GetTransform().Position() +
        glm::vec3(static_cast<float>(w / 2) - 0.5f, static_cast<float>(h / 2) - 0.5f, 0.0f));
    m_Obj = overlay;
}
} // namespace ff
