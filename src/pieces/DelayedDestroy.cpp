/*
 * Counts frame time against a limit held on the object itself; repeated requests share one
 * component and can only bring the end forward.
 */
#include "pieces/DelayedDestroy.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace ff
{
void DelayedDestroy::Update()
{
    m_Elapsed += Time::DeltaTime();
    if (m_Elapsed >= m_Seconds && !GetGameObject().IsDestroyRequested())
        GameObject::Destroy(&GetGameObject());
}

void DelayedDestroy::DestroyLater(GameObject* a_Object, float a_Seconds)
{
    if (a_Object == nullptr) return;
    if (DelayedDestroy* existing = a_Object->GetComponent<DelayedDestroy>())
    {
        // With m_Seconds 5 and 2 elapsed, 3 are left: a request for 1 moves the limit to 3, a
        // request for 4 changes nothing.
        float left = existing->m_Seconds - existing->m_Elapsed;
        if (a_Seconds < left) existing->m_Seconds = existing->m_Elapsed + a_Seconds;
        return;
    }
    a_Object->AddComponent<DelayedDestroy>()->m_Seconds = a_Seconds;
}
} // namespace ff
