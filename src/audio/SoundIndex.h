// SoundIndex: registers the game's sounds, sound groups and playlists with the audio package, from the
// index the sound tool writes (data/Audio/sounds.json):
//
//   { "sounds":    [ { "name": "Move_1", "file": "Move_1.wav" }, ... ],
//     "groups":    [ { "name": "Move", "bus": "SFX", "volume": 1, "sounds": ["Move_1", ...] }, ... ],
//     "playlists": [ { "name": "PlaylistController", "volume": 0.6, "tracks": ["MusicLoop"] }, ... ] }
//
// Bad data never stops the game: a missing or damaged WAV file, a broken entry or a group member that
// did not load is reported ("Sounds: " and what went wrong, on the engine log) and skipped; the rest
// loads. A group or playlist left with no member is not defined. File names are plain names inside the
// index's folder.
#pragma once

#include <string>
#include <vector>

namespace ff
{
class Audio;

struct SoundIndexResult
{
    int m_Sounds = 0; // registered
    int m_Groups = 0;
    int m_Playlists = 0;
    std::vector<std::string> m_Problems; // each also logged
};

// Reads a_Folder + "/sounds.json" and the WAV files it names from a_Folder (a folder under the packed
// root; see PlatformSpecific::File).
SoundIndexResult LoadSoundIndex(const std::string& a_Folder, Audio& a_Audio);

// The game's own sounds: the packed root's "Audio" folder, into the audio package.
SoundIndexResult LoadGameSounds();
} // namespace ff
