// TitleScreenCamera: the camera of a title screen. It keeps the view inside the object "Bounds" and
// lays the logo out every frame: centred horizontally on the camera, m_FromTop x the view's half
// height above its centre, scaled to m_Scale of the view's width (never below 0.25 nor above 1).
// Quitting on the title saves the progress store.
#pragma once

#include "camera/CameraMovementBase.h"

namespace ff
{
class BoxVolume;

class TitleScreenCamera : public CameraMovementBase
{
  public:
    // ---- fields, in declared order
    float m_FromTop = 0.3f;
    float m_Scale = 0.9f;
    Ref<GameObject> logo; // found by the name "Logo" when not set
    Ref<Camera> cam;
    float h = 0.0f;     // orthographic half-height
    float w = 0.0f;     // view width
    Ref<BoxVolume> bl;  // the logo's box
    float logow = 0.0f; // the box's width
    float s = 1.0f;     // the logo's scale

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        CameraMovementBase::Describe(b);
        b.Field("m_FromTop", &TitleScreenCamera::m_FromTop);
        b.Field("m_Scale", &TitleScreenCamera::m_Scale);
    }

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    void LayOutLogo();
};
} // namespace ff
