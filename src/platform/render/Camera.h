// Camera: an orthographic view of the world, drawn into a rectangle of the screen.
//
// The camera looks along its object's local +z axis with +y up; its orthographic size is half the
// height of the view in world units, and the half-width is size x aspect (the pixel rectangle's width
// over its height). Cameras draw in order of m_Depth (lower first), each clearing as m_ClearFlags says
// and drawing the renderers whose object's layer is in m_CullingMask.
//
// Coordinates:
//   screen point   pixels of the screen, origin bottom-left, y up (as Input reports the mouse);
//                  z is the distance in world units in front of the camera
//   viewport point 0 ... 1 over the camera's rectangle, origin bottom-left; z as for screen points
#pragma once

#include "platform/render/Color.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace ff
{
struct Ray
{
    glm::vec3 m_Origin{0.0f};
    glm::vec3 m_Direction{0.0f, 0.0f, 1.0f}; // unit length
    glm::vec3 GetPoint(float a_Distance) const { return m_Origin + m_Direction * a_Distance; }
    // Where the ray meets the plane z = a_Z; nothing when it runs parallel to it.
    bool IntersectZPlane(float a_Z, glm::vec3& a_Hit) const;
};

// A rectangle: x, y of one corner and its size (the corner and the direction of y depend on the user).
struct Rect
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool Contains(float a_X, float a_Y) const
    {
        return a_X >= x && a_Y >= y && a_X < x + width && a_Y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

enum class CameraClear : uint8_t
{
    SolidColor, // colour and depth
    DepthOnly,
    Nothing
};
void to_json(nlohmann::json& a_Json, CameraClear a_Clear);
void from_json(const nlohmann::json& a_Json, CameraClear& a_Clear);

class Camera : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_OrthographicSize", &Camera::m_OrthographicSize);
        b.Field("m_BackgroundColor", &Camera::m_BackgroundColor);
        b.Field("m_ClearFlags", &Camera::m_ClearFlags);
        b.Field("m_Depth", &Camera::m_Depth);
        b.Field("m_NearClipPlane", &Camera::m_NearClipPlane);
        b.Field("m_FarClipPlane", &Camera::m_FarClipPlane);
        b.Field("m_CullingMask", &Camera::m_CullingMask);
        b.Field("m_Rect", &Camera::m_Rect);
    }

    float m_OrthographicSize = 5.0f;
    Color m_BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClear m_ClearFlags = CameraClear::SolidColor;
    float m_Depth = 0.0f;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;
    int m_CullingMask = -1;                   // bit n: draws objects of layer n
    glm::vec4 m_Rect{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height as fractions of the screen

    // ---- the cameras of the running scenes
    // The first enabled camera tagged "MainCamera", else the enabled camera of lowest depth; nullptr
    // when there is none.
    static Camera* Main();
    // Every enabled camera on an active object, by depth (ties: creation order).
    static std::vector<Camera*> AllCameras();

    // ---- view
    Rect PixelRect() const; // in screen pixels, from m_Rect and the screen size
    float Aspect() const;
    bool DrawsLayer(int a_Layer) const
    {
        return a_Layer >= 0 && a_Layer < 32 && (m_CullingMask >> a_Layer & 1) != 0;
    }
    glm::mat4 ViewMatrix() const;       // world -> view (view space looks along -z, as GL expects)
    glm::mat4 ProjectionMatrix() const; // view -> clip
    glm::vec3 Forward() const;          // world direction of the view

    // ---- conversions
    glm::vec3 WorldToScreenPoint(const glm::vec3& a_World) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& a_Screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& a_World) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& a_Viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& a_Screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& a_Viewport) const;
    // The ray from the near plane through a screen point, along the view.
    Ray ScreenPointToRay(const glm::vec2& a_Screen) const;
    Ray ViewportPointToRay(const glm::vec2& a_Viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};
} // namespace ff
