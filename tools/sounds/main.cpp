// sounds: synthesizes every sound of the game and writes them with their index.
//
//   sounds OUTPUT_DATA_DIR [--report]
//
// Writes OUTPUT_DATA_DIR/Audio/<Sound>.wav (16-bit PCM, mono, 22050 Hz) and
// OUTPUT_DATA_DIR/Audio/sounds.json:
//
//   { "format": "fruitfall-sounds", "version": 1,
//     "sounds":    [ { "name": "Move_1", "file": "Move_1.wav", "seconds": 0.13 }, ... ],
//     "groups":    [ { "name": "Move", "bus": "SFX", "volume": 1, "sounds": ["Move_1", ...] }, ... ],
//     "playlists": [ { "name": "PlaylistController", "volume": 0.6, "tracks": ["MusicLoop"] }, ... ] }
//
// Every effect is a sound group, even with one member, so that the game plays effects by group name and
// a group can gain variants without any template changing. --report prints length, peak and RMS level.
#include "Dsp.h"
#include "Recipes.h"
#include "audio/WavWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace ff::sounds;

namespace
{
// Recipes render at this rate and the WAV header and index lengths are computed from it, so one
// constant has to feed them all; a mismatch would shift pitch and duration.
constexpr int kRate = 22050;

// One row makes one group. Its recipe runs once for each variant from 0 to m_Variants - 1, and
// each result becomes a separate file and a member of the group.
struct Effect
{
    const char* m_Group;
    int m_Variants;
    float m_Peak; // linear; the quietest are the ones heard most often
    Buffer (*m_Recipe)(int, int);
};

// clang-format off
const Effect kEffects[] = {
    {"Move",               4, 0.20f, MoveBlip},
    {"InvalidMove",        1, 0.32f, RefusedThud},
    {"Eat",                3, 0.30f, EatCrunch},
    {"Teleport",           1, 0.25f, PortalWhoosh},
    {"Splash",             1, 0.34f, WaterSplash},
    {"Spiked",             1, 0.30f, SpikedHit},
    {"Landing",            2, 0.26f, LandingThump},
    {"WakeUp",             2, 0.17f, WakeUpChirp},
    {"GoalSuck",           1, 0.24f, GoalSwirl},
    {"LevelComplete",      1, 0.32f, LevelChime},
    {"SlotFilled",         1, 0.25f, SlotFilledPing},
    {"Undo",               1, 0.18f, UndoClick},
    {"Redo",               1, 0.18f, RedoClick},
    {"Restart",            1, 0.22f, RestartClick},
    {"CloudTransition_In", 2, 0.20f, CloudIn},
    {"CloudTransition_Out",2, 0.20f, CloudOut},
    {"MenuMove",           1, 0.16f, MenuTick},
    {"BoxPush",            2, 0.24f, BoxKnock},
    {"FruitSpawn",         1, 0.16f, FruitSparkle},
    {"PartPop",            1, 0.20f, PartPuff},
};
// clang-format on

struct Loop
{
    // Serves as the file name without ".wav", the name in the index and the playlist's track, so
    // the three cannot drift apart.
    const char* m_Sound;
    const char* m_Playlist;
    // Passed to the recipe, which scales its timing by it: the music's 32 beats in 24 s last 0.75
    // s each.
    double m_Seconds;
    float m_Peak;
    // Goes only into the index, whereas m_Peak is baked into the samples.
    float m_Volume; // of the playlist
    Buffer (*m_Recipe)(double, int);
};

const Loop kLoops[] = {
    {"MusicLoop", "PlaylistController", 24.0, 0.30f, 0.6f, MusicLoop},
    {"AmbienceLoop", "PlaylistController_Ambience", 30.0, 0.22f, 0.5f, AmbienceLoop},
};

bool WriteFile(const fs::path& a_Path, const std::vector<uint8_t>& a_Bytes)
{
    std::ofstream out(a_Path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(a_Bytes.data()), static_cast<std::streamsize>(a_Bytes.size()));
    // Closing flushes what is still buffered, so a full disk may show only here; the stream is
    // tested afterwards for that reason. A failed open leaves it failed too.
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "sounds: cannot write %s\n", a_Path.string().c_str());
        return false;
    }
    return true;
}

// Full scale 1.0 gives 0 dB and 0.5 about -6. Silence has no logarithm, so it gets a floor of
// -999.
double Decibels(float a_Level)
{
    return a_Level > 0.0f ? 20.0 * std::log10(a_Level) : -999.0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: sounds OUTPUT_DATA_DIR [--report]\n");
        return 2;
    }
    // Recognized only as the second argument; anything else there is ignored.
    const bool report = argc > 2 && std::strcmp(argv[2], "--report") == 0;
    const fs::path dir = fs::path(argv[1]) / "Audio";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
    {
        std::fprintf(stderr, "sounds: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }

    nlohmann::json index = {{"format", "fruitfall-sounds"}, {"version", 1}};
    index["sounds"] = nlohmann::json::array();
    index["groups"] = nlohmann::json::array();
    index["playlists"] = nlohmann::json::array();

    // The index entry is added only once the WAV is written, so a failed write never gets listed.
    // Callers stop the run on false.
    auto emit = [&](const std::string& a_Name, const Buffer& a_Samples)
    {
        const std::string file = a_Name + ".wav";
        if (!WriteFile(dir / file, ff::EncodeWav16(a_Samples, kRate))) return false;
        const double seconds = static_cast<double>(a_Samples.size()) / kRate;
        // Rounded to milliseconds: 2867 samples last 0.130023 s and are listed as 0.13.
        index["sounds"].push_back(
            {{"name", a_Name}, {"file", file}, {"seconds", std::round(seconds * 1000) / 1000}});
        if (report)
            std::printf("%-24s %6.3f s  peak %6.1f dBFS  rms %6.1f dBFS\n", a_Name.c_str(), seconds,
                        Decibels(Peak(a_Samples)), Decibels(Rms(a_Samples)));
        return true;
    };

    for (const Effect& e : kEffects)
    {
        nlohmann::json members = nlohmann::json::array();
        for (int v = 0; v < e.m_Variants; ++v)
        {
            Buffer s = e.m_Recipe(v, kRate);
            // The order matters: an offset left in could keep a silent tail from looking silent,
            // fades must land on the edges that remain after trimming, and the level comes last
            // because the earlier steps can change the peak.
            RemoveDc(s, kRate);
            TrimTail(s, kRate, 0.001f);
            FadeEdges(s, kRate, 0.002, 0.015);
            NormalizePeak(s, e.m_Peak);
            // Recipes count variants from 0, names from 1: variant 0 of Move is "Move_1".
            const std::string name = std::string(e.m_Group) + "_" + std::to_string(v + 1);
            if (!emit(name, s)) return 1;
            members.push_back(name);
        }
        index["groups"].push_back(
            {{"name", e.m_Group}, {"bus", "SFX"}, {"volume", 1.0}, {"sounds", members}});
    }

    for (const Loop& l : kLoops)
    {
        // No trimming or edge fades here: they would change the length or leave a dip at the seam.
        // The loop recipes remove DC themselves, around the circle.
        Buffer s = l.m_Recipe(l.m_Seconds, kRate);
        NormalizePeak(s, l.m_Peak);
        // The quietest crossing may lie anywhere in the loop, so the file need not begin on the
        // first beat. Rotation moves samples without altering them, so the peak just set still
        // holds.
        StartAtZeroCrossing(s);
        if (!emit(l.m_Sound, s)) return 1;
        index["playlists"].push_back(
            {{"name", l.m_Playlist}, {"volume", l.m_Volume}, {"tracks", {l.m_Sound}}});
    }

    // Written last, so a run that stops at a sound leaves any earlier index untouched.
    std::ofstream out(dir / "sounds.json", std::ios::trunc);
    out << index.dump(2) << "\n";
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "sounds: cannot write the index\n");
        return 1;
    }
    return 0;
}
