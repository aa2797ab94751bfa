// Merging meshes: pieces of several meshes, each placed by its own matrix, appended into one mesh as
// one sub-mesh, so that one draw shows them all.
//
//     std::vector<CombineEntry> parts = {{hills, 0, hillsMatrix}, {sky, 0, skyMatrix}};
//     auto merged = std::make_shared<Mesh>();
//     MergeInto(*merged, parts);           // hills first, then the sky
//
// Only the vertices a piece's triangles use are taken, placed by the matrix (normals turned with it and
// kept of unit length). A vertex list that some pieces have and others lack is filled in for the
// others (normal: the matrix's -z, uv: 0, colour: white), so the lists stay aligned. Triangles keep their
// order, piece after piece: where two pieces meet at one depth, the later one shows, as it would have
// drawn later.
#pragma once

#include "platform/render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace ff
{
// One piece to merge: sub-mesh a_SubMesh of a mesh, placed by a matrix.
struct CombineEntry
{
    std::shared_ptr<const Mesh> m_Mesh;
    std::size_t m_SubMesh = 0;
    glm::mat4 m_Matrix{1.0f};
};

// Appends every entry to the last sub-mesh of a_Into (made when there is none) and raises its revision.
// Entries without a mesh or with a sub-mesh the mesh does not have add nothing.
void MergeInto(Mesh& a_Into, const std::vector<CombineEntry>& a_Entries);
} // namespace ff
