// Mesh: plain vertex and index data of one model, as the renderer draws it and as vertex animation
// deforms it. Vertex k has position k, and normal, uv and colour k when those lists are not empty.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ff
{
// One part of the mesh drawn with one material: triangles as index triples.
struct SubMesh
{
    std::string m_Material;
    std::vector<std::uint32_t> m_Indices;
};

struct Mesh
{
    std::string m_Name;
    std::string m_AnimationGroup; // the point-cache group whose animations drive this mesh, if any
    std::vector<glm::vec3> m_Positions;
    std::vector<glm::vec3> m_Normals;
    std::vector<glm::vec2> m_Uvs;
    std::vector<glm::vec4> m_Colors;
    std::vector<SubMesh> m_SubMeshes;
    // Raised by whoever changes the data, so that a renderer knows when to upload it again.
    std::uint64_t m_Revision = 0;

    std::size_t VertexCount() const { return m_Positions.size(); }
};
} // namespace ff
