/*
 * Hands m_Delay over as a message, so no fader type is needed here.
 */
#include "transitions/FadeOutOnStart.h"

#include "platform/scene/GameObject.h"

namespace ff
{
void FadeOutOnStart::Awake()
{
    GetGameObject().SendMessage("FadeOut", m_Delay);
}
} // namespace ff
