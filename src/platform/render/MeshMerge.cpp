/*
 * Appends transformed pieces of other meshes to one mesh, as triangles of its last submesh. A
 * first pass decides which optional vertex lists the result needs and pads the existing ones. Then
 * each piece copies the vertices its submesh uses and rewrites its indices to the new positions.
 * Throughout, each list in use must stay as long as m_Positions, since one index addresses them
 * all.
 */
#include "platform/render/MeshMerge.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <cstdint>
#include <limits>

namespace ff
{
namespace
{
// Marks a source vertex that has not been copied yet.
constexpr std::uint32_t kUnused = std::numeric_limits<std::uint32_t>::max();

glm::vec3 TurnNormal(const glm::mat3& a_NormalMatrix, const glm::vec3& a_Normal)
{
    const glm::vec3 n = a_NormalMatrix * a_Normal;
    const float length = glm::length(n);
    // A zero-length result cannot be normalised without dividing by zero, so the input normal is
    // kept.
    return length > 0.0f ? n / length : a_Normal;
}
} // namespace

void MergeInto(Mesh& a_Into, const std::vector<CombineEntry>& a_Entries)
{
    // Which lists the result carries: those it has already or any piece brings.
    bool normals = !a_Into.m_Normals.empty(), uvs = !a_Into.m_Uvs.empty(), colors = !a_Into.m_Colors.empty();
    for (const CombineEntry& e : a_Entries)
        if (e.m_Mesh != nullptr)
        {
            normals = normals || !e.m_Mesh->m_Normals.empty();
            uvs = uvs || !e.m_Mesh->m_Uvs.empty();
            colors = colors || !e.m_Mesh->m_Colors.empty();
        }
    const std::size_t before = a_Into.VertexCount();
    // Vertices already present get default values here, so that values pushed later line up with
    // their own vertices.
    if (normals) a_Into.m_Normals.resize(before, glm::vec3(0, 0, -1));
    if (uvs) a_Into.m_Uvs.resize(before, glm::vec2(0.0f));
    if (colors) a_Into.m_Colors.resize(before, glm::vec4(1.0f));
    // The call to back() below needs at least one submesh.
    if (a_Into.m_SubMeshes.empty()) a_Into.m_SubMeshes.emplace_back();
    std::vector<std::uint32_t>& indices = a_Into.m_SubMeshes.back().m_Indices;

    std::vector<std::uint32_t> remap;
    for (const CombineEntry& e : a_Entries)
    {
        if (e.m_Mesh == nullptr || e.m_SubMesh >= e.m_Mesh->m_SubMeshes.size()) continue;
        const Mesh& from = *e.m_Mesh;
        const std::size_t count = from.VertexCount();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
        // where the plain matrix would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(e.m_Matrix)));
        const glm::vec3 facing = TurnNormal(normalMatrix, glm::vec3(0, 0, -1));
        // The map is reset for each entry, because source indices mean something only within their
        // own mesh.
        remap.assign(count, kUnused);
        for (std::uint32_t index : from.m_SubMeshes[e.m_SubMesh].m_Indices)
        {
            if (index >= count) continue; // a broken index names no vertex; its triangle goes below
            if (remap[index] != kUnused) continue;
            // The current size is the index the next push will get. With 4 vertices present,
            // source indices 2, 0, 1 map to 4, 5, 6; a repeated index reuses its first copy.
            remap[index] = static_cast<std::uint32_t>(a_Into.m_Positions.size());
            a_Into.m_Positions.push_back(glm::vec3(e.m_Matrix * glm::vec4(from.m_Positions[index], 1.0f)));
            if (normals)
                a_Into.m_Normals.push_back(
                    index < from.m_Normals.size() ? TurnNormal(normalMatrix, from.m_Normals[index]) : facing);
            if (uvs) a_Into.m_Uvs.push_back(index < from.m_Uvs.size() ? from.m_Uvs[index] : glm::vec2(0.0f));
            if (colors)
                a_Into.m_Colors.push_back(index < from.m_Colors.size() ? from.m_Colors[index]
                                                                       : glm::vec4(1.0f));
        }
        // Whole triangles only: one with an index outside the mesh is left out.
        const std::vector<std::uint32_t>& source = from.m_SubMeshes[e.m_SubMesh].m_Indices;
        // A trailing incomplete triple is ignored: 7 indices give two triangles.
        for (std::size_t t = 0; t + 2 < source.size(); t += 3)
        {
            // This test also guards remap, which has no entry for such an index.
            if (source[t] >= count || source[t + 1] >= count || source[t + 2] >= count) continue;
            indices.push_back(remap[source[t]]);
            indices.push_back(remap[source[t + 1]]);
            indices.push_back(remap[source[t + 2]]);
        }
    }
    // Raised once per call, even when no entry added anything.
    ++a_Into.m_Revision;
}
} // namespace ff
