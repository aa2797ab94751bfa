// QualitySettings: the picture quality the game asks for. The window backend reads the anti-aliasing
// samples when it (re)creates its drawing surface; headless it is only remembered.
#pragma once

namespace ff
{
class QualitySettings
{
  public:
    static int AntiAliasing() { return s_AntiAliasing; } // samples; 0 for none
    static void SetAntiAliasing(int a_Samples) { s_AntiAliasing = a_Samples < 0 ? 0 : a_Samples; }

  private:
    static inline int s_AntiAliasing = 0;
};
} // namespace ff
