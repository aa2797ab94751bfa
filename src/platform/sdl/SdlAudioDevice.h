// The audio device over SDL2_mixer. TryOpen() starts SDL's audio on the sound card; UseDummyDriver()
// then lets a second try open SDL's "dummy" driver, so that the game always starts and plays silently
// (Open() does both in turn). Opening may take long (a sound server that does not answer): the window
// opens the device on a worker thread and installs it when it is ready.
//
// Sounds are decoded into the mixer's format on a worker thread of the device, so that handing it
// every sound of the game costs no more than copying their bytes. A sound asked to play before its
// turn is decoded at once (or waited for, when the worker has it in hand).
#pragma once

#include "platform/audio/Audio.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace ff::sdl
{
class SdlAudioDevice : public AudioDevice
{
  public:
    ~SdlAudioDevice() override;
    // One try at the mixer on the driver SDL chooses; nullptr with the reason when it does not open.
    // Safe on a worker thread (it sets no hints).
    static std::unique_ptr<SdlAudioDevice> TryOpen(std::string& a_Error);
    // Makes the next TryOpen use SDL's dummy driver (main thread).
    static void UseDummyDriver();
    // Both in turn; nullptr (with a log line) when no driver at all can be opened.
    static std::unique_ptr<SdlAudioDevice> Open();

    std::string Name() const override { return m_Driver; }
    // Queues the sound for decoding; a sound that turns out not to decode is reported on the log.
    bool LoadSound(int a_Sound, const std::vector<uint8_t>& a_Wav, const WavInfo& a_Info,
                   std::string& a_Error) override;
    int Play(int a_Sound, float a_Volume, bool a_Loop) override;
    void Stop(int a_Voice) override;
    void SetVolume(int a_Voice, float a_Volume) override;
    bool IsPlaying(int a_Voice) const override;
    void SetPaused(bool a_Paused) override;
    void Advance(float a_Seconds) override; // takes in what the worker has decoded

    // Blocks until every queued sound is decoded and taken in (tests, benchmarks).
    void FinishDecoding();

  private:
    SdlAudioDevice() = default;
    int Channel(int a_Voice) const; // -1 when the voice's channel plays something else by now
    void DecodeLoop();
    void WaitFor(int a_Sound); // the sound's latest bytes are decoded (here, or by the worker)
    void TakeDecoded();        // moves finished chunks into m_Chunks (main thread)

    struct Pending
    {
        int m_Sound = 0;
        std::vector<uint8_t> m_Wav;
    };
    struct Decoded
    {
        Mix_Chunk* m_Chunk = nullptr;
        std::string m_Error;
    };

    std::string m_Driver;
    std::map<int, Mix_Chunk*> m_Chunks; // main thread only
    std::vector<int> m_ChannelVoice;    // which voice each channel plays
    int m_NextVoice = 1;

    // Shared with the decoding worker, under m_Mutex.
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<Pending> m_Queue;
    std::set<int> m_Decoding;
    std::map<int, Decoded> m_Decoded;
    bool m_Stop = false;
    std::thread m_Worker;
};
} // namespace ff::sdl
