/*
 * Moves an orthographic camera over the board's plane at z = 0 by gliding to a target, panning and
 * zooming, and keeps its view inside the grid's box. Pan and zoom both convert screen points with
 * ScreenToXYPlane before and after a change and shift the camera by the difference, so the board
 * follows the pointer or fingers. They share m_TargetLookAt with the glide: a drag or wheel zoom
 * clears it, so the glide does not pull the view back. Clip corrects whatever the other steps
 * left, so it belongs after them in a frame.
 */
#include "camera/CameraMovementBase.h"

#include "input/MappedInput.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/BoxVolume.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace ff
{
void CameraMovementBase::Start()
{
    // HandlePan and HandleZoom read fingers and mouse separately, so a touch must not also arrive
    // as mouse input.
    Input::Instance().SetMouseFromTouches(false);
}

// ---------------------------------------------------------------------------------------------------------
// The view

Camera* CameraMovementBase::GetCamera() const
{
    return GetGameObject().GetComponent<Camera>();
}

float CameraMovementBase::Size() const
{
    const Camera* camera = GetCamera();
    return camera != nullptr ? camera->m_OrthographicSize : 0.0f;
}

void CameraMovementBase::SetSize(float a_Size)
{
    if (Camera* camera = GetCamera()) camera->m_OrthographicSize = a_Size;
}

float CameraMovementBase::Aspect() const
{
    const Camera* camera = GetCamera();
    return camera != nullptr ? camera->Aspect() : Screen::Aspect();
}

glm::vec3 CameraMovementBase::ScreenToXYPlane(glm::vec2 a_ScreenPos) const
{
    const Camera* camera = GetCamera();
    if (camera == nullptr) return glm::vec3(0.0f);
    const Ray ray = camera->ScreenPointToRay(a_ScreenPos);
    // The camera looks along z, so the ray always crosses the plane.
    if (ray.m_Direction.z == 0.0f) return glm::vec3(ray.m_Origin.x, ray.m_Origin.y, 0.0f);
    // The factor is the distance along the ray to z = 0: from z = -10 with direction z = 0.5 it is
    // 20. Taking the absolute value presumes that the camera faces the plane.
    return ray.m_Origin + ray.m_Direction * std::abs(ray.m_Origin.z / ray.m_Direction.z);
}

BoxVolume* CameraMovementBase::Bounds() const
{
    GameObject* grid = m_Grid.Get();
    BoxVolume* box = grid != nullptr ? grid->GetComponent<BoxVolume>() : nullptr;
    if (box == nullptr && !m_ReportedNoBounds)
    {
        // Bounds is asked again and again, so the missing box is logged once only. A missing grid
        // object ends up here too.
        m_ReportedNoBounds = true;
        Utility::Log("Camera: the grid object carries no BoxVolume; the view is not bounded");
    }
    return box;
}

bool CameraMovementBase::HalfExtents(float& a_HX, float& a_HY) const
{
    const BoxVolume* box = Bounds();
    // On false the outputs stay untouched; HandleZoom relies on this to keep its infinite
    // defaults.
    if (box == nullptr) return false;
    a_HX = box->m_Size.x * 0.5f;
    a_HY = box->m_Size.y * 0.5f;
    return true;
}

float CameraMovementBase::ClampZoom(float a_Size, float a_HX, float a_HY) const
{
    // The size is half the view's height, so the width limits it through the aspect: half extents
    // 10 and 5 at aspect 2.5 allow min(5, 4) = 4. m_MinZoom is applied last and wins over a
    // smaller box.
    return std::max(std::min(a_Size, std::min(a_HY, a_HX / Aspect())), m_MinZoom);
}

// ---------------------------------------------------------------------------------------------------------
// Glide

void CameraMovementBase::SetLookAt(GameObject* a_Go)
{
    m_TargetLookAt = a_Go;
    if (a_Go == nullptr) return;
    Transform& t = GetTransform();
    const glm::vec3 target = a_Go->GetTransform().Position();
    const glm::vec3 p = t.Position();
    // Jumps to the target at once and keeps the camera's own z; HandleLookAt then follows the
    // target as it moves. A null target only ends the following.
    t.SetPosition({target.x, target.y, p.z});
}

void CameraMovementBase::HandleLookAt()
{
    GameObject* target = m_TargetLookAt.Get();
    if (target == nullptr) return;
    Transform& t = GetTransform();
    const glm::vec3 p = t.Position();
    const glm::vec2 c(p.x, p.y);
    const glm::vec3 tp = target->GetTransform().Position();
    const glm::vec2 delta = glm::vec2(tp.x, tp.y) - c;
    glm::vec2 next = glm::vec2(tp.x, tp.y);
    // Covers a share of the remaining gap each frame, so the glide slows as it nears: factor 4 at
    // 0.02 s covers 8 percent. Within 0.005 units it lands exactly on the target instead of
    // creeping.
    if (glm::length(delta) >= 0.005f) next = c + delta * m_AnimTowardsSnakeFactor * Time::DeltaTime();
    t.SetPosition({next.x, next.y, p.z});
}

// ---------------------------------------------------------------------------------------------------------
// Pan

void CameraMovementBase::HandlePan()
{
    const Input& in = Input::Instance();
    const int touches = in.TouchCount();
    // Remembers the most fingers seen since the last moment without touches, so that a gesture can
    // be told from its end.
    m_CurMaxTouch = touches == 0 ? 0 : std::max(m_CurMaxTouch, touches);

    const glm::vec2 mouse = in.MousePosition();
    const glm::vec2 v = MappedInput::Instance().m_Pan->Value();
    bool controllerPanning = false;
    if (glm::length(v) > 0.1f)
    {
        // The stick is turned into a made-up drag: the previous point is set off from the mouse,
        // and the drag code below moves the camera by that distance.
        m_CurPan = mouse + v * m_PanControllerSensitivity;
        controllerPanning = true;
    }
    if (in.MousePressed(MouseButton::Right))
    {
        // The press only sets the anchor; moving now would jump by the distance from an old
        // m_CurPan.
        m_CurPan = mouse;
        return;
    }
    Transform& t = GetTransform();
    if (controllerPanning || in.MouseHeld(MouseButton::Right))
    {
        const glm::vec3 a = ScreenToXYPlane(mouse);
        const glm::vec3 b = ScreenToXYPlane(m_CurPan);
        // Previous point minus present one: dragging one world unit to the right moves the camera
        // one unit left, so the board stays under the cursor.
        t.SetPosition(t.Position() + (b - a));
        m_CurPan = mouse;
        m_TargetLookAt = nullptr;
        return;
    }

    // Once a finger lifts, panning stops until all are up. With three fingers down and one lifted,
    // 2 < 3 returns here, so the shifted mean cannot jerk the view.
    if (touches < m_PanTouchCount || touches < m_CurMaxTouch) return;
    glm::vec2 mean(0.0f);
    bool anyBegan = false;
    for (const Touch& touch : in.Touches())
    {
        mean += touch.m_Position * (1.0f / static_cast<float>(touches));
        anyBegan = anyBegan || touch.m_Phase == TouchPhase::Began;
    }
    // A new finger moves the mean without any real motion, so that frame only stores the new mean
    // as the anchor.
    if (!anyBegan) t.SetPosition(t.Position() + (ScreenToXYPlane(m_CurPan) - ScreenToXYPlane(mean)));
    m_CurPan = mean;
    m_TargetLookAt = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Zoom

bool CameraMovementBase::HandleZoom()
{
    const Input& in = Input::Instance();
    const float dt = Time::DeltaTime();
    const float action = MappedInput::Instance().m_Zoom->Value();
    const float wheel = in.WheelDelta();
    if (std::abs(action) > 0.01f)
    {
        // The zoom action works about the screen's middle and leaves the look-at target alone,
        // whereas the wheel works about the cursor and drops it.
        m_TargetZoom = {static_cast<float>(Screen::Width()) * 0.5f,
                        static_cast<float>(Screen::Height()) * 0.5f,
                        m_TargetZoom.z + action * m_ZoomButtonSensitivity * dt};
    }
    else if (std::abs(wheel) > 0.01f)
    {
        const glm::vec2 mouse = in.MousePosition();
        m_TargetZoom = {mouse.x, mouse.y, m_TargetZoom.z + wheel * m_ZoomFactor * dt};
        m_TargetLookAt = nullptr;
    }

    // Without a box the zoom is bounded by m_MinZoom only.
    float hx = INFINITY, hy = INFINITY;
    HalfExtents(hx, hy);
    Transform& t = GetTransform();

    if (in.TouchCount() != 2)
    {
        float z = m_TargetZoom.z;
        // z holds the zoom still to be applied; zero means that nothing is pending.
        if (z == 0.0f) return false;
        const glm::vec2 centre(m_TargetZoom.x, m_TargetZoom.y);
        const glm::vec3 before = ScreenToXYPlane(centre);
        // Applies 30 percent of the pending zoom per frame: 0.1 gives 0.03 now and leaves 0.07. At
        // 0.01 or less the whole rest is applied, so the pending value reaches exactly zero.
        if (std::abs(z) > 0.01f) z *= 0.3f;
        SetSize(ClampZoom(Size() * (1.0f + z), hx, hy));
        const glm::vec3 after = ScreenToXYPlane(centre);
        // Changing the size shifts the world point under the zoom centre; moving back by that
        // shift keeps it in place. This is why before is taken ahead of SetSize.
        t.SetPosition(t.Position() - (after - before));
        m_TargetZoom.z -= z;
        return false;
    }

    const Touch& t0 = in.Touches()[0];
    const Touch& t1 = in.Touches()[1];
    const glm::vec2 mid = (t1.m_Position + t0.m_Position) * 0.5f;
    const glm::vec3 midWorld = ScreenToXYPlane(mid);
    // When a finger has just landed, m_LastAvgDist does not belong to this pair yet, so the frame
    // only stores the distance.
    if (t0.m_Phase != TouchPhase::Began && t1.m_Phase != TouchPhase::Began)
    {
        const float spread = glm::length(ScreenToXYPlane(t1.m_Position) - ScreenToXYPlane(t0.m_Position));
        // Fingers spreading from 2 to 2.5 world units lower the size by 0.5, which zooms in.
        SetSize(ClampZoom(Size() + (glm::length(m_LastAvgDist) - spread), hx, hy));
        t.SetPosition(t.Position() - (ScreenToXYPlane(mid) - midWorld));
    }
    // Measured again after the size change, so the next frame compares distances at the same
    // scale.
    m_LastAvgDist = ScreenToXYPlane(t1.m_Position) - ScreenToXYPlane(t0.m_Position);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Bounds

void CameraMovementBase::Clip()
{
    const BoxVolume* box = Bounds();
    if (box == nullptr || GetCamera() == nullptr) return;
    const float hx = box->m_Size.x * 0.5f, hy = box->m_Size.y * 0.5f;
    // A box was found, so the grid object exists and needs no further null check.
    const glm::vec3 gridPos = m_Grid.Get()->GetTransform().Position();
    // The box's centre is relative to the grid; only the grid's position is added, not its
    // rotation or scale.
    const glm::vec2 c(box->m_Center.x + gridPos.x, box->m_Center.y + gridPos.y);
    const float aspect = Aspect();

    float size = Size();
    // A view wider than the box is shrunk to fit. m_MinZoom is not applied here, so the box has
    // the last word over it.
    if (size * aspect > hx) size = hx / aspect;
    const float w = size * aspect;
    if (size > hy) size = hy;
    SetSize(size);

    Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    // With the box centred at 0, hy 5, size 3 and p.y 4, the top edge would be at 7, so p.y
    // becomes 2. As size is no more than hy by now, top and bottom cannot both stick out, and
    // else-if is enough.
    if (p.y + size > c.y + hy)
        p.y = c.y + hy - size;
    else if (p.y - size < c.y - hy)
        p.y = c.y - hy + size;
    if (p.x + w > c.x + hx)
        p.x = c.x + hx - w;
    else if (p.x - w < c.x - hx)
        p.x = c.x - hx + w;
    t.SetPosition(p);
}
} // namespace ff
