/*
 * Turns a JSON index and the WAV files beside it into registered sounds, groups and playlists. A
 * Reader lives for one load: Run opens and parses the index, then hands each list to its own
 * method, and all of them add to the one m_Result that Run returns. Sounds must be read first,
 * because groups and playlists keep only members the audio package already knows. Failures travel
 * through Problem, which logs and records them, and reading goes on with the next entry.
 */
#include "audio/SoundIndex.h"

#include "persistence/PlatformSpecific.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ff
{
namespace
{
using File = PlatformSpecific::File;
using Json = nlohmann::json;

// Holds the Audio by reference, so that object must outlive the Reader. The counts in m_Result are
// never reset, so a Reader is good for one Run.
class Reader
{
  public:
    Reader(std::string a_Folder, Audio& a_Audio) : m_Folder(std::move(a_Folder)), m_Audio(a_Audio) {}

    SoundIndexResult Run()
    {
        const std::string indexPath = m_Folder + "/sounds.json";
        auto bytes = File::Open(indexPath);
        if (!bytes)
        {
            Problem("cannot read " + indexPath + " (" + bytes.Error() + "); the game runs without sound");
            return m_Result;
        }
        const std::vector<uint8_t>& raw = bytes.Value();
        // The last argument turns exceptions off: bad JSON comes back as a discarded value, which
        // the next check catches.
        Json index = Json::parse(raw.begin(), raw.end(), nullptr, false);
        if (index.is_discarded() || !index.is_object())
        {
            Problem(indexPath + " is not a JSON object; the game runs without sound");
            return m_Result;
        }
        // A missing key gives an empty array and so passes without a problem, while a key of the
        // wrong type is reported by the list's own method.
        ReadSounds(index.value("sounds", Json::array()));
        ReadGroups(index.value("groups", Json::array()));
        ReadPlaylists(index.value("playlists", Json::array()));
        return m_Result;
    }

  private:
    void Problem(std::string a_What)
    {
        EngineLog("Sounds: " + a_What);
        // The text is moved away here, so the log line above has to come first.
        m_Result.m_Problems.push_back(std::move(a_What));
    }

    static std::string Text(const Json& a_Entry, const char* a_Key)
    {
        // Text gives an empty string both for a missing key and for a value that is not a string,
        // so callers test only for empty.
        auto it = a_Entry.find(a_Key);
        return it != a_Entry.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    static float Volume(const Json& a_Entry)
    {
        auto it = a_Entry.find("volume");
        // Out-of-range numbers are clamped, so 1.5 becomes 1 and -0.2 becomes 0. A missing volume
        // or one that is not a number gives full volume without a report.
        return it != a_Entry.end() && it->is_number() ? std::clamp(it->get<float>(), 0.0f, 1.0f) : 1.0f;
    }

    static bool PlainFileName(const std::string& a_Name)
    {
        // Both kinds of slash are refused, so a name such as "../x.wav" or "sub\x.wav" cannot lead
        // out of the index's folder on any platform.
        return !a_Name.empty() && a_Name != "." && a_Name != ".." &&
               a_Name.find_first_of("/\\") == std::string::npos;
    }

    // The names in a_Entry[a_Key] that name a registered sound; the others are reported.
    std::vector<std::string> Members(const Json& a_Entry, const char* a_Key, const std::string& a_Owner)
    {
        std::vector<std::string> names;
        auto it = a_Entry.find(a_Key);
        if (it == a_Entry.end() || !it->is_array())
        {
            Problem(a_Owner + " has no \"" + a_Key + "\" list");
            return names;
        }
        for (const Json& member : *it)
        {
            // HasSound sees only what is registered by now, which is why ReadSounds runs first. A
            // name listed twice is kept twice.
            if (member.is_string() && m_Audio.HasSound(member.get<std::string>()))
                names.push_back(member.get<std::string>());
            else
                Problem(a_Owner + " skips " + member.dump() + ": no such sound was loaded");
        }
        return names;
    }

    void ReadSounds(const Json& a_List)
    {
        if (!a_List.is_array()) return Problem("\"sounds\" is not a list");
        for (const Json& entry : a_List)
        {
            // The is_object test guards against entries such as a bare number or string; they end
            // up with an empty name and are reported below.
            const std::string name = entry.is_object() ? Text(entry, "name") : std::string();
            const std::string file = entry.is_object() ? Text(entry, "file") : std::string();
            if (name.empty() || !PlainFileName(file))
            {
                Problem("a sound entry without a name or a plain file name is skipped: " + entry.dump());
                continue;
            }
            auto wav = File::Open(m_Folder + "/" + file);
            if (!wav)
            {
                Problem("sound '" + name + "' is skipped: " + wav.Error());
                continue;
            }
            WavInfo info;
            std::string error;
            // The file is parsed here only to find damage before it is registered; info itself is
            // not used afterwards.
            if (!ParseWav(wav.Value(), info, error))
            {
                Problem("sound '" + name + "' is skipped: " + file + " is damaged (" + error + ")");
                continue;
            }
            // The bytes are moved out, so wav must not be read after this. A sound that
            // RegisterSound turns down is not counted, and no problem is recorded here for it.
            if (m_Audio.RegisterSound(name, std::move(wav.Value()))) ++m_Result.m_Sounds;
        }
    }

    void ReadGroups(const Json& a_List)
    {
        if (!a_List.is_array()) return Problem("\"groups\" is not a list");
        for (const Json& entry : a_List)
        {
            const std::string name = entry.is_object() ? Text(entry, "name") : std::string();
            if (name.empty())
            {
                Problem("a group entry without a name is skipped: " + entry.dump());
                continue;
            }
            std::vector<std::string> sounds = Members(entry, "sounds", "group '" + name + "'");
            // Members has already reported each dropped name, so this adds a second problem saying
            // that the whole group is gone.
            if (sounds.empty())
            {
                Problem("group '" + name + "' has no sound left and is not defined");
                continue;
            }
            std::string bus = Text(entry, "bus");
            m_Audio.DefineGroup(name, std::move(sounds), bus.empty() ? "SFX" : bus, Volume(entry));
            // Counts definitions, not distinct names: two entries with the same name add 2.
            ++m_Result.m_Groups;
        }
    }

    void ReadPlaylists(const Json& a_List)
    {
        if (!a_List.is_array()) return Problem("\"playlists\" is not a list");
        for (const Json& entry : a_List)
        {
            const std::string name = entry.is_object() ? Text(entry, "name") : std::string();
            if (name.empty())
            {
                Problem("a playlist entry without a name is skipped: " + entry.dump());
                continue;
            }
            // Tracks are checked against single sounds, so a group's name is not accepted as a
            // track.
            std::vector<std::string> tracks = Members(entry, "tracks", "playlist '" + name + "'");
            if (tracks.empty())
            {
                Problem("playlist '" + name + "' has no track left and is not defined");
                continue;
            }
            m_Audio.DefinePlaylist(name, std::move(tracks), Volume(entry));
            ++m_Result.m_Playlists;
        }
    }

    std::string m_Folder;
    Audio& m_Audio;
    SoundIndexResult m_Result;
};
} // namespace

SoundIndexResult LoadSoundIndex(const std::string& a_Folder, Audio& a_Audio)
{
    return Reader(a_Folder, a_Audio).Run();
}

SoundIndexResult LoadGameSounds()
{
    return LoadSoundIndex(File::GetPackedRoot() + "/Audio", Audio::Instance());
}
} // namespace ff
