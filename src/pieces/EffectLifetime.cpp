/*
 * Adds up frame time and requests the object's destruction once its age reaches the lifetime,
 * unless already requested.
 */
#include "pieces/EffectLifetime.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace ff
{
void EffectLifetime::Update()
{
    m_Age += Time::DeltaTime();
    if (m_Age >= m_Lifetime && !GetGameObject().IsDestroyRequested()) GameObject::Destroy(&GetGameObject());
}
} // namespace ff
