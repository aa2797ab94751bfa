// Small helpers the game uses everywhere: dictionary defaults, searches in the object tree, rounding
// and the diagnostic sink.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ff::Utility
{
// The stored value of a_Key, or a_DefVal stored and returned when there is none.
template <class Map, class Key, class Value>
typename Map::mapped_type& GetOrCreate(Map& a_Map, const Key& a_Key, const Value& a_DefVal)
{
    auto it = a_Map.find(a_Key);
    if (it == a_Map.end()) it = a_Map.emplace(a_Key, a_DefVal).first;
    return it->second;
}

// A descendant named a_Name: the direct children first, then depth first child by child.
GameObject* RecurseFind(std::string_view a_Name, GameObject* a_Cur);
// Every descendant named a_Name, depth first.
std::vector<GameObject*> RecurseFindAll(std::string_view a_Name, GameObject* a_Cur);

// The nearest component of class T on a_Cur or below it (inactive objects included).
template <class T> T* FindChildWithScript(GameObject* a_Cur)
{
    return a_Cur != nullptr ? a_Cur->GetComponentInChildren<T>(true) : nullptr;
}
// The nearest component of class T on a_Cur or above it.
template <class T> T* FindParentWithScript(GameObject* a_Cur)
{
    return a_Cur != nullptr ? a_Cur->GetComponentInParent<T>() : nullptr;
}

// On a_Current and every descendant (depth first, in child order) that carries a state-machine
// animator: switch off the animator's warnings about missing parameters, then set the trigger or bool.
void RecurseTrigger(std::string_view a_Trigger, GameObject* a_Current);
void RecurseApplyBool(bool a_Value, std::string_view a_Key, GameObject* a_Current);

// Each component to the nearest whole number, halves to even.
glm::vec3 Round(const glm::vec3& a_Value);
float RoundHalfEven(float a_Value);

// The game's diagnostic sink (silent unless diagnostics are on).
inline void Log(std::string_view a_ToLog)
{
    DiagnosticLog(a_ToLog);
}
} // namespace ff::Utility
