// PlayerSettings: the player's display and sound choices, kept in a small text file of the game's own
// below the save folder ("SavesDir/PlayerSettings.txt"), apart from the progress file: the screen
// mode, the quality level, the master volume and the mute switch.
//
// The file is one "Key=Value" per line (unknown keys and broken lines are skipped, so older and newer
// files both load):
//     Width=1280  Height=720  RefreshRate=60  FullScreen=False  Quality=2  MasterVolume=0.8  Mute=False
// Values out of range are refused line by line and the default stays. The file is written safely
// (temporary file, then one rename), so a failed write keeps the old one.
#pragma once

#include <string>

namespace ff
{
// The largest screen side the settings take from a file or a chooser.
constexpr int kMaxScreenSide = 16384;

struct PlayerSettings
{
    int m_Width = 0; // 0: the window's own size (nothing chosen yet)
    int m_Height = 0;
    int m_RefreshRate = 0;
    bool m_FullScreen = false;
    int m_Quality = 2; // index into QualitySettings::LevelNames()
    float m_MasterVolume = 1.0f;
    bool m_Mute = false;

    bool operator==(const PlayerSettings&) const = default;

    // ---- the text form
    std::string ToText() const;
    static PlayerSettings FromText(const std::string& a_Text);

    // ---- the file below the persistent data folder
    static std::string FilePath();
    // Reads the file; a missing or unreadable file gives the defaults (a failure is logged).
    static PlayerSettings Load();
    // Writes the file; false (and a log line) when it could not be written.
    bool Save() const;

    // Hands every choice to the engine: screen mode (when one was chosen), quality level, master
    // volume, mute. The window carries out the screen request at the start of its next frame.
    void Apply() const;
    // The same, without the screen mode.
    void ApplySoundAndQuality() const;

    // The one copy the game works with: loaded on first use.
    static PlayerSettings& Current();
    // Forgets the loaded copy (tests; a fresh start after the save folder changed).
    static void Reload();
};
} // namespace ff
