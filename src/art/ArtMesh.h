// ArtMesh: the drawing kit of the board's looks. Every piece, the ground and the backdrop are flat
// vertex-coloured triangles in the xy plane, built here from a few shapes (convex polygons, discs,
// rings, rounded rectangles, thick lines). Shapes painted later lie closer to the viewer: each call
// of Layer() moves the pen a small step towards the camera, so a dark outline painted first and the
// fill painted over it stay in order under the depth test.
//
//     Mesh mesh;
//     MeshBuilder b(mesh);
//     b.Disc({0, 0}, 0.40f, kOutline);   // outline
//     b.Layer();
//     b.Disc({0, 0}, 0.34f, kFill);      // fill
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Mesh.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace ff
{
// ---------------------------------------------------------------------------------------------------------
// Colours

Color Rgb(unsigned a_Hex, float a_Alpha = 1.0f); // 0xRRGGBB
Color Mix(const Color& a_From, const Color& a_To, float a_T);
Color Scale(const Color& a_Color, float a_Factor); // rgb times the factor, alpha kept
Color WithAlpha(const Color& a_Color, float a_Alpha);

// ---------------------------------------------------------------------------------------------------------
// Point lists

// The corners of a rounded rectangle, counter-clockwise, a_Segments points per quarter circle.
std::vector<glm::vec2> RoundedRectPoints(glm::vec2 a_Min, glm::vec2 a_Max, float a_Radius,
                                         int a_Segments = 6);
// Points of a circle (or an arc from a_From to a_To radians), counter-clockwise.
std::vector<glm::vec2> ArcPoints(glm::vec2 a_Centre, float a_Radius, float a_From, float a_To,
                                 int a_Segments);
// The part of a convex polygon on the side a_Normal points to from the line through a_Point.
std::vector<glm::vec2> ClipConvex(const std::vector<glm::vec2>& a_Polygon, glm::vec2 a_Point,
                                  glm::vec2 a_Normal);

// ---------------------------------------------------------------------------------------------------------
// MeshBuilder

class MeshBuilder
{
  public:
    static constexpr float kLayerStep = 0.002f;
    using Shade = std::function<Color(glm::vec2)>; // the colour at a point

    // Appends to the last sub-mesh of a_Mesh (made when there is none).
    explicit MeshBuilder(Mesh& a_Mesh, float a_Depth = 0.0f);

    // ---- depth of what follows
    void SetDepth(float a_Z) { m_Z = a_Z; }
    float Depth() const { return m_Z; }
    void Layer(int a_Steps = 1) { m_Z -= kLayerStep * static_cast<float>(a_Steps); }

    // ---- shapes
    void Triangle(glm::vec2 a_A, glm::vec2 a_B, glm::vec2 a_C, Color a_Color);
    // A convex polygon as a fan from its first point.
    void Polygon(const std::vector<glm::vec2>& a_Points, Color a_Color);
    void Polygon(const std::vector<glm::vec2>& a_Points, const Shade& a_Shade);
    // A fan from a_Centre over a closed rim (the rim must be visible from the centre): radial shading.
    void Fan(glm::vec2 a_Centre, const std::vector<glm::vec2>& a_Rim, Color a_CentreColor, Color a_RimColor);
    void Disc(glm::vec2 a_Centre, float a_Radius, Color a_Color, int a_Segments = 28);
    void Ellipse(glm::vec2 a_Centre, glm::vec2 a_Radii, float a_Angle, Color a_Color, int a_Segments = 24);
    // A band between two radii, over an arc (a full ring by default).
    void Ring(glm::vec2 a_Centre, float a_Inner, float a_Outer, Color a_Color, float a_From = 0.0f,
              float a_To = 6.2831853f, int a_Segments = 32);
    void Ring(glm::vec2 a_Centre, float a_Inner, float a_Outer, Color a_InnerColor, Color a_OuterColor,
              float a_From, float a_To, int a_Segments);
    void RoundedRect(glm::vec2 a_Min, glm::vec2 a_Max, float a_Radius, Color a_Color);
    void RoundedRect(glm::vec2 a_Min, glm::vec2 a_Max, float a_Radius, const Shade& a_Shade);
    // A four-cornered patch with a colour per corner (a, b, c, d counter-clockwise).
    void Quad(glm::vec2 a_A, glm::vec2 a_B, glm::vec2 a_C, glm::vec2 a_D, Color a_CA, Color a_CB, Color a_CC,
              Color a_CD);
    // A straight stroke of that width with round ends when a_Round is set.
    void Line(glm::vec2 a_From, glm::vec2 a_To, float a_Width, Color a_Color, bool a_Round = true);
    // A stroke through the points (joined by round dots at the bends).
    void Polyline(const std::vector<glm::vec2>& a_Points, float a_Width, Color a_Color);

    Mesh& Target() { return m_Mesh; }

  private:
    uint32_t Vertex(glm::vec2 a_Point, Color a_Color);

    Mesh& m_Mesh;
    SubMesh* m_Sub = nullptr;
    float m_Z = 0.0f;
};
} // namespace ff
