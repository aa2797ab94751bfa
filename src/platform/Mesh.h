// Mesh: plain geometry data, as the renderers draw it and the content tools and animators build it.
//
// Every per-vertex list is either empty or as long as `positions`. Each sub-mesh is one list of
// triangle indices (three per triangle, counter-clockwise seen from the front) drawn with the material
// of the same slot on the renderer; `material` names the material the mesh was made for.
#pragma once

#include "platform/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ff
{
struct SubMesh
{
    std::string material;
    std::vector<uint32_t> indices;
};

struct Mesh
{
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<SubMesh> submeshes;
};
} // namespace ff
