// The audio device over SDL2_mixer. Open() starts SDL's audio on the sound card, or, when there is
// none, on SDL's "dummy" driver, so that the game always starts and plays silently.
#pragma once

#include "platform/audio/Audio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace ff::sdl
{
class SdlAudioDevice : public AudioDevice
{
  public:
    ~SdlAudioDevice() override;
    // Opens the mixer; nullptr (with a log line) when no driver at all can be opened.
    static std::unique_ptr<SdlAudioDevice> Open();

    std::string Name() const override { return m_Driver; }
    bool LoadSound(int a_Sound, const std::vector<uint8_t>& a_Wav, const WavInfo& a_Info,
                   std::string& a_Error) override;
    int Play(int a_Sound, float a_Volume, bool a_Loop) override;
    void Stop(int a_Voice) override;
    void SetVolume(int a_Voice, float a_Volume) override;
    bool IsPlaying(int a_Voice) const override;
    void SetPaused(bool a_Paused) override;

  private:
    SdlAudioDevice() = default;
    int Channel(int a_Voice) const; // -1 when the voice's channel plays something else by now

    std::string m_Driver;
    std::map<int, Mix_Chunk*> m_Chunks;
    std::vector<int> m_ChannelVoice; // which voice each channel plays
    int m_NextVoice = 1;
};
} // namespace ff::sdl
