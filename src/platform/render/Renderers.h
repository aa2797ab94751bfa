// The components that draw: `MeshFilter` holds the mesh of an object, `MeshRenderer` draws it with
// one material per sub-mesh, `SpriteRenderer` draws a flat textured quad. All drawing components
// derive from `Renderer` (materials and a sorting order), so "every renderer in a hierarchy" finds
// meshes, sprites and particle systems alike.
//
// Shared and own materials: `SharedMaterials()` are the materials as the data gave them, possibly used
// by many objects; `GetMaterial(i)` gives this renderer its own copy of slot i on first use (named
// "<name> (Instance)") so that setting a parameter changes only this object.
//
// Draw order (see RenderFrame.h): opaque materials first with depth, then blended ones by sorting order
// (lower first), then far to near.
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace ff
{
// ---------------------------------------------------------------------------------------------------------
// Renderer: the base of every drawing component

class Renderer : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Materials", &Renderer::m_Materials);
        b.Field("m_SortingOrder", &Renderer::m_SortingOrder);
    }

    // ---- materials
    size_t MaterialCount() const { return m_Materials.size(); }
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> a_Materials);
    // Slot 0 (nullptr when there is none).
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> a_Material); // makes it the only slot
    // This renderer's own copy of a slot, made on first use; nullptr for an empty or missing slot.
    Material* GetMaterial(size_t a_Slot = 0);
    std::vector<Material*> GetMaterials();

    // ---- draw order
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int a_Order) { m_SortingOrder = a_Order; }

  protected:
    std::vector<std::shared_ptr<Material>> m_Materials;
    int m_SortingOrder = 0;

  private:
    std::vector<std::weak_ptr<Material>> m_Owned; // the copies this renderer made, per slot
};

// ---------------------------------------------------------------------------------------------------------
// MeshFilter: the mesh of an object

class MeshFilter : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Mesh", &MeshFilter::m_Mesh);
    }

    const std::shared_ptr<Mesh>& SharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> a_Mesh);
    // This object's own copy of the mesh, made on first use, for editing. Call MarkMeshChanged() after
    // editing it so that the backend uploads it again.
    Mesh* GetMesh();
    void MarkMeshChanged();
    // Increases with every change; the backend compares it with what it uploaded.
    uint64_t ChangeStamp() const { return m_ChangeStamp; }

  private:
    std::shared_ptr<Mesh> m_Mesh;
    std::weak_ptr<Mesh> m_Owned; // the copy this filter made
    uint64_t m_ChangeStamp = 0;
};

// The stamp counter behind MeshFilter::ChangeStamp(), shared by everything that makes meshes each frame.
uint64_t NextMeshChangeStamp();

// ---------------------------------------------------------------------------------------------------------
// MeshRenderer: draws the object's MeshFilter, sub-mesh i with material slot i (the last slot serves
// sub-meshes beyond the list; a renderer without materials draws nothing)

class MeshRenderer : public Renderer
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b) { Renderer::Describe(b); }
};

// ---------------------------------------------------------------------------------------------------------
// SpriteRenderer: a flat quad in the object's xy plane, m_Size world units large, placed so that the
// object's position is at m_Pivot (0,0 bottom-left, 1,1 top-right). Drawn with the material of slot 0,
// or a built-in "Sprite" material when there is none; m_Sprite and m_Color override that material's
// main texture and multiply its colour.

class SpriteRenderer : public Renderer
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        Renderer::Describe(b);
        b.Field("m_Sprite", &SpriteRenderer::m_Sprite);
        b.Field("m_Color", &SpriteRenderer::m_Color);
        b.Field("m_Size", &SpriteRenderer::m_Size);
        b.Field("m_Pivot", &SpriteRenderer::m_Pivot);
        b.Field("m_FlipX", &SpriteRenderer::m_FlipX);
        b.Field("m_FlipY", &SpriteRenderer::m_FlipY);
    }

    std::shared_ptr<Texture> m_Sprite;
    Color m_Color{1, 1, 1, 1};
    glm::vec2 m_Size{1.0f, 1.0f};
    glm::vec2 m_Pivot{0.5f, 0.5f};
    bool m_FlipX = false;
    bool m_FlipY = false;

    // The material a sprite without one is drawn with (shared by all such sprites).
    static const std::shared_ptr<Material>& DefaultMaterial();
};
} // namespace ff
