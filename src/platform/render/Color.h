// The engine's colour value: four float channels. Snakes are told apart by their colour, so equality is
// exact, channel by channel.
#pragma once

#include <nlohmann/json.hpp>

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

// In data a colour is [r, g, b, a] (or [r, g, b] with a = 1).
inline void to_json(nlohmann::json& a_Json, const Color& a_Color)
{
    a_Json = nlohmann::json::array({a_Color.r, a_Color.g, a_Color.b, a_Color.a});
}
inline void from_json(const nlohmann::json& a_Json, Color& a_Color)
{
    if (!a_Json.is_array() || (a_Json.size() != 3 && a_Json.size() != 4))
        throw nlohmann::json::type_error::create(302, "a colour is [r, g, b] or [r, g, b, a]", &a_Json);
    a_Color.r = a_Json[0].get<float>();
    a_Color.g = a_Json[1].get<float>();
    a_Color.b = a_Json[2].get<float>();
    a_Color.a = a_Json.size() == 4 ? a_Json[3].get<float>() : 1.0f;
}
} // namespace ff
