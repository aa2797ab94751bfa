/*
 * Plays the sound in Awake, then lets Update count the object's age and remove it once a set
 * lifetime is over.
 */
#include "audio/SoundEffect.h"

#include "platform/audio/Audio.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace ff
{
void SoundEffect::Awake()
{
    Play();
}

bool SoundEffect::Play()
{
    if (m_Sound.empty()) return false;
    Audio& audio = Audio::Instance();
    // Groups are asked first, so a group hides a single sound of the same name.
    if (audio.HasGroup(m_Sound)) return audio.PlayGroup(m_Sound, m_Volume);
    return audio.PlaySound(m_Sound, "SFX", m_Volume); // logs an unknown name
}

void SoundEffect::Update()
{
    if (m_Lifetime <= 0.0f) return;
    m_Age += Time::DeltaTime();
    // The check keeps a second destroy request from being made while the first is still pending.
    if (m_Age >= m_Lifetime && !GetGameObject().IsDestroyRequested()) GameObject::Destroy(&GetGameObject());
}
} // namespace ff
