// Finding things in the current scene by the class of a component on them.
#pragma once

#include <string_view>

namespace ff
{
class GameObject;

// The first active object of the current scene (depth first over the roots in order) that carries a
// component of the class registered under that name; nullptr when none does.
GameObject* FirstActiveWith(std::string_view a_ClassName);
} // namespace ff
