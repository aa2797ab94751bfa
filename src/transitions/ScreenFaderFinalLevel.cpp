/*
 * Fades a mesh by stepping its material's opacity each frame once timer has passed delay. The
 * progress is kept in the material's colour itself, which FadeOut and FadeIn set to their starting
 * value.
 */
#include "transitions/ScreenFaderFinalLevel.h"

#include "platform/render/Material.h"
#include "platform/render/Renderers.h"
#include "platform/scene/Time.h"

#include <algorithm>

namespace ff
{
Material* ScreenFaderFinalLevel::thisMaterial() const
{
    auto* renderer = GetComponent<Renderer>();
    return renderer != nullptr ? renderer->GetMaterial(0) : nullptr;
}

void ScreenFaderFinalLevel::Start()
{
    thisMaterial(); // makes the renderer's own copy now, so the fade never touches the shared material
}

void ScreenFaderFinalLevel::FadeOut(float a_NewDelay)
{
    fadingOut = true;
    delay = a_NewDelay;
    if (Material* m = thisMaterial()) m->SetColor(clear);
}

void ScreenFaderFinalLevel::FadeIn(float a_NewDelay)
{
    fadingIn = true;
    delay = a_NewDelay;
    if (Material* m = thisMaterial()) m->SetColor(white);
}

void ScreenFaderFinalLevel::Update()
{
    const float dt = Time::DeltaTime();
    Material* m = thisMaterial();
    // The comparison is strict, so even with a delay of 0 the first Update only advances timer.
    if (m != nullptr && timer > delay)
    {
        if (fadingOut)
        {
            // Continues from the opacity now on the material; at a fadeSpeed of 1.5, going from 0
            // to 1 takes about 0.67 seconds.
            const float a = std::clamp(m->GetColor().a + fadeSpeed * dt, 0.0f, 1.0f);
            m->SetColor(Color{white.r, white.g, white.b, a});
        }
        if (fadingIn)
        {
            const float a = std::clamp(m->GetColor().a - fadeSpeed * dt, 0.0f, 1.0f);
            m->SetColor(Color{clear.r, clear.g, clear.b, a});
        }
    }
    timer += dt;
}
} // namespace ff
