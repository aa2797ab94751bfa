// Messages sent by name to scene objects, with one typed argument.
#pragma once

#include "platform/scene/Object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <variant>

namespace ff
{
class GameObject;

// The argument of a message: nothing, or one value of these kinds. Grid cells travel as glm::ivec2.
using MessageArg =
    std::variant<std::monostate, bool, int, float, std::string, glm::ivec2, glm::vec3, Ref<GameObject>>;

// Whether a message with no receiver on the object(s) it was sent to is worth a log line.
enum class SendOptions
{
    DontRequireReceiver,
    RequireReceiver,
};

// A readable name of the argument kind, for log lines about mismatched messages.
const char* MessageArgKindName(const MessageArg& a_Arg);
} // namespace ff
