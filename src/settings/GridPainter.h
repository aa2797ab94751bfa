// GridPainter: the overlay of grid lines over the playing field, switched in the settings and kept in
// the progress store's value map under "Grid" ("True" / "False"; a missing entry is created as
// "False").
//
// The overlay is one mesh, built from the field's size: a quad per horizontal line (H + 1 of them,
// bottom first) and per vertical line (W + 1, left first), four vertices each, in the corner order
// (-1, 1), (1, 1), (-1, -1), (1, -1), with normals that point back towards the line. The centre lines
// lie on the cell borders. Our unlit shader does not move vertices, so the corners are pulled in to
// m_HalfThickness of the centre line here instead of one unit out. The overlay object "Grid" stands
// at the top of the scene, at the grid's position + (W/2 - 0.5, H/2 - 0.5, 0) (integer halves).
//
// The setting may be switched by any toggle that writes the value map (the pause menu's, the
// settings screen's): the painter follows the stored value every frame.
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <memory>

namespace ff
{
class GameObject;

class GridPainter : public Component
{
  public:
    std::shared_ptr<Material> m_Mat; // the lines' material; "Art/FlatBlend" when none is given
    std::shared_ptr<Mesh> m_Mesh;    // the built mesh while the overlay exists
    Ref<GameObject> m_Obj;           // the overlay object while it exists
    float m_HalfThickness = 0.03f;   // cells

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Mat", &GridPainter::m_Mat);
        b.Field("m_HalfThickness", &GridPainter::m_HalfThickness);
        b.Message("CheckBoxChanged", &GridPainter::CheckBoxChanged);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The toggle that raised the call (UIKit::CurrentToggle) decides: stored, then applied.
    void CheckBoxChanged();
    void SetEnabled(bool a_Var);
    void EnableGrid();
    bool IsShown() const { return m_Obj.Get() != nullptr; }

    // The overlay mesh of a W x H field (also what the tests check).
    static std::shared_ptr<Mesh> BuildMesh(int a_Width, int a_Height, float a_HalfThickness);
};
} // namespace ff
