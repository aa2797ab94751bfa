// Sounds: the WAV writer's bytes, the sound index loader against damaged data, the SoundEffect and
// PlaylistController components on the silent device, and checks of the sounds the build ships
// (quiet, faded, loops that meet themselves at a zero crossing).
#include "app/register_components.h"
#include "audio/PlaylistController.h"
#include "audio/SoundEffect.h"
#include "audio/SoundIndex.h"
#include "audio/WavWriter.h"
#include "persistence/PlatformSpecific.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace ff
{
namespace
{
namespace fs = std::filesystem;
using File = PlatformSpecific::File;
using Bytes = std::vector<uint8_t>;

// Reads four bytes lowest first, the order WAV uses for its numbers. Nothing checks the range, so
// at + 3 must lie inside the buffer.
uint32_t U32At(const Bytes& b, size_t at)
{
    // A uint8_t is promoted to int before shifting, so the top byte is cast first to keep a value
    // of 128 or more out of the sign bit. For 22050 the bytes are 0x22, 0x56, 0, 0, giving 34 +
    // 22016.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
int16_t S16At(const Bytes& b, size_t at)
{
    // The cast brings back the sign: -8192 is stored as 0x00, 0xE0, which joins to 57344 and wraps
    // to -8192 as 16 bits.
    return static_cast<int16_t>(b[at] | b[at + 1] << 8);
}

// The folder must already exist, since opening an ofstream creates the file but no directories.
void WriteBytes(const fs::path& a_Path, const Bytes& a_Bytes)
{
    std::ofstream out(a_Path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(a_Bytes.data()), static_cast<std::streamsize>(a_Bytes.size()));
}

// The samples of a 16-bit mono WAV file, as the game would read it.
std::vector<int16_t> ReadMono16(const fs::path& a_Path, WavInfo& a_Info)
{
    std::ifstream in(a_Path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // ADD_FAILURE marks the test as failed but does not leave this function, so callers still
    // check the returned samples before indexing them.
    if (!ParseWav(bytes, a_Info, error)) ADD_FAILURE() << a_Path << ": " << error;
    std::vector<int16_t> samples;
    // The data chunk is taken to be the last thing in the file, so its start is counted back from
    // the end. A 54-byte file with 10 data bytes starts its samples at 44.
    const size_t start = bytes.size() - a_Info.m_DataBytes;
    // The at + 1 test keeps a lone last byte from being read as half a sample.
    for (size_t at = start; at + 1 < bytes.size(); at += 2)
        samples.push_back(S16At(bytes, at));
    return samples;
}

// ---------------------------------------------------------------------------------------------------------
// WAV writer

TEST(WavWriter, WritesACanonicalPcmHeaderAndRoundedSamples)
{
    // One sample per case: a half that must round, a value below full scale that must clamp, exact
    // full scale, silence and a negative fraction.
    const Bytes wav = EncodeWav16({0.5f, -1.5f, 1.0f, 0.0f, -0.25f}, 22050, 1);
    // Fatal on a wrong size, because the lines below index straight into the header and the
    // samples: 44 header bytes, then five samples of two bytes.
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, so this 54-byte file says 46.
    EXPECT_EQ(U32At(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U32At(wav, 16), 16u);
    EXPECT_EQ(wav[20] | wav[21] << 8, 1);  // PCM
    EXPECT_EQ(wav[22] | wav[23] << 8, 1);  // mono
    EXPECT_EQ(U32At(wav, 24), 22050u);     // rate
    EXPECT_EQ(U32At(wav, 28), 44100u);     // bytes per second
    EXPECT_EQ(wav[32] | wav[33] << 8, 2);  // bytes per frame
    EXPECT_EQ(wav[34] | wav[35] << 8, 16); // bits
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(U32At(wav, 40), 10u);
    // 0.5 * 32767 = 16383.5 rounds away from zero; beyond full scale clamps.
    const int16_t expected[] = {16384, -32767, 32767, 0, -8192};
    // -0.25 * 32767 is -8191.75 and rounds to -8192, while -1.5 clamps to -32767 rather than to
    // the lowest 16-bit value, -32768.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(S16At(wav, 44 + 2 * i), expected[i]) << i;

    // Feeding the bytes back through the parser shows that writer and reader agree: 10 data bytes
    // at 2 per frame are 5 frames.
    WavInfo info;
    std::string error;
    ASSERT_TRUE(ParseWav(wav, info, error)) << error;
    EXPECT_EQ(info.m_DataBytes, 10u);
    EXPECT_DOUBLE_EQ(info.Seconds(), 5.0 / 22050.0);
}

TEST(WavWriter, StereoDropsAPartialFrameAndCountsBothChannels)
{
    // Seven values in two channels make three pairs and one left over. The odd value must go, or
    // the data would end in the middle of a frame.
    const Bytes wav = EncodeWav16(std::vector<float>(7, 0.1f), 8000, 2);
    EXPECT_EQ(wav[22] | wav[23] << 8, 2);
    // 8000 frames per second times 2 channels times 2 bytes.
    EXPECT_EQ(U32At(wav, 28), 32000u);
    EXPECT_EQ(wav[32] | wav[33] << 8, 4);
    EXPECT_EQ(U32At(wav, 40), 12u); // three whole frames
    EXPECT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(U32At(wav, 4), 36u + 12u);
    // Converting NaN to an integer is undefined in C++, so the writer has to turn it into silence
    // explicitly.
    EXPECT_EQ(ToPcm16(std::nanf("")), 0);
}

// ---------------------------------------------------------------------------------------------------------
// The index loader

class SoundIndexTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's files.
        // Tests within one process reuse the name, which works because TearDown removes the
        // folder.
        m_Temp = fs::temp_directory_path() / ("fruitfall-sounds-" + std::to_string(::getpid()));
        fs::create_directories(m_Temp / "Audio");
        File::SetPackedRoot(m_Temp.string());
        // The lambda holds this fixture's address, so TearDown must clear the capture before the
        // fixture is destroyed.
        SetLogCapture([this](std::string_view a_Line) { m_Log.emplace_back(a_Line); });
        Audio::Instance().Reset();
        // Passing null selects the silent device. The tests cast Device() to SilentAudioDevice and
        // depend on this.
        Audio::Instance().SetDevice(nullptr);
    }
    void TearDown() override
    {
        SetLogCapture(nullptr);
        File::SetPackedRoot("");
        Audio::Instance().Reset();
        // With an error_code, remove_all reports a failed clean-up instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(m_Temp, ec);
    }
    void Put(const std::string& a_Name, const Bytes& a_Bytes)
    {
        WriteBytes(m_Temp / "Audio" / a_Name, a_Bytes);
    }
    void PutIndex(const nlohmann::json& a_Index)
    {
        const std::string text = a_Index.dump();
        Put("sounds.json", Bytes(text.begin(), text.end()));
    }
    // True if some captured line starts with "Sounds: " and contains the given part. The rfind
    // from position 0 can match at the start alone, so lines from other parts of the program do
    // not count.
    bool Logged(const std::string& a_Part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& l)
                           { return l.rfind("Sounds: ", 0) == 0 && l.find(a_Part) != std::string::npos; });
    }

    fs::path m_Temp;
    std::vector<std::string> m_Log;
};

TEST_F(SoundIndexTest, SkipsDamagedAndMissingSoundsAndLoadsTheRest)
{
    const Bytes good = EncodeWav16(std::vector<float>(2205, 0.1f), 22050);
    Put("a.wav", good);
    Put("b.wav", good);
    Bytes truncated(good.begin(), good.begin() + 60); // the data chunk claims more than there is
    Put("broken.wav", truncated);
    Put("text.wav", Bytes{'h', 'e', 'l', 'l', 'o'});
    // A valid sound is placed one level above Audio, so "../outside.wav" points at a file that
    // exists. Its rejection therefore comes from the name and not from a missing file.
    WriteBytes(m_Temp / "outside.wav", good);
    // Of the eight sound entries two are good; the last two have no name and are not even an
    // object. Among the groups, one keeps some members, one loses all of them and one has no list.
    PutIndex({{"sounds",
               {{{"name", "A"}, {"file", "a.wav"}},
                {{"name", "B"}, {"file", "b.wav"}},
                {{"name", "Broken"}, {"file", "broken.wav"}},
                {{"name", "Text"}, {"file", "text.wav"}},
                {{"name", "Gone"}, {"file", "gone.wav"}},
                {{"name", "Escape"}, {"file", "../outside.wav"}},
                {{"file", "a.wav"}},
                42}},
              {"groups",
               {{{"name", "Mixed"}, {"sounds", {"A", "Broken", "B"}}, {"volume", 0.5}},
                {{"name", "AllBroken"}, {"sounds", {"Broken", "Gone"}}},
                {{"name", "NoList"}}}},
              {"playlists", {{{"name", "Music"}, {"tracks", {"Gone", "A"}}, {"volume", 0.4}}}}});

    Audio& audio = Audio::Instance();
    const SoundIndexResult r = LoadSoundIndex(m_Temp.string() + "/Audio", audio);
    EXPECT_EQ(r.m_Sounds, 2);
    EXPECT_EQ(r.m_Groups, 1);
    EXPECT_EQ(r.m_Playlists, 1);
    EXPECT_TRUE(audio.HasSound("A"));
    EXPECT_TRUE(audio.HasSound("B"));
    for (const char* name : {"Broken", "Text", "Gone", "Escape"})
        EXPECT_FALSE(audio.HasSound(name)) << name;
    EXPECT_TRUE(audio.HasGroup("Mixed"));
    EXPECT_FALSE(audio.HasGroup("AllBroken"));
    EXPECT_FALSE(audio.HasGroup("NoList"));
    for (const char* part :
         {"'Broken'", "'Text'", "'Gone'", "'AllBroken'", "\"sounds\" list", "plain file name"})
        EXPECT_TRUE(Logged(part)) << part;
    // Each problem is both returned and logged once. This is compared before anything is played,
    // so that playing cannot add lines to the log.
    EXPECT_EQ(r.m_Problems.size(), m_Log.size());

    // What did load works: the group plays only its good members, at its volume.
    auto& device = static_cast<SilentAudioDevice&>(audio.Device());
    // Several plays give a damaged member, had it stayed in the group, more than one chance to be
    // picked.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(audio.PlayGroup("Mixed"));
    for (const auto& [voice, v] : device.Voices())
        EXPECT_FLOAT_EQ(v.m_Volume, 0.5f);
    EXPECT_EQ(device.PlayCount(), 6);
    audio.PlayPlaylist("Music");
    // "Gone" comes first in the list but did not load, so the playlist begins at the next track.
    EXPECT_EQ(audio.CurrentTrack("Music"), "A");
}

TEST_F(SoundIndexTest, AMissingOrBrokenIndexLeavesTheGameSilentButRunning)
{
    // No index has been written yet, so this is the missing-file case. The log grows over the
    // three loads of this test, while r is replaced by each one.
    SoundIndexResult r = LoadSoundIndex(m_Temp.string() + "/Audio", Audio::Instance());
    EXPECT_EQ(r.m_Sounds, 0);
    ASSERT_EQ(r.m_Problems.size(), 1u);
    EXPECT_TRUE(Logged("cannot read"));

    Put("sounds.json", Bytes{'{', '"', 's', 'o'});
    r = LoadSoundIndex(m_Temp.string() + "/Audio", Audio::Instance());
    EXPECT_EQ(r.m_Sounds, 0);
    EXPECT_TRUE(Logged("not a JSON object"));

    // Valid JSON with the wrong types: a string and a number where lists belong give one problem
    // each. The absent "playlists" adds none, hence exactly two.
    PutIndex({{"sounds", "none"}, {"groups", 3}});
    r = LoadSoundIndex(m_Temp.string() + "/Audio", Audio::Instance());
    EXPECT_EQ(r.m_Problems.size(), 2u);
}

// ---------------------------------------------------------------------------------------------------------
// Components on the silent device

class SoundComponentTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The component types must be registered before Build can make them from the "type" names
        // in the JSON.
        RegisterComponents();
        Audio::Instance().Reset();
        Audio::Instance().SetDevice(nullptr);
        SetLogCapture([this](std::string_view a_Line) { m_Log.emplace_back(a_Line); });
    }
    void TearDown() override
    {
        SetLogCapture(nullptr);
        Audio::Instance().Reset();
    }
    SilentAudioDevice& Device() { return static_cast<SilentAudioDevice&>(Audio::Instance().Device()); }
    GameObject* Build(const nlohmann::json& a_Node)
    {
        std::vector<std::string> errors;
        GameObject* o = Resources::Build(a_Node, nullptr, errors);
        // The message is evaluated only when the check fails, and then errors has at least one
        // entry, so front() is not called on an empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        return o;
    }

    // Each test gets its own engine. As a member it outlives TearDown, so the log capture is
    // already cleared when it is destroyed.
    Engine m_Engine;
    std::vector<std::string> m_Log;
};

TEST_F(SoundComponentTest, SoundEffectPlaysOnceWhenCreatedAndRemovesItself)
{
    Audio& audio = Audio::Instance();
    ASSERT_TRUE(audio.RegisterSound("Blip_1", EncodeWav16(std::vector<float>(2205, 0.1f), 22050)));
    audio.DefineGroup("Blip", {"Blip_1"}, "SFX", 0.8f);

    GameObject* o =
        Build({{"name", "Sound_Blip"},
               {"components",
                {{{"type", "SoundEffect"}, {"m_Sound", "Blip"}, {"m_Volume", 0.5}, {"m_Lifetime", 0.25}}}}});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Device().PlayCount(), 1);
    ASSERT_EQ(Device().Voices().size(), 1u);
    // 0.8 from the group times 0.5 from the component.
    EXPECT_FLOAT_EQ(Device().Voices().begin()->second.m_Volume, 0.4f); // group volume times its own
    // The Ref turns false once the object is destroyed, which the raw pointer o could not show.
    Ref<GameObject> ref(o);
    // Ten frames are about 0.17 s, short of the 0.25 s lifetime; the ten after them bring it to
    // about 0.33 s.
    for (int i = 0; i < 10; ++i)
        m_Engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(ref) << "still there before its lifetime is over";
    for (int i = 0; i < 10; ++i)
        m_Engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(ref) << "gone after its lifetime";
    EXPECT_EQ(Device().PlayCount(), 1) << "frames do not play it again";

    // A plain sound plays too; an unknown name plays nothing and says so.
    Build({{"name", "Plain"}, {"components", {{{"type", "SoundEffect"}, {"m_Sound", "Blip_1"}}}}});
    EXPECT_EQ(Device().PlayCount(), 2);
    Build({{"name", "Unknown"}, {"components", {{{"type", "SoundEffect"}, {"m_Sound", "Nope"}}}}});
    EXPECT_EQ(Device().PlayCount(), 2);
    EXPECT_TRUE(std::any_of(m_Log.begin(), m_Log.end(),
                            [](const std::string& l) { return l.find("'Nope'") != std::string::npos; }));
}

TEST_F(SoundComponentTest, SoundEffectInAnInactiveTemplatePlaysWhenItFirstAppears)
{
    Audio::Instance().RegisterSound("Blip_1", EncodeWav16(std::vector<float>(2205, 0.1f), 22050));
    GameObject* o = Build({{"name", "Later"},
                           {"active", false},
                           {"components", {{{"type", "SoundEffect"}, {"m_Sound", "Blip_1"}}}}});
    EXPECT_EQ(Device().PlayCount(), 0);
    o->SetActive(true);
    EXPECT_EQ(Device().PlayCount(), 1);
    // Switching off and on again is not a new first appearance, so the count has to stay at one.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(Device().PlayCount(), 1);
}

TEST_F(SoundComponentTest, PlaylistControllersStartThePlaylistOfTheirNameOnce)
{
    Audio& audio = Audio::Instance();
    audio.RegisterSound("Loop", EncodeWav16(std::vector<float>(22050, 0.0f), 22050));
    audio.DefinePlaylist("PlaylistController", {"Loop"});
    audio.DefinePlaylist("Other", {"Loop"});
    // Muted before the controller starts it, to show that starting a playlist leaves the mute
    // setting alone.
    audio.SetPlaylistMuted("PlaylistController", true);

    // Without m_Playlist the controller takes its object's name as the playlist; the next object
    // names another one explicitly.
    Build({{"name", "PlaylistController"}, {"components", {{{"type", "PlaylistController"}}}}});
    Build({{"name", "Named"},
           {"components",
            {{{"type", "PlaylistController"}, {"m_Playlist", "Other"}, {"m_StopOnDestroy", true}}}}});
    EXPECT_FALSE(audio.IsPlaylistPlaying("PlaylistController"))
        << "it starts with the scene, not at creation";
    m_Engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(audio.IsPlaylistPlaying("PlaylistController"));
    EXPECT_TRUE(audio.IsPlaylistPlaying("Other"));
    EXPECT_TRUE(audio.IsPlaylistMuted("PlaylistController")) << "the Music setting holds";
    // One voice per playlist: the muted one is started on the device as well.
    EXPECT_EQ(Device().PlayCount(), 2);

    // A second scene's controller lets the music run on.
    Build({{"name", "PlaylistController"}, {"components", {{{"type", "PlaylistController"}}}}});
    // A restart would raise the count to 3.
    m_Engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(Device().PlayCount(), 2);

    // The frame after Destroy lets the removal take effect. Only "Other" was started by a
    // controller with m_StopOnDestroy, so the other playlist must go on.
    GameObject::Destroy(m_Engine.Find("Named"));
    m_Engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(audio.IsPlaylistPlaying("Other"));
    EXPECT_TRUE(audio.IsPlaylistPlaying("PlaylistController"));
}

// ---------------------------------------------------------------------------------------------------------
// What the build ships

class ShippedSounds : public SoundComponentTest
{
  protected:
    void SetUp() override
    {
        // The base SetUp resets the audio and registers the components; GoogleTest does not call
        // it for an overriding fixture.
        SoundComponentTest::SetUp();
        File::SetPackedRoot(FRUITFALL_TEST_DATA);
        Resources::SetDataDir(FRUITFALL_TEST_DATA);
        std::ifstream in(fs::path(FRUITFALL_TEST_DATA) / "Audio" / "sounds.json");
        // With exceptions turned off, parse returns a discarded value for a missing or malformed
        // index. The ASSERT then skips the test body, though TearDown still runs.
        m_Index = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(m_Index.is_discarded());
    }
    void TearDown() override
    {
        File::SetPackedRoot("");
        SoundComponentTest::TearDown();
    }
    // Finds the sound's file through the index and reads it. An unknown name fails the test and
    // returns no samples, leaving a_Info as it was.
    std::vector<int16_t> Samples(const std::string& a_Sound, WavInfo& a_Info)
    {
        for (const auto& s : m_Index["sounds"])
            if (s["name"] == a_Sound)
                return ReadMono16(fs::path(FRUITFALL_TEST_DATA) / "Audio" / s["file"].get<std::string>(),
                                  a_Info);
        ADD_FAILURE() << "no sound " << a_Sound;
        return {};
    }
    // Collects the tracks of all playlists. The tests below use this to tell loops from effects,
    // so a sound becomes a loop by being listed in a playlist.
    std::vector<std::string> Loops()
    {
        std::vector<std::string> loops;
        for (const auto& p : m_Index["playlists"])
            for (const auto& t : p["tracks"])
                loops.push_back(t.get<std::string>());
        return loops;
    }
    nlohmann::json m_Index;
};

TEST_F(ShippedSounds, EverythingInTheIndexLoads)
{
    const SoundIndexResult r = LoadGameSounds();
    EXPECT_TRUE(r.m_Problems.empty()) << r.m_Problems.front();
    // Compared with the index itself, so new sounds need no change here, but an entry the loader
    // skips shows up.
    EXPECT_EQ(static_cast<size_t>(r.m_Sounds), m_Index["sounds"].size());
    EXPECT_EQ(r.m_Playlists, 2);
    Audio& audio = Audio::Instance();
    for (const char* name : {"CloudTransition_In", "CloudTransition_Out", "Move", "InvalidMove", "Eat",
                             "Teleport", "Splash", "Spiked", "Landing", "WakeUp", "GoalSuck", "LevelComplete",
                             "SlotFilled", "Undo", "Redo", "Restart", "MenuMove"})
        EXPECT_TRUE(audio.HasGroup(name)) << name;
    audio.PlayPlaylist("PlaylistController");
    audio.PlayPlaylist("PlaylistController_Ambience");
    EXPECT_NE(audio.CurrentTrack("PlaylistController"), "");
    EXPECT_NE(audio.CurrentTrack("PlaylistController_Ambience"), "");
}

TEST_F(ShippedSounds, EverySoundTemplatePlaysItsSound)
{
    ASSERT_TRUE(LoadGameSounds().m_Problems.empty());
    int templates = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(FRUITFALL_TEST_DATA) / "templates" / "Sounds"))
    {
        const std::string name = entry.path().stem().string();
        // AudioRoot starts playlists instead of playing one effect, so it is checked separately
        // after the loop.
        if (name == "AudioRoot") continue;
        // The directory order is unspecified and the count keeps growing, so each template is
        // judged by the difference it makes.
        const int before = Device().PlayCount();
        GameObject* o = Resources::Instantiate("Sounds/" + name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(Device().PlayCount(), before + 1) << name;
        auto* effect = o->GetComponent<SoundEffect>();
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_GT(effect->m_Lifetime, 0.0f) << name << " would stay in the scene forever";
        ++templates;
    }
    // Groups and templates must match in number: adding one without the other fails here.
    EXPECT_EQ(static_cast<size_t>(templates), m_Index["groups"].size());

    GameObject* root = Resources::Instantiate("Sounds/AudioRoot");
    ASSERT_NE(root, nullptr);
    m_Engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(Audio::Instance().IsPlaylistPlaying("PlaylistController"));
    EXPECT_TRUE(Audio::Instance().IsPlaylistPlaying("PlaylistController_Ambience"));
}

TEST_F(ShippedSounds, EffectsAreShortQuietAndFadedAtBothEnds)
{
    const std::vector<std::string> loops = Loops();
    for (const auto& s : m_Index["sounds"])
    {
        const std::string name = s["name"];
        // Loops have their own length and edge rules in the next test.
        if (std::find(loops.begin(), loops.end(), name) != loops.end()) continue;
        WavInfo info;
        const std::vector<int16_t> x = Samples(name, info);
        // Fatal, because the mean divides by the size and the edge check reads four samples from
        // each end.
        ASSERT_GT(x.size(), 100u) << name;
        EXPECT_EQ(info.m_Channels, 1) << name;
        EXPECT_EQ(info.m_BitsPerSample, 16) << name;
        EXPECT_LE(info.Seconds(), 3.0) << name;
        int peak = 0;
        double sum = 0.0;
        for (int16_t v : x)
        {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            sum += v;
        }
        EXPECT_LE(peak, 0.4 * 32767) << name << " is louder than any effect should be";
        EXPECT_GE(peak, 0.1 * 32767) << name << " is too faint to hear";
        // The mean of the signed samples should be near zero; the limit is about 65 steps of the
        // 16-bit range.
        EXPECT_LT(std::fabs(sum / x.size()), 0.002 * 32767) << name << " carries a DC offset";
        // No click: the first and last few samples rise from and fall to silence.
        for (size_t i = 0; i < 4; ++i)
        {
            // The limit follows the sound's own peak: with a peak of 10000 the outer samples may
            // reach 201. The added 1 leaves room for rounding.
            EXPECT_LE(std::abs(x[i]), peak / 50 + 1) << name << " starts with a click";
            EXPECT_LE(std::abs(x[x.size() - 1 - i]), peak / 50 + 1) << name << " ends with a click";
        }
    }
}

TEST_F(ShippedSounds, LoopsStartAndEndAtAZeroCrossing)
{
    const std::vector<std::string> loops = Loops();
    ASSERT_EQ(loops.size(), 2u);
    for (const std::string& name : loops)
    {
        WavInfo info;
        const std::vector<int16_t> x = Samples(name, info);
        // front() and back() below are undefined on an empty vector.
        ASSERT_FALSE(x.empty()) << name;
        EXPECT_GE(info.Seconds(), 20.0) << name;
        EXPECT_LE(info.Seconds(), 40.0) << name;
        int peak = 0, widestStep = 0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            peak = std::max(peak, std::abs(static_cast<int>(x[i])));
            // The subtraction is done in int, so even a jump between the two 16-bit extremes does
            // not overflow.
            if (i > 0) widestStep = std::max(widestStep, std::abs(x[i] - x[i - 1]));
        }
        EXPECT_LE(peak, 0.4 * 32767) << name;
        // The end runs into the start rising through zero, with a step no wider than the loop's own.
        EXPECT_GE(x.front(), 0) << name;
        // With the last sample at or below zero and the first at or above it, the wave crosses
        // upwards at the seam.
        EXPECT_LE(x.back(), 0) << name;
        EXPECT_LE(std::abs(x.front()), peak / 100) << name;
        EXPECT_LE(std::abs(x.back()), peak / 100) << name;
        // The seam is one more step of the wave. Ending at -30 and starting at 40 is a step of 70,
        // which passes only if the loop has a step at least that wide elsewhere.
        EXPECT_LE(std::abs(x.front() - x.back()), widestStep) << name;
    }
}
} // namespace
} // namespace ff
