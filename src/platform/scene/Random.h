// The game's one source of random numbers, seeded so that a scripted run plays the same every time.
#pragma once

#include <cstdint>

namespace ff
{
class Random
{
  public:
    static void Seed(uint64_t a_Seed);
    static float Value();                         // in [0, 1]
    static float Range(float a_Min, float a_Max); // in [min, max]
    static int Range(int a_Min, int a_MaxExclusive);
};
} // namespace ff
