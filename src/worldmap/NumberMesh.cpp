/*
 * Builds the number as one mesh, four vertices and two triangles per character, with DigitAtlasRow
 * choosing the strip of the atlas each quad shows. An empty number gives a mesh whose single
 * submesh has no indices.
 */
#include "worldmap/NumberMesh.h"

namespace ff
{
int DigitAtlasRow(char a_Char)
{
    if (a_Char >= '0' && a_Char <= '9') return a_Char - '0';
    if (a_Char == '*') return kDigitAtlasStarRow;
    return kDigitAtlasBlankRow;
}

std::shared_ptr<Mesh> BuildNumberMesh(const std::string& a_Number, bool a_Completed)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->m_Name = "Number " + a_Number;
    SubMesh sub;
    const float n = static_cast<float>(a_Number.size());
    // The centre of the column; the quad takes 0.125 to each side, so 0.125 to 0.375 on the left
    // and 0.625 to 0.875 on the right.
    const float u = a_Completed ? 0.75f : 0.25f;
    const float rowHeight = 1.0f / static_cast<float>(kDigitAtlasRows);
    for (size_t i = 0; i < a_Number.size(); ++i)
    {
        const float c = static_cast<float>(i) - (n - 1.0f) * 0.5f;
        const float r = static_cast<float>(DigitAtlasRow(a_Number[i]));
        // V runs upwards while rows count from the top: row 3 spans 0.8125 down to 0.75.
        const float vTop = 1.0f - rowHeight * r, vBottom = 1.0f - rowHeight * (r + 1.0f);
        // Taken before the insert, so the indices point at this character's own vertices: 0, 4, 8
        // and so on.
        const uint32_t base = static_cast<uint32_t>(mesh->m_Positions.size());
        mesh->m_Positions.insert(mesh->m_Positions.end(), {{c - 0.5f, 1.0f, -0.2f},
                                                           {c + 0.5f, 1.0f, -0.2f},
                                                           {c - 0.5f, -1.0f, -0.2f},
                                                           {c + 0.5f, -1.0f, -0.2f}});
        mesh->m_Uvs.insert(
            mesh->m_Uvs.end(),
            {{u - 0.125f, vTop}, {u + 0.125f, vTop}, {u - 0.125f, vBottom}, {u + 0.125f, vBottom}});
        sub.m_Indices.insert(sub.m_Indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    }
    mesh->m_SubMeshes.push_back(std::move(sub));
    return mesh;
}
} // namespace ff
