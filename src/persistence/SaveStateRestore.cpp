/*
 * Applies the stored sound settings when the splash screen starts, then counts the splash down
 * frame by frame and requests the title scene. Start creates the progress store if nothing has
 * used it yet.
 */
#include "persistence/SaveStateRestore.h"

#include "persistence/PlatformSpecific.h"
#include "persistence/SaveStateManager.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace ff
{
void SaveStateRestore::Start()
{
    PlatformSpecific::File::InitPackedReader();
    Input::Instance().SetMouseFromTouches(false);
    SaveStateManager& store = SaveStateManager::Instance();
    Audio& audio = Audio::Instance();
    // One setting drives both playlists; a missing key counts as on.
    const bool music = store.GetFlag("Music", "true");
    audio.SetPlaylistMuted("PlaylistController", !music);
    audio.SetPlaylistMuted("PlaylistController_Ambience", !music);
    audio.SetBusMuted("SFX", !store.GetFlag("SFX", "true"));
}

void SaveStateRestore::Update()
{
    const Input& input = Input::Instance();
    const bool keyDown = input.AnyKeyPressed();
    // A press ends the splash on the frame after it, so the key does not reach the title screen too.
    if (!m_Leaving && (splashScreenDuration < 0.0f || (m_AnyKey && !keyDown)))
    {
        // Keeps later frames from requesting the scene again.
        m_Leaving = true;
        Engine::Instance().LoadScene(SaveStateManager::Instance().TitleScreenScene());
    }
    splashScreenDuration -= Time::DeltaTime();
    // Set after the test above, so that test sees the previous frame's input.
    m_AnyKey = keyDown || input.TouchCount() > 0;
}
} // namespace ff
