/*
 * Copies one object's named values into the materials of its renderers, and supplies the lookup
 * that finds or creates the block holding them.
 */
#include "art/MaterialBlock.h"

#include "platform/render/Renderers.h"
#include "platform/scene/GameObject.h"

namespace ff
{
void MaterialBlock::Apply()
{
    const MaterialParams& p = m_Params;
    // A block that nobody has written to leaves here, so it costs no renderer walk each frame.
    if (p.m_Floats.empty() && p.m_Colors.empty() && p.m_Vectors.empty()) return;
    for (Renderer* r : GetGameObject().GetComponents<Renderer>())
        for (Material* m : r->GetMaterials())
        {
            if (m == nullptr) continue;
            for (const auto& [name, value] : p.m_Floats)
                m->SetFloat(name, value);
            for (const auto& [name, value] : p.m_Colors)
                m->SetColor(name, value);
            for (const auto& [name, value] : p.m_Vectors)
                m->SetVector(name, value);
        }
}

void InstallMaterialBlockLookup()
{
    SetMaterialParamsLookup(
        [](GameObject& a_Object) -> MaterialParams*
        {
            if (auto* block = a_Object.GetComponent<MaterialBlock>()) return &block->m_Params;
            // Tested after the block itself, so a block already present is returned even without a
            // renderer.
            if (a_Object.GetComponent<Renderer>() == nullptr) return nullptr;
            auto* block = a_Object.AddComponent<MaterialBlock>();
            return block != nullptr ? &block->m_Params : nullptr;
        });
}
} // namespace ff
