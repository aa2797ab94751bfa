// The mesh of one kind of snake part, and its vertices laid along a body path.
//
// A part is a tube around its axis: rings of vertices across the cell from x = -0.5 (the end towards the
// tail) to x = 0.5 (towards the head), each ring a circle in the plane of the side direction (+y) and the
// depth (z). The body is an even tube, the head a ball on a short neck that closes at the front, the tail
// narrows to a point. The head also carries an eye patch on the side that faces the camera (-z).
//
// Every vertex is kept as its rest place in the straight part (x along the axis, y to the side, z in
// depth). To pose the part, each vertex is carried to the body path at the parameter its x gives, and
// its side and depth offsets are turned with the path, so that a bent part is a smooth circular arc.
#pragma once

#include "BodyPath.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace snakeposes
{
enum class PartKind
{
    Head,
    Body,
    Tail,
};

struct RestVertex
{
    glm::vec3 m_Position; // in the straight part, which is also the mesh as stored
    glm::vec3 m_Normal;
    glm::vec2 m_Uv; // u along the body (0 at the tail end, 1 at the head end), v around it
    glm::vec4 m_Colour;
};

struct SubMesh
{
    std::string m_Material;
    std::vector<std::uint32_t> m_Indices; // triangles, counter-clockwise about the outward normal
};

class PartShape
{
  public:
    explicit PartShape(PartKind a_Kind);

    const std::vector<RestVertex>& Vertices() const { return m_Vertices; }
    const std::vector<SubMesh>& SubMeshes() const { return m_SubMeshes; }

    // Vertex positions with the part's window starting at path parameter a_Window (0: all in the old
    // cell, 1: all in the new one). a_Length shrinks the part about the middle of its window and its
    // thickness with it (1: whole, 0: collapsed to one point); a_Swell widens the head's ball (idle).
    std::vector<glm::vec3> Pose(const BodyPath& a_Path, float a_Window, float a_Length = 1.0f,
                                float a_Swell = 0.0f) const;

    static const char* GroupName(PartKind a_Kind); // "Head", "Body", "Tail"
    static const char* MeshName(PartKind a_Kind);  // "SnakeHead", "SnakeBody", "SnakeTail"

  private:
    // Appends a tube of rings at the axial places a_X with radii a_Radius, and its triangles.
    void AddTube(const std::vector<float>& a_X, const std::vector<float>& a_Radius);
    void AddEye();

    std::vector<RestVertex> m_Vertices;
    std::vector<SubMesh> m_SubMeshes;
};
} // namespace snakeposes
