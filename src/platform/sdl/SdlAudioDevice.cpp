/*
 * Plays sounds through SDL_mixer, decoding them away from the caller. LoadSound queues the bytes,
 * DecodeLoop turns them into chunks on the worker, and TakeDecoded moves those into m_Chunks, from
 * which Play starts them. The queue, the set being decoded and the finished results are shared
 * under m_Mutex, and m_Changed announces changes to them; decoding itself runs unlocked. Callers
 * hold voice numbers rather than channels, so a number goes stale once its channel is reused.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include "platform/scene/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace ff::sdl
{
namespace
{
constexpr int kChannels = 32;

// The sound system's own libraries print their complaints straight to standard error (a machine
// without a sound card gets a screenful at every start). Unless the player asked for diagnostics,
// standard error is closed off while the device opens; our own lines go through the log.
class QuietStandardError
{
  public:
    // Saves standard error and points it at /dev/null for the whole process. If a step fails,
    // m_Saved ends as -1 and the destructor leaves the stream alone.
    QuietStandardError()
    {
        if (DiagnosticsEnabled()) return;
        // Text buffered so far still goes to the real stream; the flush in the destructor likewise
        // sends muffled text to /dev/null before the stream is restored.
        std::fflush(stderr);
        m_Saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_Saved < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0)
        {
            if (m_Saved >= 0) ::close(m_Saved);
            m_Saved = -1;
        }
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError()
    {
        if (m_Saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_Saved, STDERR_FILENO);
        ::close(m_Saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int m_Saved = -1;
};

Mix_Chunk* Decode(const std::vector<uint8_t>& a_Wav, std::string& a_Error)
{
    // The reader points into a_Wav without copying, so the bytes must outlive the load. The 1
    // makes the mixer close the reader, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(a_Wav.data(), static_cast<int>(a_Wav.size()));
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) a_Error = Mix_GetError();
    return chunk;
}
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::TryOpen(std::string& a_Error)
{
    // Declared first and so destroyed last: the stream stays quiet through every return below.
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        a_Error = SDL_GetError();
        return nullptr;
    }
    // A buffer of 1024 sample frames at 44100 Hz holds about 23 ms of sound.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
    {
        a_Error = Mix_GetError();
        // No device object exists yet whose destructor would undo the SDL start.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    const char* driver = SDL_GetCurrentAudioDriver();
    device->m_Driver = std::string("SDL_mixer on ") + (driver != nullptr ? driver : "?");
    Mix_AllocateChannels(kChannels);
    // 0 marks a channel that has played nothing, since voice numbers start at 1.
    device->m_ChannelVoice.assign(kChannels, 0);
    return device;
}

void SdlAudioDevice::UseDummyDriver()
{
    // SDL reads the hint when audio starts, so it must be set before the next TryOpen.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open()
{
    std::string error;
    if (auto device = TryOpen(error)) return device;
    // A machine without sound is no fault of the game: said only with diagnostics on.
    DiagnosticLog("Audio: no sound device (" + error + "); playing silently");
    UseDummyDriver();
    if (auto device = TryOpen(error)) return device;
    EngineLog("Audio: even the dummy driver does not open: " + error);
    return nullptr;
}

// The worker finishes the sound in hand before it sees m_Stop. Once it is joined, m_Decoded can be
// read without the lock. Channels are halted before their chunks are freed, and the mixer closes
// last.
SdlAudioDevice::~SdlAudioDevice()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Changed.notify_all();
    if (m_Worker.joinable()) m_Worker.join();
    Mix_HaltChannel(-1);
    for (auto& [id, decoded] : m_Decoded)
        if (decoded.m_Chunk != nullptr) Mix_FreeChunk(decoded.m_Chunk);
    for (auto& [id, chunk] : m_Chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---------------------------------------------------------------------------------------------------------
// Decoding

bool SdlAudioDevice::LoadSound(int a_Sound, const std::vector<uint8_t>& a_Wav, const WavInfo&, std::string&)
{
    {
        std::lock_guard lock(m_Mutex);
        // Newer bytes for a sound still waiting replace the older ones.
        std::erase_if(m_Queue, [a_Sound](const Pending& p) { return p.m_Sound == a_Sound; });
        m_Queue.push_back(Pending{a_Sound, a_Wav});
        if (!m_Worker.joinable()) m_Worker = std::thread([this] { DecodeLoop(); });
    }
    m_Changed.notify_all();
    return true;
}

void SdlAudioDevice::DecodeLoop()
{
    std::unique_lock lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
        if (m_Stop) return;
        Pending job = std::move(m_Queue.front());
        m_Queue.pop_front();
        // While the lock is off, the sound is in neither the queue nor m_Decoded; this mark tells
        // WaitFor and FinishDecoding that it is still on its way.
        m_Decoding.insert(job.m_Sound);
        lock.unlock();
        Decoded done;
        done.m_Chunk = Decode(job.m_Wav, done.m_Error);
        lock.lock();
        m_Decoding.erase(job.m_Sound);
        // Bytes queued again meanwhile win; this decoding was never played, so it can go.
        const bool superseded = std::any_of(m_Queue.begin(), m_Queue.end(),
                                            [&](const Pending& p) { return p.m_Sound == job.m_Sound; });
        if (superseded)
        {
            if (done.m_Chunk != nullptr) Mix_FreeChunk(done.m_Chunk);
        }
        else
        {
            Decoded& slot = m_Decoded[job.m_Sound];
            // A result still lying here was not taken in, so no channel can be playing it.
            if (slot.m_Chunk != nullptr) Mix_FreeChunk(slot.m_Chunk);
            slot = std::move(done);
        }
        m_Changed.notify_all();
    }
}

// Loops until the sound is neither queued nor being decoded. With sound 7 queued behind fifty
// others, it is pulled out and decoded on this thread. If the worker has it in hand, this waits,
// then looks again in case newer bytes were queued. A sound that is not pending returns at once.
void SdlAudioDevice::WaitFor(int a_Sound)
{
    std::unique_lock lock(m_Mutex);
    for (;;)
    {
        auto queued = std::find_if(m_Queue.begin(), m_Queue.end(),
                                   [a_Sound](const Pending& p) { return p.m_Sound == a_Sound; });
        if (queued != m_Queue.end() && !m_Decoding.contains(a_Sound))
        {
            // Its turn has not come: decode it here rather than wait for the ones before it.
            Pending job = std::move(*queued);
            m_Queue.erase(queued);
            m_Decoding.insert(a_Sound);
            lock.unlock();
            Decoded done;
            done.m_Chunk = Decode(job.m_Wav, done.m_Error);
            lock.lock();
            m_Decoding.erase(a_Sound);
            Decoded& slot = m_Decoded[a_Sound];
            if (slot.m_Chunk != nullptr) Mix_FreeChunk(slot.m_Chunk);
            slot = std::move(done);
            m_Changed.notify_all();
            continue;
        }
        if (queued == m_Queue.end() && !m_Decoding.contains(a_Sound)) return;
        m_Changed.wait(lock);
    }
}

void SdlAudioDevice::TakeDecoded()
{
    std::map<int, Decoded> decoded;
    {
        std::lock_guard lock(m_Mutex);
        // The swap keeps the lock short; logging and mixer calls then work on a private map.
        decoded.swap(m_Decoded);
    }
    for (auto& [id, d] : decoded)
    {
        if (d.m_Chunk == nullptr)
        {
            EngineLog("Audio: a sound does not load on " + m_Driver + ": " + d.m_Error);
            // Skipping a failed decoding leaves a chunk loaded earlier under the same number
            // playable.
            continue;
        }
        if (auto it = m_Chunks.find(id); it != m_Chunks.end())
        {
            // Replacing a sound: stop whatever still plays the old samples first.
            for (int ch = 0; ch < kChannels; ++ch)
                if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
            Mix_FreeChunk(it->second);
        }
        m_Chunks[id] = d.m_Chunk;
    }
}

void SdlAudioDevice::FinishDecoding()
{
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_Queue.empty() && m_Decoding.empty(); });
    }
    TakeDecoded();
}

void SdlAudioDevice::Advance(float)
{
    TakeDecoded();
}

// ---------------------------------------------------------------------------------------------------------
// Playing

int SdlAudioDevice::Play(int a_Sound, float a_Volume, bool a_Loop)
{
    // Both calls are needed before the lookup: the first ensures the sound is decoded, the second
    // brings its chunk into m_Chunks.
    WaitFor(a_Sound);
    TakeDecoded();
    auto it = m_Chunks.find(a_Sound);
    if (it == m_Chunks.end()) return -1;
    const int ch = Mix_PlayChannel(-1, it->second, a_Loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1; // every channel busy: the sound is dropped
    // The channel keeps the volume of its last sound, so it is set on each start. With
    // MIX_MAX_VOLUME at 128, 0.5 becomes 64 and anything above 1 becomes 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(a_Volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int voice = m_NextVoice++;
    // Overwriting the entry retires the voice that held this channel. If voice 5 ended on channel
    // 3 and voice 9 starts there, Stop(5) finds no channel and leaves voice 9 alone.
    m_ChannelVoice[static_cast<size_t>(ch)] = voice;
    return voice;
}

// The -1 of a failed Play matches no entry, so stopping such a voice or setting its volume does
// nothing.
int SdlAudioDevice::Channel(int a_Voice) const
{
    auto it = std::find(m_ChannelVoice.begin(), m_ChannelVoice.end(), a_Voice);
    return it != m_ChannelVoice.end() ? static_cast<int>(it - m_ChannelVoice.begin()) : -1;
}

void SdlAudioDevice::Stop(int a_Voice)
{
    if (int ch = Channel(a_Voice); ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudioDevice::SetVolume(int a_Voice, float a_Volume)
{
    if (int ch = Channel(a_Voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(a_Volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudioDevice::IsPlaying(int a_Voice) const
{
    const int ch = Channel(a_Voice);
    // A finished voice keeps its entry until the channel is reused, so the mixer must be asked
    // too. A paused channel still counts as playing.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioDevice::SetPaused(bool a_Paused)
{
    // Channel -1 means all channels at once.
    if (a_Paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}
} // namespace ff::sdl
