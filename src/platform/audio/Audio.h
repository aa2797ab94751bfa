// Audio: sounds, sound groups, buses, playlists, master volume and pause, over a replaceable device.
//
// Sounds are registered by name from the bytes of a WAV file (PCM, 8 or 16 bit, any rate and channel
// count). A sound plays on a bus ("SFX" unless told otherwise); a muted bus keeps its sounds running
// at volume 0. A sound group is a named set of sounds of which `PlayGroup` plays one at random. A
// playlist is a named list of tracks played one after the other and from the top again; muting a
// playlist silences it without stopping it. Mute states of buses and playlists may be set before
// they are defined and hold when they are.
//
// The device does the playing: the window backend installs one over the sound card; the default,
// `SilentAudioDevice`, plays nothing but keeps time (a voice lasts as long as its sound), so the game
// behaves the same with no sound card, headless and in tests. Call `Update(dt)` once a frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ff
{
// ---------------------------------------------------------------------------------------------------------
// WAV files

struct WavInfo
{
    int m_Channels = 0;
    int m_SampleRate = 0;
    int m_BitsPerSample = 0;
    uint32_t m_DataBytes = 0;
    double Seconds() const;
};
// Reads the header of a RIFF / WAVE file of PCM samples. False with a message when it is not one.
bool ParseWav(const std::vector<uint8_t>& a_Bytes, WavInfo& a_Info, std::string& a_Error);

// ---------------------------------------------------------------------------------------------------------
// The device

class AudioDevice
{
  public:
    virtual ~AudioDevice() = default;
    virtual std::string Name() const = 0;
    // The sound of that number, from checked WAV bytes. False with a message when it cannot be used.
    virtual bool LoadSound(int a_Sound, const std::vector<uint8_t>& a_Wav, const WavInfo& a_Info,
                           std::string& a_Error) = 0;
    // Starts a voice; its number, or -1 when none is free.
    virtual int Play(int a_Sound, float a_Volume, bool a_Loop) = 0;
    virtual void Stop(int a_Voice) = 0;
    virtual void SetVolume(int a_Voice, float a_Volume) = 0;
    virtual bool IsPlaying(int a_Voice) const = 0;
    virtual void SetPaused(bool a_Paused) = 0;
    virtual void Advance(float /*a_Seconds*/) {} // time passing, for devices that keep their own
};

// Plays nothing; a voice plays for the length of its sound (looping ones until stopped).
class SilentAudioDevice : public AudioDevice
{
  public:
    std::string Name() const override { return "silent"; }
    bool LoadSound(int a_Sound, const std::vector<uint8_t>& a_Wav, const WavInfo& a_Info,
                   std::string& a_Error) override;
    int Play(int a_Sound, float a_Volume, bool a_Loop) override;
    void Stop(int a_Voice) override;
    void SetVolume(int a_Voice, float a_Volume) override;
    bool IsPlaying(int a_Voice) const override;
    void SetPaused(bool a_Paused) override { m_Paused = a_Paused; }
    void Advance(float a_Seconds) override;

    struct Voice
    {
        int m_Sound = 0;
        float m_Volume = 0.0f;
        bool m_Loop = false;
        double m_Left = 0.0; // seconds
    };
    // What is playing now, by voice number (for tests).
    const std::map<int, Voice>& Voices() const { return m_Voices; }
    int PlayCount() const { return m_PlayCount; }

  private:
    std::map<int, double> m_Lengths;
    std::map<int, Voice> m_Voices;
    int m_NextVoice = 1;
    int m_PlayCount = 0;
    bool m_Paused = false;
};

// ---------------------------------------------------------------------------------------------------------
// Audio

class Audio
{
  public:
    static Audio& Instance();
    Audio();
    ~Audio();

    // Installs a device (nullptr: the silent one); sounds registered so far are loaded into it.
    void SetDevice(std::unique_ptr<AudioDevice> a_Device);
    AudioDevice& Device() { return *m_Device; }
    // Forgets every sound, group, playlist and setting (the device stays).
    void Reset();

    // ---- sounds
    bool RegisterSound(const std::string& a_Name, std::vector<uint8_t> a_Wav); // false + log on bad bytes
    bool HasSound(const std::string& a_Name) const { return m_Sounds.contains(a_Name); }
    // A one-shot sound on a bus; false (with a log line) when the sound is unknown.
    bool PlaySound(const std::string& a_Name, const std::string& a_Bus = "SFX", float a_Volume = 1.0f);

    // ---- sound groups
    void DefineGroup(const std::string& a_Name, std::vector<std::string> a_Sounds,
                     const std::string& a_Bus = "SFX", float a_Volume = 1.0f);
    // One member at random (never the same one twice running when there are several), at the group's
    // volume times a_Volume; false with a log line when the group is unknown or empty.
    bool PlayGroup(const std::string& a_Name, float a_Volume = 1.0f);
    bool HasGroup(const std::string& a_Name) const { return m_Groups.contains(a_Name); }

    // ---- buses
    void SetBusMuted(const std::string& a_Bus, bool a_Muted);
    bool IsBusMuted(const std::string& a_Bus) const;
    void SetBusVolume(const std::string& a_Bus, float a_Volume);
    float BusVolume(const std::string& a_Bus) const;

    // ---- playlists
    void DefinePlaylist(const std::string& a_Name, std::vector<std::string> a_Tracks, float a_Volume = 1.0f);
    void PlayPlaylist(const std::string& a_Name); // from its first track; a playing playlist goes on
    void StopPlaylist(const std::string& a_Name);
    bool IsPlaylistPlaying(const std::string& a_Name) const;
    void SetPlaylistMuted(const std::string& a_Name, bool a_Muted);
    bool IsPlaylistMuted(const std::string& a_Name) const;
    std::string CurrentTrack(const std::string& a_Name) const; // "" when not playing

    // ---- everything
    void SetMasterVolume(float a_Volume); // 0 ... 1
    float MasterVolume() const { return m_Master; }
    void SetPaused(bool a_Paused);
    bool IsPaused() const { return m_Paused; }
    void Update(float a_Seconds); // time passes; playlists move to their next track

  private:
    struct Bus
    {
        bool m_Muted = false;
        float m_Volume = 1.0f;
    };
    struct Group
    {
        std::vector<std::string> m_Sounds;
        std::string m_Bus;
        float m_Volume = 1.0f;
        int m_Last = -1;
    };
    struct Playlist
    {
        std::vector<std::string> m_Tracks;
        float m_Volume = 1.0f;
        bool m_Defined = false;
        bool m_Muted = false;
        bool m_Playing = false;
        size_t m_Track = 0;
        int m_Voice = -1;
    };
    struct Voice
    {
        int m_Voice = -1;
        std::string m_Bus; // "" for playlist voices
        float m_Volume = 1.0f;
    };
    struct Sound
    {
        int m_Id = 0;
        std::vector<uint8_t> m_Wav;
        WavInfo m_Info;
    };

    float Effective(const Voice& a_Voice) const;
    float PlaylistVolume(const Playlist& a_List) const;
    void ApplyVolumes();
    void StartTrack(Playlist& a_List);
    uint32_t NextRandom();

    std::unique_ptr<AudioDevice> m_Device;
    std::map<std::string, Sound> m_Sounds;
    std::map<std::string, Group> m_Groups;
    std::map<std::string, Bus> m_Buses;
    std::map<std::string, Playlist> m_Playlists;
    std::vector<Voice> m_Voices; // one-shot voices that may still play
    float m_Master = 1.0f;
    bool m_Paused = false;
    int m_NextSound = 1;
    uint32_t m_Rng = 0x2545F491u;
};
} // namespace ff
