// CameraMovementBase: the pan-and-zoom building blocks shared by the in-level camera and the world-map
// camera. It sits on the object that carries the orthographic `Camera` and does nothing on its own
// schedule: the derived camera calls the blocks from its Update, typically
//
//     HandleLookAt(); Clip(); HandlePan(); HandleZoom(); /* own pointer handling */ Clip();
//
// The play plane is the world plane z = 0; the camera looks along z. The camera's orthographic size
// (half the view's height in world units) is its zoom; the half-width is size x aspect.
//
// Sources of movement:
//   glide   towards m_TargetLookAt (set by SetLookAt or the derived camera)
//   pan     the "Pan" actions (a fixed number of pixels per frame), the secondary mouse button (drags
//           the world along with the pointer), or m_PanTouchCount or more fingers
//   zoom    the "Zoom In" / "Zoom Out" actions (about the screen centre), the mouse wheel (about the
//           pointer), or a two-finger pinch (about the fingers' midpoint)
// Any pan and a wheel zoom stop the glide (clear m_TargetLookAt); action zoom and pinch keep it.
//
// Bounds: the grid object m_Grid carries a `BoxVolume`; Clip() keeps the view inside it, shrinking the
// size when the box is smaller than the view. Without a box the view is left unbounded (logged once).
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ff
{
class BoxVolume;
class Camera;

class CameraMovementBase : public Component
{
  public:
    // ---- fields (level data)
    float m_ZoomFactor = 0.0f;                // wheel: pending zoom per unit of wheel axis per second
    float m_MinZoom = 0.0f;                   // smallest size HandleZoom allows
    float m_PanControllerSensitivity = 10.0f; // pixels of pan per frame at full deflection
    float m_ZoomButtonSensitivity = 2.3f;     // pending zoom per unit of zoom action per second
    int m_PanTouchCount = 2;                  // fewest fingers that pan
    int m_CurMaxTouch = 100;                  // most fingers seen since the screen was last free
    glm::vec2 m_CurPan{0.0f};                 // screen pixels the last pan step started from
    glm::vec3 m_LastAvgDist{0.0f};            // play-plane vector touch 0 -> touch 1, last pinch frame
    glm::vec3 m_TargetZoom{0.0f};             // x, y: screen point to zoom about; z: zoom still pending
    Ref<GameObject> m_Grid;                   // carries the BoxVolume that bounds the view
    Ref<GameObject> m_TargetLookAt;           // followed object, or none
    float m_AnimTowardsSnakeFactor = 1.0f;    // glide: fraction of the distance covered per second

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_ZoomFactor", &CameraMovementBase::m_ZoomFactor);
        b.Field("m_MinZoom", &CameraMovementBase::m_MinZoom);
        b.Field("m_PanControllerSensitivity", &CameraMovementBase::m_PanControllerSensitivity);
        b.Field("m_ZoomButtonSensitivity", &CameraMovementBase::m_ZoomButtonSensitivity);
        b.Field("m_PanTouchCount", &CameraMovementBase::m_PanTouchCount);
        b.Field("m_Grid", &CameraMovementBase::m_Grid);
        b.Field("m_AnimTowardsSnakeFactor", &CameraMovementBase::m_AnimTowardsSnakeFactor);
    }

    // ---- engine callbacks
    void Start() override; // touches are read only as touches from now on

    // ---- building blocks
    // Follow a_Go and jump to its x, y at once (z stays).
    void SetLookAt(GameObject* a_Go);
    void HandleLookAt();
    void HandlePan();
    // True when exactly two fingers are down (a pinch was handled this frame).
    bool HandleZoom();
    void Clip();
    // Where the camera ray through a screen point (pixels, origin bottom-left) meets the plane z = 0.
    glm::vec3 ScreenToXYPlane(glm::vec2 a_ScreenPos) const;

    // ---- the view
    Camera* GetCamera() const; // the Camera on this object, or none
    float Size() const;        // orthographic half-height; 0 without a camera
    void SetSize(float a_Size);
    float Aspect() const;

  private:
    // The grid's box, or none (logged once).
    BoxVolume* Bounds() const;
    // Half the box's size in x and y; false without a box.
    bool HalfExtents(float& a_HX, float& a_HY) const;
    // Applies the min/max size rule of zooming.
    float ClampZoom(float a_Size, float a_HX, float a_HY) const;

    mutable bool m_ReportedNoBounds = false;
};
} // namespace ff
