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
    QuietStandardError()
    {
        if (DiagnosticsEnabled()) return;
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

bool OpenMixer()
{
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open()
{
    if (!OpenMixer())
    {
        // A machine without sound is no fault of the game: said only with diagnostics on.
        DiagnosticLog(std::string("Audio: no sound device (") + Mix_GetError() + "); playing silently");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenMixer())
        {
            EngineLog(std::string("Audio: even the dummy driver does not open: ") + Mix_GetError());
            return nullptr;
        }
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    const char* driver = SDL_GetCurrentAudioDriver();
    device->m_Driver = std::string("SDL_mixer on ") + (driver != nullptr ? driver : "?");
    Mix_AllocateChannels(kChannels);
    device->m_ChannelVoice.assign(kChannels, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice()
{
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : m_Chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::LoadSound(int a_Sound, const std::vector<uint8_t>& a_Wav, const WavInfo&,
                               std::string& a_Error)
{
    SDL_RWops* rw = SDL_RWFromConstMem(a_Wav.data(), static_cast<int>(a_Wav.size()));
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr)
    {
        a_Error = Mix_GetError();
        return false;
    }
    if (auto it = m_Chunks.find(a_Sound); it != m_Chunks.end())
    {
        // Replacing a sound: stop whatever still plays the old samples first.
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second);
    }
    m_Chunks[a_Sound] = chunk;
    return true;
}

int SdlAudioDevice::Play(int a_Sound, float a_Volume, bool a_Loop)
{
    auto it = m_Chunks.find(a_Sound);
    if (it == m_Chunks.end()) return -1;
    const int ch = Mix_PlayChannel(-1, it->second, a_Loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1; // every channel busy: the sound is dropped
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(a_Volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int voice = m_NextVoice++;
    m_ChannelVoice[static_cast<size_t>(ch)] = voice;
    return voice;
}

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
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioDevice::SetPaused(bool a_Paused)
{
    if (a_Paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}
} // namespace ff::sdl
