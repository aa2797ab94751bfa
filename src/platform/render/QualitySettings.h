// QualitySettings: the picture quality the game asks for. The window backend reads the anti-aliasing
// samples every frame, so a change shows in the next frame; headless it is only remembered.
//
// The quality level is one of LevelNames() ("Low", "Medium", "High"); the scenery reads it: backdrop
// layers, particle counts (ParticleScale) and water detail step down with it.
#pragma once

#include <string>
#include <vector>

namespace ff
{
class QualitySettings
{
  public:
    static int AntiAliasing() { return s_AntiAliasing; } // samples; 0 for none
    static void SetAntiAliasing(int a_Samples) { s_AntiAliasing = a_Samples < 0 ? 0 : a_Samples; }

    static const std::vector<std::string>& LevelNames()
    {
        static const std::vector<std::string> s_Names{"Low", "Medium", "High"};
        return s_Names;
    }
    static int Level() { return s_Level; }
    // Clamped to the known levels.
    static void SetLevel(int a_Level)
    {
        const int last = static_cast<int>(LevelNames().size()) - 1;
        s_Level = a_Level < 0 ? 0 : (a_Level > last ? last : a_Level);
    }
    // The share of particles emitted at this level.
    static float ParticleScale() { return s_Level == 0 ? 0.25f : (s_Level == 1 ? 0.6f : 1.0f); }

  private:
    static inline int s_AntiAliasing = 0;
    static inline int s_Level = 2;
};
} // namespace ff
