/*
 * Applies the saved sound switches once in Start, then lets Update count the splash down and load
 * the title screen a single time, guarded by m_Leaving.
 */
#include "worldmap/SaveStateRestore.h"

#include "persistence/SaveStateManager.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "worldmap/SceneFlow.h"

namespace ff
{
namespace
{
// A flag of the value map, with its default when absent.
bool StoredFlag(const std::string& a_Key, bool a_Default)
{
    const auto& values = SaveStateManager::Instance().m_Values;
    auto it = values.find(a_Key);
    if (it == values.end()) return a_Default;
    return it->second == "True" || it->second == "true";
}
} // namespace

void SaveStateRestore::Start()
{
    Input::Instance().SetMouseFromTouches(false);
    const bool music = StoredFlag("Music", true);
    // Both playlists follow the one "Music" flag; sound effects have their own.
    Audio::Instance().SetPlaylistMuted("PlaylistController", !music);
    Audio::Instance().SetPlaylistMuted("PlaylistController_Ambience", !music);
    Audio::Instance().SetBusMuted("SFX", !StoredFlag("SFX", true));
}

void SaveStateRestore::Update()
{
    const Input& in = Input::Instance();
    // The time is tested before it is reduced and must be below zero: 0.5 left with frames of 0.5
    // leaves on the third frame.
    if (!m_Leaving && (splashScreenDuration < 0.0f || (m_AnyKey && !in.AnyKeyPressed())))
    {
        m_Leaving = true;
        if (Engine::Exists()) Engine::Instance().LoadScene(LoadableTitleScreenName());
    }
    splashScreenDuration -= Time::DeltaTime();
    m_AnyKey = in.AnyKeyPressed() || in.TouchCount() > 0;
}
} // namespace ff
