/*
 * Gives each holder a private copy of a shared material or mesh the first time an editable one is
 * requested. A weak pointer to that copy sits beside the strong pointer in use: while both name
 * the same object it is the holder's own, and anything else counts as shared and is copied again.
 * Mesh changes also take a new stamp from one counter, which lets a backend notice them.
 */
#include "platform/render/Renderers.h"

#include <algorithm>

namespace ff
{
// ---------------------------------------------------------------------------------------------------------
// Renderer

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> a_Materials)
{
    m_Materials = std::move(a_Materials);
    // Forgetting the copies makes even a former own copy, passed back in here, count as shared, so
    // the next GetMaterial() clones it.
    m_Owned.clear();
}

std::shared_ptr<Material> Renderer::SharedMaterial() const
{
    return m_Materials.empty() ? nullptr : m_Materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> a_Material)
{
    SetSharedMaterials({std::move(a_Material)});
}

Material* Renderer::GetMaterial(size_t a_Slot)
{
    if (a_Slot >= m_Materials.size() || m_Materials[a_Slot] == nullptr) return nullptr;
    // Field loading can fill m_Materials without the setter, so the two lists may differ in length
    // until here.
    m_Owned.resize(m_Materials.size());
    // A slot holds our own copy when it still holds the copy we made (data may have replaced it since).
    if (m_Owned[a_Slot].lock() != m_Materials[a_Slot])
    {
        m_Materials[a_Slot] = m_Materials[a_Slot]->Clone();
        m_Owned[a_Slot] = m_Materials[a_Slot];
    }
    return m_Materials[a_Slot].get();
}

std::vector<Material*> Renderer::GetMaterials()
{
    std::vector<Material*> out;
    // Empty slots yield nullptr, so indices in the result match the slots.
    for (size_t i = 0; i < m_Materials.size(); ++i)
        out.push_back(GetMaterial(i));
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// MeshFilter

uint64_t NextMeshChangeStamp()
{
    // The first stamp handed out is 1, which keeps 0 for a filter that was never marked.
    static uint64_t stamp = 0;
    return ++stamp;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> a_Mesh)
{
    m_Mesh = std::move(a_Mesh);
    m_Owned.reset();
    MarkMeshChanged();
}

Mesh* MeshFilter::GetMesh()
{
    if (m_Mesh == nullptr) return nullptr;
    if (m_Owned.lock() != m_Mesh)
    {
        m_Mesh = std::make_shared<Mesh>(*m_Mesh);
        m_Owned = m_Mesh;
        MarkMeshChanged();
    }
    return m_Mesh.get();
}

void MeshFilter::MarkMeshChanged()
{
    m_ChangeStamp = NextMeshChangeStamp();
}

// ---------------------------------------------------------------------------------------------------------
// SpriteRenderer

const std::shared_ptr<Material>& SpriteRenderer::DefaultMaterial()
{
    static const std::shared_ptr<Material> material = Material::Create("Sprite", "Default Sprite");
    return material;
}
} // namespace ff
