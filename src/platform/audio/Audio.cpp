/*
 * Checks WAV bytes, keeps them by name and turns requests for sounds, groups and playlists into
 * voices on the installed device. A request looks its sound up, works out a volume from the mute
 * and volume settings and asks the device for a voice, whose number is kept so that later volume
 * changes reach it. Those numbers mean something only to the device that gave them, so changing
 * the device drops them. Update has to run regularly: it passes time to the device, then forgets
 * ended one-shots and moves playlists on. The silent device stands in for a real one by counting
 * down the length of each voice.
 */
#include "platform/audio/Audio.h"

#include "platform/scene/Log.h"

#include <algorithm>
#include <cstring>

namespace ff
{
// ---------------------------------------------------------------------------------------------------------
// WAV files

namespace
{
// Little-endian, put together byte by byte, so neither the alignment of the data nor the byte
// order of the machine matters. The caller makes sure that four bytes are there.
uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* a_Tag)
{
    return std::memcmp(&b[at], a_Tag, 4) == 0;
}
} // namespace

// Frames of all channels count: 44100 Hz, 2 channels and 16 bit give 176400 bytes a second, so
// 352800 data bytes last 2 seconds. An empty WavInfo gives 0 instead of dividing by zero.
double WavInfo::Seconds() const
{
    const double bytesPerSecond = static_cast<double>(m_SampleRate) * m_Channels * (m_BitsPerSample / 8);
    return bytesPerSecond > 0.0 ? m_DataBytes / bytesPerSecond : 0.0;
}

// Walks the chunks after the 12-byte header until it meets the data chunk, stepping over those it
// does not know. The format chunk has to come first, as the data size means nothing without it. On
// failure a_Info may be partly filled, so use it only when the result is true.
bool ParseWav(const std::vector<uint8_t>& a_Bytes, WavInfo& a_Info, std::string& a_Error)
{
    a_Info = WavInfo();
    if (a_Bytes.size() < 12 || !Tag(a_Bytes, 0, "RIFF") || !Tag(a_Bytes, 8, "WAVE"))
    {
        a_Error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= a_Bytes.size())
    {
        const uint32_t size = U32(a_Bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap; adding
        // size to body and comparing could, where size_t has 32 bits.
        if (size > a_Bytes.size() - body)
        {
            a_Error = "a chunk runs past the end of the file";
            return false;
        }
        if (Tag(a_Bytes, at, "fmt "))
        {
            if (size < 16)
            {
                a_Error = "the format chunk is too short";
                return false;
            }
            const uint16_t format = U16(a_Bytes, body);
            a_Info.m_Channels = U16(a_Bytes, body + 2);
            a_Info.m_SampleRate = static_cast<int>(U32(a_Bytes, body + 4));
            a_Info.m_BitsPerSample = U16(a_Bytes, body + 14);
            if (format != 1 && format != 0xFFFE)
            {
                a_Error = "the samples are not PCM (format " + std::to_string(format) + ")";
                return false;
            }
            if (a_Info.m_Channels < 1 || a_Info.m_SampleRate < 1 ||
                (a_Info.m_BitsPerSample != 8 && a_Info.m_BitsPerSample != 16))
            {
                a_Error = "unsupported samples: " + std::to_string(a_Info.m_Channels) + " channels, " +
                          std::to_string(a_Info.m_SampleRate) + " Hz, " +
                          std::to_string(a_Info.m_BitsPerSample) + " bit";
                return false;
            }
            haveFormat = true;
        }
        else if (Tag(a_Bytes, at, "data"))
        {
            if (!haveFormat)
            {
                a_Error = "the data chunk comes before the format chunk";
                return false;
            }
            a_Info.m_DataBytes = size;
            return true;
        }
        // A chunk of 5 bytes takes 8 + 5 + 1 = 14 bytes in the file, though its size field says 5.
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    a_Error = haveFormat ? "there is no data chunk" : "there is no format chunk";
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// SilentAudioDevice

bool SilentAudioDevice::LoadSound(int a_Sound, const std::vector<uint8_t>&, const WavInfo& a_Info,
                                  std::string&)
{
    m_Lengths[a_Sound] = a_Info.Seconds();
    return true;
}

// The length is copied into the voice, so loading the sound again changes only voices started
// later. Voice numbers count up and are not reused, so an old number cannot reach a newer voice.
int SilentAudioDevice::Play(int a_Sound, float a_Volume, bool a_Loop)
{
    auto it = m_Lengths.find(a_Sound);
    if (it == m_Lengths.end()) return -1;
    ++m_PlayCount;
    int voice = m_NextVoice++;
    m_Voices[voice] = Voice{a_Sound, a_Volume, a_Loop, it->second};
    return voice;
}

void SilentAudioDevice::Stop(int a_Voice)
{
    m_Voices.erase(a_Voice);
}

void SilentAudioDevice::SetVolume(int a_Voice, float a_Volume)
{
    if (auto it = m_Voices.find(a_Voice); it != m_Voices.end()) it->second.m_Volume = a_Volume;
}

bool SilentAudioDevice::IsPlaying(int a_Voice) const
{
    return m_Voices.contains(a_Voice);
}

// Looping voices do not count down and end only through Stop. While paused nothing counts down, so
// a voice keeps the time it had left.
void SilentAudioDevice::Advance(float a_Seconds)
{
    if (m_Paused) return;
    for (auto it = m_Voices.begin(); it != m_Voices.end();)
    {
        Voice& v = it->second;
        if (!v.m_Loop) v.m_Left -= a_Seconds;
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = !v.m_Loop && v.m_Left <= 0.0 ? m_Voices.erase(it) : std::next(it);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Audio

Audio& Audio::Instance()
{
    static Audio audio;
    return audio;
}

Audio::Audio() : m_Device(std::make_unique<SilentAudioDevice>()) {}
Audio::~Audio() = default;

// Playlists keep their playing flag and track but lose their voice, so the next unpaused Update
// starts the current track again from its beginning on the new device. One-shots are not resumed.
// Sounds keep their numbers, and the pause state is handed over because the new device does not
// know it.
void Audio::SetDevice(std::unique_ptr<AudioDevice> a_Device)
{
    m_Device = a_Device != nullptr ? std::move(a_Device) : std::make_unique<SilentAudioDevice>();
    m_Voices.clear();
    for (auto& [name, list] : m_Playlists)
        list.m_Voice = -1;
    for (auto& [name, sound] : m_Sounds)
    {
        std::string error;
        if (!m_Device->LoadSound(sound.m_Id, sound.m_Wav, sound.m_Info, error))
            EngineLog("Audio: sound '" + name + "' does not load on " + m_Device->Name() + ": " + error);
    }
    m_Device->SetPaused(m_Paused);
}

// The voices are stopped first, because their numbers are lost once the containers are cleared.
// The sound counter is not set back, so sounds registered afterwards get fresh numbers on the
// device that stays.
void Audio::Reset()
{
    for (const Voice& v : m_Voices)
        m_Device->Stop(v.m_Voice);
    for (auto& [name, list] : m_Playlists)
        if (list.m_Voice >= 0) m_Device->Stop(list.m_Voice);
    m_Sounds.clear();
    m_Groups.clear();
    m_Buses.clear();
    m_Playlists.clear();
    m_Voices.clear();
    m_Master = 1.0f;
    SetPaused(false);
}

// Parsing goes into a local, so refused bytes leave a sound already held under that name as it
// was. Registering a known name again keeps its number and replaces the data. A device that cannot
// load the sound is only logged: the result is still true, and SetDevice offers the kept bytes to
// the next device.
bool Audio::RegisterSound(const std::string& a_Name, std::vector<uint8_t> a_Wav)
{
    WavInfo info;
    std::string error;
    if (!ParseWav(a_Wav, info, error))
    {
        EngineLog("Audio: sound '" + a_Name + "' is refused: " + error);
        return false;
    }
    Sound& s = m_Sounds[a_Name];
    if (s.m_Id == 0) s.m_Id = m_NextSound++;
    s.m_Wav = std::move(a_Wav);
    s.m_Info = info;
    if (!m_Device->LoadSound(s.m_Id, s.m_Wav, s.m_Info, error))
        EngineLog("Audio: sound '" + a_Name + "' does not load on " + m_Device->Name() + ": " + error);
    return true;
}

// The result says whether the name is known, not whether anything is heard: with no free voice the
// device returns -1, nothing is tracked and the result is still true.
bool Audio::PlaySound(const std::string& a_Name, const std::string& a_Bus, float a_Volume)
{
    auto it = m_Sounds.find(a_Name);
    if (it == m_Sounds.end())
    {
        EngineLog("Audio: no sound named '" + a_Name + "'");
        return false;
    }
    // Ended voices are dropped here too, so the list does not pile up between updates or during a
    // pause, when Update leaves it alone.
    std::erase_if(m_Voices, [this](const Voice& v) { return !m_Device->IsPlaying(v.m_Voice); });
    Voice v{-1, a_Bus, std::clamp(a_Volume, 0.0f, 1.0f)};
    m_Buses.try_emplace(a_Bus);
    v.m_Voice = m_Device->Play(it->second.m_Id, Effective(v), false);
    if (v.m_Voice >= 0) m_Voices.push_back(v);
    return true;
}

// The volume is not clamped here but in PlaySound, after PlayGroup has multiplied it: 0.8 x 1.5 =
// 1.2 plays at 1. Defining a group again also forgets which member played last.
void Audio::DefineGroup(const std::string& a_Name, std::vector<std::string> a_Sounds,
                        const std::string& a_Bus, float a_Volume)
{
    m_Groups[a_Name] = Group{std::move(a_Sounds), a_Bus, a_Volume, -1};
}

bool Audio::PlayGroup(const std::string& a_Name, float a_Volume)
{
    auto it = m_Groups.find(a_Name);
    if (it == m_Groups.end() || it->second.m_Sounds.empty())
    {
        EngineLog("Audio: no sound group named '" + a_Name + "'");
        return false;
    }
    Group& g = it->second;
    const int n = static_cast<int>(g.m_Sounds.size());
    int pick = static_cast<int>(NextRandom() % static_cast<uint32_t>(n));
    // A repeat is moved on by 1 to n - 1 places, which can never lead back to the same member.
    // With n = 3 and a last pick of 1, the new pick is (1 + 1 + 0) % 3 = 2 or (1 + 1 + 1) % 3 = 0.
    if (n > 1 && pick == g.m_Last)
        pick = (pick + 1 + static_cast<int>(NextRandom() % static_cast<uint32_t>(n - 1))) % n;
    g.m_Last = pick;
    return PlaySound(g.m_Sounds[static_cast<size_t>(pick)], g.m_Bus, g.m_Volume * a_Volume);
}

// The state must never be 0, since xorshift would then return 0 for ever; from a nonzero seed it
// does not get there.
uint32_t Audio::NextRandom()
{
    // xorshift32: the audio's own sequence, so sounds never shift the game's random numbers.
    m_Rng ^= m_Rng << 13;
    m_Rng ^= m_Rng >> 17;
    m_Rng ^= m_Rng << 5;
    return m_Rng;
}

// ---- buses

void Audio::SetBusMuted(const std::string& a_Bus, bool a_Muted)
{
    m_Buses[a_Bus].m_Muted = a_Muted;
    ApplyVolumes();
}

bool Audio::IsBusMuted(const std::string& a_Bus) const
{
    auto it = m_Buses.find(a_Bus);
    return it != m_Buses.end() && it->second.m_Muted;
}

void Audio::SetBusVolume(const std::string& a_Bus, float a_Volume)
{
    m_Buses[a_Bus].m_Volume = std::clamp(a_Volume, 0.0f, 1.0f);
    ApplyVolumes();
}

float Audio::BusVolume(const std::string& a_Bus) const
{
    auto it = m_Buses.find(a_Bus);
    return it != m_Buses.end() ? it->second.m_Volume : 1.0f;
}

// A bus without an entry counts as unmuted at full volume. Otherwise the factors multiply: a voice
// at 0.5 on a bus at 0.8 with the master at 0.5 plays at 0.2.
float Audio::Effective(const Voice& a_Voice) const
{
    auto it = m_Buses.find(a_Voice.m_Bus);
    if (it != m_Buses.end() && it->second.m_Muted) return 0.0f;
    const float bus = it != m_Buses.end() ? it->second.m_Volume : 1.0f;
    return a_Voice.m_Volume * bus * m_Master;
}

// Playlists are on no bus, so bus volumes and mutes do not touch them; only their own settings and
// the master do.
float Audio::PlaylistVolume(const Playlist& a_List) const
{
    return a_List.m_Muted ? 0.0f : a_List.m_Volume * m_Master;
}

// Devices are given finished volumes, so every setter that changes a factor has to call this for
// running voices to follow.
void Audio::ApplyVolumes()
{
    for (const Voice& v : m_Voices)
        m_Device->SetVolume(v.m_Voice, Effective(v));
    for (const auto& [name, list] : m_Playlists)
        if (list.m_Voice >= 0) m_Device->SetVolume(list.m_Voice, PlaylistVolume(list));
}

// ---- playlists

void Audio::DefinePlaylist(const std::string& a_Name, std::vector<std::string> a_Tracks, float a_Volume)
{
    Playlist& list = m_Playlists[a_Name];
    if (list.m_Voice >= 0) m_Device->Stop(list.m_Voice);
    list.m_Voice = -1;
    list.m_Tracks = std::move(a_Tracks);
    list.m_Volume = std::clamp(a_Volume, 0.0f, 1.0f);
    list.m_Defined = true;
    list.m_Track = 0;
    if (list.m_Playing) StartTrack(list);
}

// Leaves the voice at -1 when there are no tracks, the sound is unknown or the device has no free
// voice; Update relies on that to choose what to do next. The position is wrapped here, so after
// the last of 3 tracks 3 becomes 0.
void Audio::StartTrack(Playlist& a_List)
{
    a_List.m_Voice = -1;
    if (a_List.m_Tracks.empty()) return;
    a_List.m_Track %= a_List.m_Tracks.size();
    auto it = m_Sounds.find(a_List.m_Tracks[a_List.m_Track]);
    if (it == m_Sounds.end()) return; // an unknown track is skipped at the next update
    // A playlist of one track loops it without a gap.
    a_List.m_Voice = m_Device->Play(it->second.m_Id, PlaylistVolume(a_List), a_List.m_Tracks.size() == 1);
}

// The list counts as playing even if its first track gets no voice; Update then keeps trying.
void Audio::PlayPlaylist(const std::string& a_Name)
{
    auto it = m_Playlists.find(a_Name);
    if (it == m_Playlists.end() || !it->second.m_Defined)
    {
        EngineLog("Audio: no playlist named '" + a_Name + "'");
        return;
    }
    Playlist& list = it->second;
    if (list.m_Playing) return;
    list.m_Playing = true;
    list.m_Track = 0;
    StartTrack(list);
}

void Audio::StopPlaylist(const std::string& a_Name)
{
    auto it = m_Playlists.find(a_Name);
    if (it == m_Playlists.end()) return;
    if (it->second.m_Voice >= 0) m_Device->Stop(it->second.m_Voice);
    it->second.m_Voice = -1;
    it->second.m_Playing = false;
}

bool Audio::IsPlaylistPlaying(const std::string& a_Name) const
{
    auto it = m_Playlists.find(a_Name);
    return it != m_Playlists.end() && it->second.m_Playing;
}

// Creates the entry if needed, but leaves it undefined, so PlayPlaylist still refuses the name
// until DefinePlaylist has run.
void Audio::SetPlaylistMuted(const std::string& a_Name, bool a_Muted)
{
    m_Playlists[a_Name].m_Muted = a_Muted;
    ApplyVolumes();
}

bool Audio::IsPlaylistMuted(const std::string& a_Name) const
{
    auto it = m_Playlists.find(a_Name);
    return it != m_Playlists.end() && it->second.m_Muted;
}

std::string Audio::CurrentTrack(const std::string& a_Name) const
{
    auto it = m_Playlists.find(a_Name);
    if (it == m_Playlists.end() || !it->second.m_Playing || it->second.m_Tracks.empty()) return {};
    return it->second.m_Tracks[it->second.m_Track % it->second.m_Tracks.size()];
}

// ---- everything

void Audio::SetMasterVolume(float a_Volume)
{
    m_Master = std::clamp(a_Volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void Audio::SetPaused(bool a_Paused)
{
    m_Paused = a_Paused;
    m_Device->SetPaused(a_Paused);
}

// The device advances first, so voices that end in this step are noticed in the same call. During
// a pause playlists are left alone, whatever the device reports about its halted voices.
void Audio::Update(float a_Seconds)
{
    m_Device->Advance(a_Seconds);
    if (m_Paused) return;
    std::erase_if(m_Voices, [this](const Voice& v) { return !m_Device->IsPlaying(v.m_Voice); });
    for (auto& [name, list] : m_Playlists)
    {
        if (!list.m_Playing || list.m_Tracks.empty()) continue;
        if (list.m_Voice >= 0 && m_Device->IsPlaying(list.m_Voice)) continue;
        // A voice number that no longer plays means the track ended. With -1 the track never
        // started: an unknown one is passed over, a known one is tried again. For tracks A, B, C
        // with B unknown, the end of A moves to B, which gets no voice, and the next Update starts
        // C.
        if (list.m_Voice >= 0)
            ++list.m_Track; // the track ended: the next one
        else if (m_Sounds.find(list.m_Tracks[list.m_Track % list.m_Tracks.size()]) == m_Sounds.end())
            ++list.m_Track; // an unknown track: skip it
        StartTrack(list);
    }
}
} // namespace ff
