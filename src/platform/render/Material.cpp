/*
 * Stores shader parameters in maps keyed by small integers, and hands out those integers from one
 * table shared by all materials. Calls by name go through PropertyId and then take the same path
 * as calls by number, so callers can look a number up once and reuse it. Reads of a missing
 * parameter return a neutral value and leave the maps unchanged.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <map>

namespace ff
{
namespace
{
struct PropertyTable
{
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, int, std::less<>> ByName;
    std::vector<std::string> Names;
    PropertyTable() { Add("_Color"); } // number 0 is the main colour
    // The number is the name's index in Names, so entries may not be removed or reordered. Add
    // does not look for duplicates; PropertyId does that first.
    int Add(std::string_view a_Name)
    {
        int id = static_cast<int>(Names.size());
        Names.emplace_back(a_Name);
        ByName.emplace(std::string(a_Name), id);
        return id;
    }
};

PropertyTable& Properties()
{
    static PropertyTable table;
    return table;
}

// GetTexture returns a reference, so a missing texture needs a lasting empty pointer to refer to.
const std::shared_ptr<Texture> kNoTexture;
} // namespace

// An unseen name is registered even when the caller only reads or tests for it.
int Material::PropertyId(std::string_view a_Name)
{
    PropertyTable& t = Properties();
    if (auto it = t.ByName.find(a_Name); it != t.ByName.end()) return it->second;
    return t.Add(a_Name);
}

// The reference points into the table, and registering a new name may move its strings; copy the
// result to keep it.
const std::string& Material::PropertyName(int a_Id)
{
    static const std::string none;
    const PropertyTable& t = Properties();
    return a_Id >= 0 && a_Id < static_cast<int>(t.Names.size()) ? t.Names[static_cast<size_t>(a_Id)] : none;
}

Material::Material(std::string a_Shader, std::string a_Name)
    : m_Shader(std::move(a_Shader)), m_Name(std::move(a_Name))
{
    SetColor(Color{1, 1, 1, 1});
    SetColor("_TintColor", Color{1, 1, 1, 1});
    SetFloat("_Sat", 1.0f);
    SetFloat("_Val", 1.0f);
    SetVector("_UVmatrix", glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    // The blend mode follows the shader only here; SetShader leaves it as it is.
    if (m_Shader == "Sprite" || m_Shader == "Particle") m_Blend = BlendMode::Alpha;
}

std::shared_ptr<Material> Material::Create(std::string a_Shader, std::string a_Name)
{
    return std::make_shared<Material>(std::move(a_Shader), std::move(a_Name));
}

std::shared_ptr<Material> Material::Clone() const
{
    // The copy gets its own maps, but its texture pointers share the same textures.
    auto copy = std::make_shared<Material>(*this);
    copy->m_Name = m_Name + " (Instance)";
    return copy;
}

void Material::SetVector(int a_Id, const glm::vec4& a_Value)
{
    m_Vectors[a_Id] = a_Value;
}

glm::vec4 Material::GetVector(int a_Id) const
{
    auto it = m_Vectors.find(a_Id);
    return it != m_Vectors.end() ? it->second : glm::vec4(0.0f);
}

float Material::GetFloat(int a_Id) const
{
    auto it = m_Floats.find(a_Id);
    return it != m_Floats.end() ? it->second : 0.0f;
}

void Material::SetTexture(std::string_view a_Name, std::shared_ptr<Texture> a_Texture)
{
    SetTexture(PropertyId(a_Name), std::move(a_Texture));
}

void Material::SetTexture(int a_Id, std::shared_ptr<Texture> a_Texture)
{
    // Null erases the entry instead of storing it, so ParameterNames lists only textures that are
    // really set.
    if (a_Texture == nullptr)
        m_Textures.erase(a_Id);
    else
        m_Textures[a_Id] = std::move(a_Texture);
}

const std::shared_ptr<Texture>& Material::GetTexture(int a_Id) const
{
    auto it = m_Textures.find(a_Id);
    return it != m_Textures.end() ? it->second : kNoTexture;
}

const std::shared_ptr<Texture>& Material::MainTexture() const
{
    // The name is looked up on the first call only; its number holds for the whole run.
    static const int id = PropertyId("_MainTex");
    return GetTexture(id);
}

void Material::SetMainTexture(std::shared_ptr<Texture> a_Texture)
{
    static const int id = PropertyId("_MainTex");
    SetTexture(id, std::move(a_Texture));
}

std::vector<std::string> Material::ParameterNames() const
{
    std::vector<std::string> names;
    for (const auto& [id, v] : m_Vectors)
        names.push_back(PropertyName(id));
    for (const auto& [id, v] : m_Floats)
        names.push_back(PropertyName(id));
    for (const auto& [id, v] : m_Textures)
        names.push_back(PropertyName(id));
    // Hash map order is unspecified, so sorting makes the result repeatable. A name set both as a
    // float and as a vector appears twice.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace ff
