// SoundEffect: plays a sound once when its object appears, so that any effect template can carry a
// sound (the templates under Sounds/ are one object each, ready to be a child of an effect).
//
// m_Sound names a sound group of the audio package (one member at random) or, failing that, a single
// sound, which plays on the "SFX" bus. With m_Lifetime > 0 the object removes itself that many seconds
// after it appeared; with 0 it stays until its owner removes it.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class SoundEffect : public Component
{
  public:
    std::string m_Sound;
    float m_Volume = 1.0f;   // 0 ... 1, times the group's own volume
    float m_Lifetime = 0.0f; // seconds; 0: the object stays

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Sound", &SoundEffect::m_Sound);
        b.Field("m_Volume", &SoundEffect::m_Volume);
        b.Field("m_Lifetime", &SoundEffect::m_Lifetime);
    }

    void Awake() override;
    void Update() override;

    // Plays m_Sound now (also what Awake does); false when the audio package has no such sound.
    bool Play();

  private:
    float m_Age = 0.0f;
};
} // namespace ff
