// Small random levels for the soak: a ground line with steps, one or two snakes standing on it, and a
// few fruit, boxes, spikes, a portal pair and a goal. Every text it makes is a valid level.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace ff::soak
{
std::string RandomLevelText(std::mt19937& a_Random);
} // namespace ff::soak
