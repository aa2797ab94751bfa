/*
 * Runs a hint's delayed arrival, its stay and its departure as two countdowns in Update, with
 * Spawn and Despawn starting the clips.
 */
#include "tutorials/HintCue.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace ff
{
void HintCue::Update()
{
    if (m_Shown && m_ShowFor > 0.0f)
    {
        m_ShownFor += Time::DeltaTime();
        if (m_ShownFor >= m_ShowFor) Despawn();
        return;
    }
    if (m_SpawnIn < 0.0f) return;
    m_SpawnIn -= Time::DeltaTime();
    if (m_SpawnIn < 0.0f) Spawn();
}

void HintCue::SpawnDelayed(float a_Delay)
{
    if (m_Shown) return;
    // A delay of 0 still counts as waiting, so the hint comes up in a later Update instead of
    // inside this call.
    m_SpawnIn = a_Delay > 0.0f ? a_Delay : 0.0f;
}

void HintCue::Spawn()
{
    m_SpawnIn = -1.0f;
    if (m_Shown) return;
    m_Shown = true;
    m_ShownFor = 0.0f;
    if (ClipPlayer* player = GetGameObject().GetComponent<ClipPlayer>())
    {
        player->Play(m_InClip, ClipPlayMode::StopAll);
        player->PlayQueued(m_IdleClip);
    }
}

void HintCue::Despawn()
{
    // A hint still waiting is just cancelled; the out clip plays only for one that was up.
    const bool wasShown = m_Shown;
    m_SpawnIn = -1.0f;
    m_Shown = false;
    if (!wasShown) return;
    if (ClipPlayer* player = GetGameObject().GetComponent<ClipPlayer>())
    {
        player->Stop(); // the idle clip may still wait in the queue
        player->Play(m_OutClip, ClipPlayMode::StopAll);
    }
}
} // namespace ff
