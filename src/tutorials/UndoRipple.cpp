/*
 * Update ages the ripple in unscaled time, so a changed time scale does not slow it, and requests
 * its destruction at m_Duration. Draw derives size, opacity and thickness from that age alone.
 */
#include "tutorials/UndoRipple.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UISkin.h"

#include <algorithm>
#include <cmath>

namespace ff
{
void UndoRipple::Update()
{
    m_Age += Time::UnscaledDeltaTime();
    if (m_Age >= m_Duration) GameObject::Destroy(&GetGameObject());
}

void UndoRipple::Draw(const Rect& a_Rect)
{
    // The floor of 0.01 avoids a division by zero when the duration is 0.
    const float t = std::clamp(m_Age / std::max(m_Duration, 0.01f), 0.0f, 1.0f);
    // Two rings, the second a little behind the first.
    for (float lag : {0.0f, 0.3f})
    {
        // The late ring is stretched to end with the first: t = 0.65 gives k = 0.65 and 0.5.
        const float k = std::clamp((t - lag) / (1.0f - lag), 0.0f, 1.0f);
        if (k <= 0.0f || k >= 1.0f) continue;
        // At k = 0.5 the ring has already grown 0.75 * 22 = 16.5 scaled units on each side.
        const float grow = (1.0f - (1.0f - k) * (1.0f - k)) * 22.0f * UIKit::Scale(); // eases out
        Color color = m_RingColor;
        color.a *= 1.0f - k;
        const Rect ring{a_Rect.x - grow, a_Rect.y - grow, a_Rect.width + 2.0f * grow,
                        a_Rect.height + 2.0f * grow};
        UISkin::DrawRing(ring, color,
                         std::max(2, static_cast<int>(std::lround(4.0f * UIKit::Scale() * (1.0f - k)))));
    }
}
} // namespace ff
