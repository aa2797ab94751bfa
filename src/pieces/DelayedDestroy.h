// DelayedDestroy: destroys its object once a number of seconds of game time have passed. Effects
// that end on their own carry it (a burst, a failure marker), and a piece that wants an effect gone
// later adds it to the instance.
#pragma once

#include "platform/ClassRegistry.h"
#include "platform/Component.h"

namespace ff
{
class DelayedDestroy : public Component
{
  public:
    float m_Seconds = 1.0f; // from the object's first frame

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Seconds", &DelayedDestroy::m_Seconds);
    }

    void Update() override;

    // Destroys a_Object a_Seconds from now (the shorter of two requests wins).
    static void DestroyLater(GameObject* a_Object, float a_Seconds);

  private:
    float m_Elapsed = 0.0f;
};
} // namespace ff
