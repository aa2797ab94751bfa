/*
 * Counts m_CurTime down and blends by the share of time already spent: with 2 seconds to fade and
 * 0.5 left, t is 0.75.
 */
#include "transitions/ColorFadeTransition.h"

#include "platform/render/Material.h"
#include "platform/render/Renderers.h"
#include "platform/scene/Time.h"

#include <algorithm>

namespace ff
{
void ColorFadeTransition::Update()
{
    if (m_CurTime > 0.0f)
    {
        const float t = m_TimeToFade > 0.0f ? (m_TimeToFade - m_CurTime) / m_TimeToFade : 1.0f;
        if (auto* renderer = GetComponent<Renderer>())
            if (Material* m = renderer->GetMaterial(0))
                m->SetVector(Material::kMainColor, m_StartColor + (m_EndColor - m_StartColor) * t);
        // Clamping to exactly 0 matters: the next Update tests for that value to raise the
        // completion event.
        m_CurTime = std::max(m_CurTime - Time::DeltaTime(), 0.0f);
    }
    else if (m_CurTime == 0.0f)
    {
        if (m_FadeCompleted.HasHandlers()) m_FadeCompleted.Invoke();
        m_CurTime = -1.0f;
    }
}
} // namespace ff
