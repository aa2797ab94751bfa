// The audio seam on the silent device: WAV checks, buses, groups, playlists, master volume, pause.
#include "platform/audio/Audio.h"
#include "platform/scene/Log.h"

#include <gtest/gtest.h>

namespace ff
{
namespace
{
// A WAV file of PCM samples: a_Seconds of silence.
std::vector<uint8_t> Wav(double a_Seconds, int a_Rate = 8000, int a_Channels = 1, int a_Bits = 16)
{
    // The product is cut to whole frames before it is multiplied by the frame size, so the data
    // never ends inside a frame: 0.5 s at 22050 Hz in 16-bit stereo is 11025 frames of 4 bytes,
    // 44100 bytes.
    const uint32_t data =
        static_cast<uint32_t>(a_Seconds * a_Rate) * static_cast<uint32_t>(a_Channels * a_Bits / 8);
    std::vector<uint8_t> w;
    w.reserve(44 + data);
    // WAV numbers are little-endian. Shifting the low byte out first gives that order on any host.
    auto u32 = [&](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v)
    {
        for (int i = 0; i < 2; ++i)
            w.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t)
    {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: the 44 header bytes less those 8, plus
    // the samples.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    // Format code 1 is PCM. Its low byte lands at offset 20, which the header test overwrites.
    u16(1);
    u16(static_cast<uint32_t>(a_Channels));
    u32(static_cast<uint32_t>(a_Rate));
    u32(static_cast<uint32_t>(a_Rate * a_Channels * a_Bits / 8));
    u16(static_cast<uint32_t>(a_Channels * a_Bits / 8));
    u16(static_cast<uint32_t>(a_Bits));
    tag("data");
    u32(data);
    // Zero bytes are silence for signed samples of 16 or 24 bits; 8-bit PCM is unsigned and rests
    // at 128.
    w.resize(w.size() + data, 0);
    return w;
}

TEST(WavFiles, HeadersAreCheckedBeforeUse)
{
    WavInfo info;
    std::string error;
    ASSERT_TRUE(ParseWav(Wav(0.5, 22050, 2, 16), info, error)) << error;
    EXPECT_EQ(info.m_Channels, 2);
    EXPECT_EQ(info.m_SampleRate, 22050);
    EXPECT_NEAR(info.Seconds(), 0.5, 1e-4);

    // The header still promises 1600 bytes of samples, but only 1590 follow it.
    auto truncated = Wav(0.1);
    truncated.resize(truncated.size() - 10);
    auto float32 = Wav(0.1);
    float32[20] = 3; // IEEE float samples
    auto bits24 = Wav(0.1, 8000, 1, 24);
    auto dataFirst = Wav(0.1);
    // Offset 12 holds the "fmt " tag, so the first chunk now claims to be data and no format has
    // been read yet.
    std::copy_n("data", 4, dataFirst.begin() + 12);
    const std::pair<std::vector<uint8_t>, const char*> bad[] = {
        {{}, "not a RIFF/WAVE"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE"},
        {truncated, "past the end"},
        {float32, "not PCM"},
        {bits24, "24 bit"},
        {dataFirst, "before the format"},
    };
    for (const auto& [bytes, message] : bad)
    {
        EXPECT_FALSE(ParseWav(bytes, info, error)) << message;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

class AudioTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SetLogCapture([this](std::string_view l) { m_Log.emplace_back(l); });
        auto device = std::make_unique<SilentAudioDevice>();
        // The plain pointer has to be taken before the move empties the unique_ptr. It stays
        // useful only while m_Audio keeps this device.
        m_Device = device.get();
        m_Audio.SetDevice(std::move(device));
        ASSERT_TRUE(m_Audio.RegisterSound("blip", Wav(0.1)));
        ASSERT_TRUE(m_Audio.RegisterSound("thud", Wav(0.1)));
        ASSERT_TRUE(m_Audio.RegisterSound("song", Wav(1.0)));
        ASSERT_TRUE(m_Audio.RegisterSound("song2", Wav(2.0)));
    }
    // The capture holds this fixture's address, so it must be gone before the fixture is.
    void TearDown() override { SetLogCapture(nullptr); }
    float OnlyVoiceVolume() const
    {
        // EXPECT lets the function run on after a failure, so the next line needs its own check
        // for an empty map; -1 equals no volume a test expects.
        EXPECT_EQ(m_Device->Voices().size(), 1u);
        return m_Device->Voices().empty() ? -1.0f : m_Device->Voices().begin()->second.m_Volume;
    }

    Audio m_Audio;
    SilentAudioDevice* m_Device = nullptr;
    std::vector<std::string> m_Log;
};

TEST_F(AudioTest, SoundsPlayOnBusesThatMuteAndScale)
{
    EXPECT_FALSE(m_Audio.RegisterSound("broken", {1, 2, 3}));
    EXPECT_FALSE(m_Audio.HasSound("broken"));
    EXPECT_FALSE(m_Audio.PlaySound("missing"));
    // ASSERT stops here on a wrong count, which keeps m_Log[0] below in range.
    ASSERT_EQ(m_Log.size(), 2u);
    EXPECT_NE(m_Log[0].find("'broken'"), std::string::npos);

    ASSERT_TRUE(m_Audio.PlaySound("blip", "SFX", 0.5f));
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.5f);
    m_Audio.SetBusMuted("SFX", true);
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.0f) << "muted, still running";
    m_Audio.SetBusMuted("SFX", false);
    m_Audio.SetBusVolume("SFX", 0.5f);
    m_Audio.SetMasterVolume(0.5f);
    // Voice, bus and master volumes multiply: 0.5 * 0.5 * 0.5 = 0.125, applied to the voice
    // already playing.
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.125f);
    m_Audio.SetMasterVolume(7.0f);
    EXPECT_FLOAT_EQ(m_Audio.MasterVolume(), 1.0f) << "clamped";

    m_Audio.Update(0.05f);
    EXPECT_EQ(m_Device->Voices().size(), 1u);
    // Together the steps make 0.11 s, just past the sound's 0.1 s.
    m_Audio.Update(0.06f);
    EXPECT_TRUE(m_Device->Voices().empty()) << "a tenth of a second long";
}

TEST_F(AudioTest, GroupsPlayARandomMemberNotTheSameTwiceRunning)
{
    m_Audio.DefineGroup("Move", {"blip", "thud"});
    std::vector<int> sounds;
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(m_Audio.PlayGroup("Move"));
        // No Update runs in this loop, so earlier voices remain. The last key is the newest voice
        // as long as voice keys grow.
        int newest = m_Device->Voices().rbegin()->second.m_Sound;
        if (!sounds.empty())
        {
            EXPECT_NE(newest, sounds.back());
        }
        sounds.push_back(newest);
    }
    m_Audio.DefineGroup("Empty", {});
    EXPECT_FALSE(m_Audio.PlayGroup("Empty"));
    EXPECT_FALSE(m_Audio.PlayGroup("Unknown"));
    EXPECT_EQ(m_Log.size(), 2u);
}

TEST_F(AudioTest, PlaylistsMoveOnAndMuteWithoutStopping)
{
    m_Audio.SetPlaylistMuted("PlaylistController", true); // before it exists: holds once defined
    m_Audio.DefinePlaylist("PlaylistController", {"song", "song2"});
    EXPECT_TRUE(m_Audio.IsPlaylistMuted("PlaylistController"));
    m_Audio.PlayPlaylist("PlaylistController");
    EXPECT_EQ(m_Audio.CurrentTrack("PlaylistController"), "song");
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 0.0f);

    // The steps add up to 1.2 s, past the end of the 1 s song but well inside the 2 s song2.
    m_Audio.Update(0.6f);
    m_Audio.Update(0.6f);
    EXPECT_EQ(m_Audio.CurrentTrack("PlaylistController"), "song2") << "after the first second";
    m_Audio.SetPlaylistMuted("PlaylistController", false);
    EXPECT_FLOAT_EQ(OnlyVoiceVolume(), 1.0f);

    m_Audio.SetPaused(true);
    // Five seconds would outlast song2 if paused time counted.
    m_Audio.Update(5.0f);
    EXPECT_EQ(m_Audio.CurrentTrack("PlaylistController"), "song2") << "time stands still while paused";
    m_Audio.SetPaused(false);
    m_Audio.Update(2.1f);
    // A step of no length gives the playlist another update to change track without moving time
    // on.
    m_Audio.Update(0.0f);
    EXPECT_EQ(m_Audio.CurrentTrack("PlaylistController"), "song") << "from the top again";

    m_Audio.StopPlaylist("PlaylistController");
    EXPECT_FALSE(m_Audio.IsPlaylistPlaying("PlaylistController"));
    EXPECT_TRUE(m_Device->Voices().empty());
    m_Audio.PlayPlaylist("Nope");
    // The count covers the whole test, so muting a playlist before it was defined must not add a
    // line of its own.
    EXPECT_EQ(m_Log.size(), 1u);
}

TEST_F(AudioTest, ANewDeviceGetsTheSoundsRegisteredBefore)
{
    auto next = std::make_unique<SilentAudioDevice>();
    SilentAudioDevice* raw = next.get();
    // SetUp registered the sounds with the earlier device. From here the test looks at raw, not
    // m_Device.
    m_Audio.SetDevice(std::move(next));
    EXPECT_TRUE(m_Audio.PlaySound("thud"));
    EXPECT_EQ(raw->PlayCount(), 1);
}
} // namespace
} // namespace ff
