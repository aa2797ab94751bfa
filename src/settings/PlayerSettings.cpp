/*
 * Turns the player's choices into text and back, and carries them between disk, memory and the
 * engine. Current loads the file once through Load and FromText and then hands out the same copy,
 * which callers change in place. Such a change reaches the disk only through Save and the engine
 * only through Apply or the caller's own calls.
 */
#include "settings/PlayerSettings.h"

#include "persistence/PlatformSpecific.h"
#include "platform/audio/Audio.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/Log.h"

#include <cmath>
#include <optional>
#include <sstream>

namespace ff
{
namespace
{
using PlatformSpecific::File;

// The file is tiny; anything longer is not ours.
constexpr std::size_t kMaxBytes = 4096;

const char* Flag(bool a_Value)
{
    return a_Value ? "True" : "False";
}

std::optional<bool> ParseFlag(const std::string& a_Text)
{
    if (a_Text == "True") return true;
    if (a_Text == "False") return false;
    return std::nullopt;
}

std::optional<long> ParseInt(const std::string& a_Text, long a_Min, long a_Max)
{
    // Nine digits at most keep the sum below the limit of a 32-bit long, as 999999999 still fits.
    // Signs and spaces are refused by the digit check below.
    if (a_Text.empty() || a_Text.size() > 9) return std::nullopt;
    long value = 0;
    for (char c : a_Text)
    {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < a_Min || value > a_Max) return std::nullopt;
    return value;
}

std::optional<float> ParseVolume(const std::string& a_Text)
{
    std::istringstream in(a_Text);
    float value = 0.0f;
    // Reading must stop at the very end of the text, so "0.8" passes while "0.8x" and "0.8 " are
    // refused. The comparisons also keep out 1.5 and -0.1.
    if (!(in >> value) || !in.eof() || !std::isfinite(value) || value < 0.0f || value > 1.0f)
        return std::nullopt;
    return value;
}

std::optional<PlayerSettings>& Loaded()
{
    static std::optional<PlayerSettings> s_Loaded;
    return s_Loaded;
}
} // namespace

std::string PlayerSettings::ToText() const
{
    // The keys must match those in FromText exactly. The stream writes six significant digits, so
    // a volume of one third goes out as 0.333333 and may not compare equal after reading back.
    std::ostringstream out;
    out << "Width=" << m_Width << "\n"
        << "Height=" << m_Height << "\n"
        << "RefreshRate=" << m_RefreshRate << "\n"
        << "FullScreen=" << Flag(m_FullScreen) << "\n"
        << "Quality=" << m_Quality << "\n"
        << "MasterVolume=" << m_MasterVolume << "\n"
        << "Mute=" << Flag(m_Mute) << "\n";
    return out.str();
}

PlayerSettings PlayerSettings::FromText(const std::string& a_Text)
{
    // Starts from the defaults, so a missing key leaves its default. When a key is repeated the
    // last good value wins, except for Width and Height, where a later bad value also discards an
    // earlier good one.
    PlayerSettings s;
    std::istringstream in(a_Text);
    std::string line;
    // A screen size counts only as a pair: a file with one good side keeps the window's own size.
    std::optional<long> width, height;
    while (std::getline(in, line))
    {
        // Windows line endings leave a carriage return behind, and "True" followed by one would
        // not parse as a flag.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key == "Width")
            width = ParseInt(value, 1, kMaxScreenSide);
        else if (key == "Height")
            height = ParseInt(value, 1, kMaxScreenSide);
        else if (key == "RefreshRate")
        {
            if (auto v = ParseInt(value, 0, 1000)) s.m_RefreshRate = static_cast<int>(*v);
        }
        else if (key == "FullScreen")
        {
            if (auto v = ParseFlag(value)) s.m_FullScreen = *v;
        }
        else if (key == "Quality")
        {
            // The upper bound follows the engine's list: with three levels, 0 to 2 are accepted.
            // An empty list gives -1 and refuses every index.
            const long last = static_cast<long>(QualitySettings::LevelNames().size()) - 1;
            if (auto v = ParseInt(value, 0, last)) s.m_Quality = static_cast<int>(*v);
        }
        else if (key == "MasterVolume")
        {
            if (auto v = ParseVolume(value)) s.m_MasterVolume = *v;
        }
        else if (key == "Mute")
        {
            if (auto v = ParseFlag(value)) s.m_Mute = *v;
        }
    }
    if (width && height)
    {
        s.m_Width = static_cast<int>(*width);
        s.m_Height = static_cast<int>(*height);
    }
    return s;
}

std::string PlayerSettings::FilePath()
{
    return File::GetPersistentDataPath() + "/SavesDir/PlayerSettings.txt";
}

PlayerSettings PlayerSettings::Load()
{
    const std::string path = FilePath();
    if (!File::Exists(path)) return PlayerSettings();
    auto bytes = File::Open(path, kMaxBytes);
    if (!bytes.Ok())
    {
        EngineLog("PlayerSettings: " + bytes.Error());
        return PlayerSettings();
    }
    return FromText(std::string(bytes.Value().begin(), bytes.Value().end()));
}

bool PlayerSettings::Save() const
{
    const std::string path = FilePath();
    auto file = File::CreateTmp(path);
    if (!file.Ok())
    {
        EngineLog("PlayerSettings: " + file.Error());
        return false;
    }
    file.Value() << ToText();
    // Closing flushes the buffered text, so a full disk may show only now. The stream is therefore
    // tested after the close and before the swap, which keeps a failed write away from the old
    // file.
    file.Value().close();
    if (!file.Value())
    {
        EngineLog("PlayerSettings: could not write " + path + ".tmp");
        return false;
    }
    File::TmpSwap(path);
    return true;
}

void PlayerSettings::Apply() const
{
    // Without a chosen size only full screen is requested. A windowed choice then leaves the
    // screen as it is.
    if (m_Width > 0 && m_Height > 0)
        Screen::SetResolution(m_Width, m_Height, m_FullScreen);
    else if (m_FullScreen)
        Screen::SetFullScreen(true);
    ApplySoundAndQuality();
}

void PlayerSettings::ApplySoundAndQuality() const
{
    QualitySettings::SetLevel(m_Quality);
    Audio::Instance().SetMasterVolume(m_MasterVolume);
    Audio::Instance().SetPaused(m_Mute);
}

PlayerSettings& PlayerSettings::Current()
{
    if (!Loaded()) Loaded() = Load();
    return *Loaded();
}

void PlayerSettings::Reload()
{
    // This destroys the loaded copy: changes not saved are lost, and references obtained from
    // Current before this call must no longer be used.
    Loaded().reset();
}
} // namespace ff
