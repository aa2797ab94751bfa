// The engine's colour value: four float channels. Snakes are told apart by their colour, so equality is
// exact, channel by channel.
#pragma once

namespace ff
{
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const Color&) const = default;
};
} // namespace ff
