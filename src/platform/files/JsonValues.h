// JSON forms of the engine's value types, used by templates, scenes and component fields:
// vectors are arrays ([x, y] / [x, y, z] / [x, y, z, w]), rotations are Euler angles in degrees
// ([x, y, z]) or a quaternion ([x, y, z, w]).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace nlohmann
{
template <glm::length_t N, class T, glm::qualifier Q> struct adl_serializer<glm::vec<N, T, Q>>
{
    static void to_json(json& j, const glm::vec<N, T, Q>& v)
    {
        j = json::array();
        for (glm::length_t i = 0; i < N; ++i)
            j.push_back(v[i]);
    }
    static void from_json(const json& j, glm::vec<N, T, Q>& v)
    {
        if (!j.is_array() || j.size() != static_cast<size_t>(N))
            throw json::type_error::create(302, "expected an array of " + std::to_string(N) + " numbers", &j);
        for (glm::length_t i = 0; i < N; ++i)
            v[i] = j.at(static_cast<size_t>(i)).get<T>();
    }
};

template <> struct adl_serializer<glm::quat>
{
    static void to_json(json& j, const glm::quat& q) { j = json::array({q.x, q.y, q.z, q.w}); }
    static void from_json(const json& j, glm::quat& q)
    {
        if (j.is_array() && j.size() == 3)
            q = glm::quat(glm::radians(glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>())));
        else if (j.is_array() && j.size() == 4)
            q = glm::quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
        else
            throw json::type_error::create(302, "a rotation is [x, y, z] degrees or [x, y, z, w]", &j);
    }
};
} // namespace nlohmann
