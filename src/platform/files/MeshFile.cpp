/*
 * Turns mesh JSON into a Mesh, or into a message saying why it could not. LoadMeshJson reads the
 * file and passes the parsed JSON to ParseMeshJson, which runs Parse; Parse fills the vertex lists
 * through ReadGroups and then checks the sub-meshes. Problems travel as exceptions up to
 * ParseMeshJson, which turns them into an empty result, so a partly filled Mesh is dropped on the
 * way. The vertex count has to be read first, because list lengths and indices are checked against
 * it.
 */
#include "platform/files/MeshFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace ff
{
namespace
{
struct MeshError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The flat number list a_Key as groups of a_Width floats; absent or empty is allowed when not required.
template <class V>
std::vector<V> ReadGroups(const nlohmann::json& a_Json, const char* a_Key, std::size_t a_Count,
                          bool a_Required)
{
    constexpr auto width = static_cast<std::size_t>(V::length());
    std::vector<V> out;
    auto it = a_Json.find(a_Key);
    // An empty list that is required does not count as missing: it goes on to the length check,
    // which it passes only when a_Count is 0.
    if (it == a_Json.end() || (it->is_array() && it->empty() && !a_Required))
    {
        if (a_Required) throw MeshError(std::string("\"") + a_Key + "\" is missing");
        return out;
    }
    if (!it->is_array()) throw MeshError(std::string("\"") + a_Key + "\" is not a list of numbers");
    // Four vertices of vec3 need exactly 4 * 3 = 12 numbers; a list with more is refused just like
    // a shorter one.
    if (it->size() != a_Count * width)
        throw MeshError(std::string("\"") + a_Key + "\" holds " + std::to_string(it->size()) + " numbers, " +
                        std::to_string(a_Count * width) + " expected");
    out.resize(a_Count);
    for (std::size_t i = 0; i < it->size(); ++i)
    {
        const nlohmann::json& n = (*it)[i];
        if (!n.is_number())
            throw MeshError(std::string("\"") + a_Key + "\" holds something that is not a number");
        const float f = n.get<float>();
        // Tested after the conversion, because a double such as 1e39 is finite but too large for a
        // float.
        if (!std::isfinite(f))
            throw MeshError(std::string("\"") + a_Key + "\" holds a number that is not finite");
        // With a width of 3, number 7 of the flat list lands in group 7 / 3 = 2, component 7 % 3 =
        // 1.
        out[i / width][static_cast<glm::length_t>(i % width)] = f;
    }
    return out;
}

Mesh Parse(const nlohmann::json& a_Json)
{
    if (!a_Json.is_object()) throw MeshError("not a mesh object");
    // value() gives the default when the key is absent but throws when it holds another type;
    // ParseMeshJson catches that as well.
    if (a_Json.value("format", std::string()) != "fruitfall-mesh")
        throw MeshError("\"format\" is not \"fruitfall-mesh\"");
    if (a_Json.value("version", 0) != 1) throw MeshError("unknown \"version\" (1 expected)");
    Mesh mesh;
    mesh.m_Name = a_Json.value("name", std::string());
    mesh.m_AnimationGroup = a_Json.value("animationGroup", std::string());
    const auto countIt = a_Json.find("vertexCount");
    // The parser stores only whole numbers without a minus sign as unsigned, so -1 and 3.0 end
    // here too.
    if (countIt == a_Json.end() || !countIt->is_number_unsigned())
        throw MeshError("\"vertexCount\" is missing");
    const std::size_t count = countIt->get<std::size_t>();
    mesh.m_Positions = ReadGroups<glm::vec3>(a_Json, "positions", count, true);
    mesh.m_Normals = ReadGroups<glm::vec3>(a_Json, "normals", count, false);
    mesh.m_Uvs = ReadGroups<glm::vec2>(a_Json, "uvs", count, false);
    mesh.m_Colors = ReadGroups<glm::vec4>(a_Json, "colors", count, false);
    if (auto subs = a_Json.find("subMeshes"); subs != a_Json.end())
    {
        if (!subs->is_array()) throw MeshError("\"subMeshes\" is not a list");
        for (const auto& sub : *subs)
        {
            SubMesh s;
            s.m_Material = sub.value("material", std::string());
            const auto indices = sub.find("indices");
            if (indices == sub.end() || !indices->is_array())
                throw MeshError("a sub-mesh has no \"indices\" list");
            if (indices->size() % 3 != 0) throw MeshError("a sub-mesh's indices are not whole triangles");
            for (const auto& i : *indices)
            {
                // The range is checked at full width, before the value is narrowed to 32 bits
                // below, so a huge index cannot wrap round to a valid one.
                if (!i.is_number_unsigned() || i.get<std::size_t>() >= count)
                    throw MeshError("a sub-mesh index is not a vertex of the mesh");
                s.m_Indices.push_back(i.get<std::uint32_t>());
            }
            mesh.m_SubMeshes.push_back(std::move(s));
        }
    }
    return mesh;
}
} // namespace

std::optional<Mesh> ParseMeshJson(const nlohmann::json& a_Json, std::string* a_Error)
{
    try
    {
        return Parse(a_Json);
    }
    catch (const std::exception& e)
    {
        if (a_Error != nullptr) *a_Error = e.what();
        return std::nullopt;
    }
}

std::optional<Mesh> LoadMeshJson(const std::filesystem::path& a_Path, std::string* a_Error)
{
    std::ifstream in(a_Path);
    if (!in)
    {
        if (a_Error != nullptr) *a_Error = "cannot open " + a_Path.string();
        return std::nullopt;
    }
    // The false turns off parse exceptions: bad syntax gives a discarded value instead.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded())
    {
        if (a_Error != nullptr) *a_Error = a_Path.string() + " is not valid JSON";
        return std::nullopt;
    }
    std::string why;
    // The reason goes into a local string first so that the path can be put in front of it.
    auto mesh = ParseMeshJson(json, &why);
    if (!mesh && a_Error != nullptr) *a_Error = a_Path.string() + ": " + why;
    return mesh;
}
} // namespace ff
