/*
 * Passes Play and Stop, whether called by the scene's life cycle or by message, to the shared
 * Audio instance under one playlist name.
 */
#include "audio/PlaylistController.h"

#include "platform/audio/Audio.h"
#include "platform/scene/GameObject.h"

namespace ff
{
std::string PlaylistController::PlaylistName() const
{
    // Worked out anew on each call, so with m_Playlist empty, renaming the object between Play and
    // Stop would make Stop name another playlist.
    return m_Playlist.empty() ? GetGameObject().Name() : m_Playlist;
}

void PlaylistController::Start()
{
    if (m_PlayOnStart) Play();
}

void PlaylistController::OnDestroy()
{
    if (m_StopOnDestroy) Stop();
}

void PlaylistController::Play()
{
    Audio::Instance().PlayPlaylist(PlaylistName());
}

void PlaylistController::Stop()
{
    Audio::Instance().StopPlaylist(PlaylistName());
}
} // namespace ff
