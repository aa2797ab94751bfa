/*
 * Keeps the list of enabled cameras and turns points between world, viewport and screen space for
 * an orthographic view. Cameras enter and leave one shared list through OnEnable and OnDisable;
 * AllCameras filters and sorts it, and Main picks from that result. The conversions meet in
 * viewport space: screen points pass through PixelRect, world points through ViewMatrix and the
 * half-extents also used by ProjectionMatrix. A change to the extents in one place therefore has
 * to be made in the others, or picking and drawing drift apart.
 */
#include "platform/render/Camera.h"

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace ff
{
namespace
{
// A function-local static is built on first use, so a camera enabled during static initialisation
// still finds a list.
std::vector<Ref<Camera>>& Enabled()
{
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
} // namespace

bool Ray::IntersectZPlane(float a_Z, glm::vec3& a_Hit) const
{
    // A direction this flat would make the division blow up; a_Hit is left untouched then. A plane
    // behind the origin still counts as a hit, with a negative t.
    if (std::abs(m_Direction.z) < 1e-8f) return false;
    float t = (a_Z - m_Origin.z) / m_Direction.z;
    a_Hit = GetPoint(t);
    return true;
}

void to_json(nlohmann::json& a_Json, CameraClear a_Clear)
{
    a_Json = a_Clear == CameraClear::SolidColor  ? "SolidColor"
             : a_Clear == CameraClear::DepthOnly ? "DepthOnly"
                                                 : "Nothing";
}

void from_json(const nlohmann::json& a_Json, CameraClear& a_Clear)
{
    const std::string s = a_Json.get<std::string>();
    if (s == "SolidColor")
        a_Clear = CameraClear::SolidColor;
    else if (s == "DepthOnly")
        a_Clear = CameraClear::DepthOnly;
    else if (s == "Nothing")
        a_Clear = CameraClear::Nothing;
    else
        throw nlohmann::json::type_error::create(
            302, "clear flags are SolidColor, DepthOnly or Nothing, not " + s, &a_Json);
}

// ---------------------------------------------------------------------------------------------------------
// The enabled cameras

void Camera::OnEnable()
{
    auto& list = Enabled();
    // The search keeps a repeated enable from listing, and so returning, the camera twice.
    if (std::find(list.begin(), list.end(), Ref<Camera>(this)) == list.end()) list.emplace_back(this);
}

void Camera::OnDisable()
{
    std::erase_if(Enabled(), [this](const Ref<Camera>& r) { return r.Get() == this || r.IsNone(); });
}

std::vector<Camera*> Camera::AllCameras()
{
    // Dead references must go first, because the loop below dereferences each Get() without a
    // check.
    std::erase_if(Enabled(), [](const Ref<Camera>& r) { return r.IsNone(); });
    std::vector<Camera*> out;
    for (const auto& r : Enabled())
        if (Camera* c = r.Get(); c->IsActiveAndEnabled() && !c->GetGameObject().IsDestroyRequested())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b)
                     {
                         if (a->m_Depth != b->m_Depth) return a->m_Depth < b->m_Depth;
                         // Equal depths fall back to the instance ID, so the order does not depend
                         // on when each camera was enabled.
                         return a->GetInstanceID() < b->GetInstanceID();
                     });
    return out;
}

Camera* Camera::Main()
{
    std::vector<Camera*> all = AllCameras();
    // The list is sorted by depth, so among several tagged cameras the lowest one wins.
    for (Camera* c : all)
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

// ---------------------------------------------------------------------------------------------------------
// View

Rect Camera::PixelRect() const
{
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const float x0 = std::clamp(m_Rect.x, 0.0f, 1.0f), y0 = std::clamp(m_Rect.y, 0.0f, 1.0f);
    // Both edges are clamped rather than the size, so a rectangle hanging off the screen is cut: x
    // 0.75 and width 0.5 on 800 pixels give x 600 and width 200.
    const float x1 = std::clamp(m_Rect.x + m_Rect.z, 0.0f, 1.0f),
                y1 = std::clamp(m_Rect.y + m_Rect.w, 0.0f, 1.0f);
    return Rect{x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::Aspect() const
{
    Rect r = PixelRect();
    // An empty rectangle counts as square, which keeps the half-width usable as a divisor.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const
{
    // Only position and rotation enter the matrix, so scaling the object does not zoom the view.
    const Transform& t = GetTransform();
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our cameras look along +z; GL's view space looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    const float h = m_OrthographicSize, w = m_OrthographicSize * Aspect();
    return glm::ortho(-w, w, -h, h, m_NearClipPlane, m_FarClipPlane);
}

glm::vec3 Camera::Forward() const
{
    return glm::normalize(GetTransform().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
}

// ---------------------------------------------------------------------------------------------------------
// Conversions

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& a_World) const
{
    // No divide by w is needed in an orthographic view. With size 5 and aspect 2 the half-width is
    // 10, so view x 5 becomes (0.5 + 1) * 0.5 = 0.75.
    glm::vec4 view = ViewMatrix() * glm::vec4(a_World, 1.0f);
    const float h = m_OrthographicSize, w = m_OrthographicSize * Aspect();
    return {(view.x / w + 1.0f) * 0.5f, (view.y / h + 1.0f) * 0.5f, -view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& a_Viewport) const
{
    const float h = m_OrthographicSize, w = m_OrthographicSize * Aspect();
    // Undoes WorldToViewportPoint step by step: 0.75 becomes 0.5 * 10 = 5, and the distance gets
    // its minus sign back.
    glm::vec4 view{(a_Viewport.x * 2.0f - 1.0f) * w, (a_Viewport.y * 2.0f - 1.0f) * h, -a_Viewport.z, 1.0f};
    return glm::vec3(glm::inverse(ViewMatrix()) * view);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& a_Screen) const
{
    Rect r = PixelRect();
    return {r.width > 0.0f ? (a_Screen.x - r.x) / r.width : 0.0f,
            r.height > 0.0f ? (a_Screen.y - r.y) / r.height : 0.0f, a_Screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& a_Viewport) const
{
    Rect r = PixelRect();
    return {r.x + a_Viewport.x * r.width, r.y + a_Viewport.y * r.height, a_Viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& a_World) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(a_World));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& a_Screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(a_Screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& a_Viewport) const
{
    // The near distance goes in as z, which puts the origin on the near plane. The rays of an
    // orthographic view are parallel, so Forward serves for any point.
    return Ray{ViewportToWorldPoint(glm::vec3(a_Viewport, m_NearClipPlane)), Forward()};
}

Ray Camera::ScreenPointToRay(const glm::vec2& a_Screen) const
{
    glm::vec3 vp = ScreenToViewportPoint(glm::vec3(a_Screen, 0.0f));
    return ViewportPointToRay(glm::vec2(vp));
}
} // namespace ff
