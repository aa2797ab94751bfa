// SaveStateRestore: the boot scene's component. It makes sure the progress store exists, applies the
// saved sound settings, shows the splash for splashScreenDuration seconds (or until a key or a touch,
// on the frame after it) and then loads the title screen of the last tile set played.
//
// This is the boot's hand-over only: reading and writing the progress file belong to the store.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class SaveStateRestore : public Component
{
  public:
    float splashScreenDuration = 3.0f;
    bool m_AnyKey = false;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("splashScreenDuration", &SaveStateRestore::splashScreenDuration);
        b.Field("m_AnyKey", &SaveStateRestore::m_AnyKey);
    }

    void Start() override;
    void Update() override;

    // The splash is still up (its time not over and no key has ended it).
    bool SplashShowing() const { return !m_Leaving; }

  private:
    bool m_Leaving = false;
};
} // namespace ff
