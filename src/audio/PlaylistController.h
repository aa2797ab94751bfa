// PlaylistController: starts a playlist of the audio package when its scene starts.
//
// m_Playlist names the playlist; empty, the object's own name does, so that the objects
// "PlaylistController" (music) and "PlaylistController_Ambience" (ambience) of a scene's audio root run
// the playlists of those names. A playlist that already plays goes on without a break, so music runs
// on across scene loads; muting (the "Music" setting) acts on the playlist, not on this component.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class PlaylistController : public Component
{
  public:
    std::string m_Playlist;
    bool m_PlayOnStart = true;
    bool m_StopOnDestroy = false; // true: the playlist ends with this object

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Playlist", &PlaylistController::m_Playlist);
        b.Field("m_PlayOnStart", &PlaylistController::m_PlayOnStart);
        b.Field("m_StopOnDestroy", &PlaylistController::m_StopOnDestroy);
        b.Message("Play", &PlaylistController::Play);
        b.Message("Stop", &PlaylistController::Stop);
    }

    void Start() override;
    void OnDestroy() override;

    void Play();
    void Stop();
    // m_Playlist, or the object's name when it is empty.
    std::string PlaylistName() const;
};
} // namespace ff
