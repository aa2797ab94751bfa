// MaterialParams: the named values of one material (floats, colours, vectors), and the seam through
// which animation curves find the material block of an object.
//
// The renderer owns the real materials. It installs a lookup with SetMaterialParamsLookup so that
// animation clips can drive "material.<name>" curves on the objects it draws; with no lookup
// installed, material curves are read as their defaults and written nowhere.
#pragma once

#include "platform/render/Color.h"

#include <glm/vec4.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace ff
{
class GameObject;

struct MaterialParams
{
    std::map<std::string, float, std::less<>> m_Floats;
    std::map<std::string, Color, std::less<>> m_Colors;
    std::map<std::string, glm::vec4, std::less<>> m_Vectors;

    float GetFloat(std::string_view a_Name, float a_Default = 0.0f) const
    {
        auto it = m_Floats.find(a_Name);
        return it != m_Floats.end() ? it->second : a_Default;
    }
    Color GetColor(std::string_view a_Name, Color a_Default = {1.0f, 1.0f, 1.0f, 1.0f}) const
    {
        auto it = m_Colors.find(a_Name);
        return it != m_Colors.end() ? it->second : a_Default;
    }
    glm::vec4 GetVector(std::string_view a_Name, glm::vec4 a_Default = glm::vec4(0.0f)) const
    {
        auto it = m_Vectors.find(a_Name);
        return it != m_Vectors.end() ? it->second : a_Default;
    }
    void SetFloat(std::string_view a_Name, float a_Value)
    {
        m_Floats.insert_or_assign(std::string(a_Name), a_Value);
    }
    void SetColor(std::string_view a_Name, Color a_Value)
    {
        m_Colors.insert_or_assign(std::string(a_Name), a_Value);
    }
    void SetVector(std::string_view a_Name, glm::vec4 a_Value)
    {
        m_Vectors.insert_or_assign(std::string(a_Name), a_Value);
    }
};

// ---------------------------------------------------------------------------------------------------------
// The lookup: the material block that animation writes for an object (nullptr: the object has none)

using MaterialParamsLookup = std::function<MaterialParams*(GameObject&)>;

inline MaterialParamsLookup& MaterialParamsLookupSlot()
{
    static MaterialParamsLookup s_Lookup;
    return s_Lookup;
}
// Installs the lookup (nullptr removes it).
inline void SetMaterialParamsLookup(MaterialParamsLookup a_Lookup)
{
    MaterialParamsLookupSlot() = std::move(a_Lookup);
}
inline MaterialParams* FindMaterialParams(GameObject& a_Object)
{
    const MaterialParamsLookup& lookup = MaterialParamsLookupSlot();
    return lookup ? lookup(a_Object) : nullptr;
}
} // namespace ff
