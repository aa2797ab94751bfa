// ScreenFaderFinalLevel: the fade to white at the end of the final level. It sits on a mesh in front
// of the camera; "FadeOut" (with a delay in seconds) turns the mesh's colour from `clear` to opaque
// `white` at fadeSpeed opacity per second once `delay` seconds have passed since the fader started
// (not since the call). FadeIn does the reverse.
#pragma once

#include "platform/render/Color.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class Material;

class ScreenFaderFinalLevel : public Component
{
  public:
    Color white{1, 1, 1, 1};
    Color clear{1, 1, 1, 0};
    float fadeSpeed = 1.5f;
    bool fadingOut = false;
    bool fadingIn = false;
    float delay = 0.0f;
    float timer = 0.0f;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("white", &ScreenFaderFinalLevel::white);
        b.Field("clear", &ScreenFaderFinalLevel::clear);
        b.Field("fadeSpeed", &ScreenFaderFinalLevel::fadeSpeed);
        b.Message("FadeOut", &ScreenFaderFinalLevel::FadeOut);
        b.Message("FadeIn", &ScreenFaderFinalLevel::FadeIn);
    }

    void Start() override;
    void Update() override;
    void FadeOut(float a_NewDelay);
    void FadeIn(float a_NewDelay);

    Material* thisMaterial() const; // the material of its own mesh (nullptr without a renderer)
};
} // namespace ff
