// SaveStateRestore: the boot scene's component. It makes sure the progress store exists (which reads
// the progress file), applies the saved sound settings, shows the splash for its duration or until a
// key, then opens the title screen of the tile set played last.
//
//   first frame  packed reader ready; touches stop acting as a mouse; "Music" (default "true") mutes or
//                unmutes the playlists "PlaylistController" and "PlaylistController_Ambience", "SFX"
//                (default "true") the bus "SFX"
//   each frame   once splashScreenDuration has run below 0, or the frame after a key went down (or a
//                touch was on the screen) and no key goes down now, the title screen loads:
//                SaveStateManager::TitleScreenScene()
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class SaveStateRestore : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("splashScreenDuration", &SaveStateRestore::splashScreenDuration);
    }

    void Start() override;
    void Update() override;

    // The splash is still up (its time not over and no key has ended it).
    bool SplashShowing() const { return !m_Leaving; }

    float splashScreenDuration = 3.0f; // seconds
    bool m_AnyKey = false;             // a key went down (or a touch was on) in the last frame

  private:
    bool m_Leaving = false; // the title screen is asked for once
};
} // namespace ff
