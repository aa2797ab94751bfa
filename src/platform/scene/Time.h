// Frame time as the game reads it. The engine sets these once per frame.
#pragma once

namespace ff
{
class Time
{
  public:
    static float DeltaTime() { return s_DeltaTime; } // scaled, of this frame
    static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }
    static double Now() { return s_Time; } // scaled time since start
    static double UnscaledNow() { return s_UnscaledTime; }
    static float FixedDeltaTime() { return s_FixedDeltaTime; }
    static float TimeScale() { return s_TimeScale; }
    static void SetTimeScale(float a_Scale) { s_TimeScale = a_Scale < 0.0f ? 0.0f : a_Scale; }
    static long FrameCount() { return s_FrameCount; }

  private:
    friend class Engine;
    static inline float s_DeltaTime = 0.0f;
    static inline float s_UnscaledDeltaTime = 0.0f;
    static inline double s_Time = 0.0;
    static inline double s_UnscaledTime = 0.0;
    static inline float s_FixedDeltaTime = 0.02f;
    static inline float s_TimeScale = 1.0f;
    static inline long s_FrameCount = 0;
};
} // namespace ff
