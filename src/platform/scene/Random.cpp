/*
 * Draws from one shared engine that starts with a fixed seed, so results depend on the last seed
 * and the order of calls.
 */
#include "platform/scene/Random.h"

#include <random>

namespace ff
{
namespace
{
std::mt19937_64& Generator()
{
    static std::mt19937_64 generator(20261223u);
    return generator;
}
} // namespace

void Random::Seed(uint64_t a_Seed)
{
    Generator().seed(a_Seed);
}

float Random::Value()
{
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
}

float Random::Range(float a_Min, float a_Max)
{
    if (a_Max <= a_Min) return a_Min;
    return std::uniform_real_distribution<float>(a_Min, a_Max)(Generator());
}

int Random::Range(int a_Min, int a_MaxExclusive)
{
    // Range(3, 4) and empty ranges return a_Min without drawing, which leaves the sequence
    // unmoved.
    if (a_MaxExclusive <= a_Min + 1) return a_Min;
    return std::uniform_int_distribution<int>(a_Min, a_MaxExclusive - 1)(Generator());
}
} // namespace ff
