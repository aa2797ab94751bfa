/*
 * Keeps one table per asset kind, from name to shared pointer, in a single store for the whole
 * program. Registration writes to it, the Find methods search by name, and NameOf goes the other
 * way by comparing addresses.
 */
#include "platform/render/RenderAssets.h"

#include <map>

namespace ff
{
namespace
{
struct Store
{
    std::map<std::string, std::shared_ptr<Mesh>> Meshes;
    std::map<std::string, std::shared_ptr<Material>> Materials;
    std::map<std::string, std::shared_ptr<Texture>> Textures;
};

Store& Assets()
{
    // Made on the first call, so the store exists whenever registration begins.
    static Store store;
    return store;
}

template <class M> typename M::mapped_type FindIn(const M& a_Map, const std::string& a_Name)
{
    auto it = a_Map.find(a_Name);
    // find() is used because operator[] would insert an empty entry for an unknown name.
    return it != a_Map.end() ? it->second : nullptr;
}

template <class M, class T> std::string NameIn(const M& a_Map, const T* a_Thing)
{
    if (a_Thing == nullptr) return {};
    // An asset registered under two names yields the alphabetically first, as the map is sorted.
    for (const auto& [name, asset] : a_Map)
        if (asset.get() == a_Thing) return name;
    return {};
}
} // namespace

void RenderAssets::RegisterMesh(const std::string& a_Name, std::shared_ptr<Mesh> a_Mesh)
{
    // Holders of a replaced mesh keep the old one, which NameOf no longer finds under this name.
    Assets().Meshes[a_Name] = std::move(a_Mesh);
}
void RenderAssets::RegisterMaterial(const std::string& a_Name, std::shared_ptr<Material> a_Material)
{
    Assets().Materials[a_Name] = std::move(a_Material);
}
void RenderAssets::RegisterTexture(const std::string& a_Name, std::shared_ptr<Texture> a_Texture)
{
    Assets().Textures[a_Name] = std::move(a_Texture);
}
void RenderAssets::Clear()
{
    // Drops only the store's own references; assets held elsewhere live on.
    Assets() = Store();
}

std::shared_ptr<Mesh> RenderAssets::FindMesh(const std::string& a_Name)
{
    return FindIn(Assets().Meshes, a_Name);
}
std::shared_ptr<Material> RenderAssets::FindMaterial(const std::string& a_Name)
{
    return FindIn(Assets().Materials, a_Name);
}
std::shared_ptr<Texture> RenderAssets::FindTexture(const std::string& a_Name)
{
    return FindIn(Assets().Textures, a_Name);
}
std::string RenderAssets::NameOf(const Mesh* a_Mesh)
{
    return NameIn(Assets().Meshes, a_Mesh);
}
std::string RenderAssets::NameOf(const Material* a_Material)
{
    return NameIn(Assets().Materials, a_Material);
}
std::string RenderAssets::NameOf(const Texture* a_Texture)
{
    return NameIn(Assets().Textures, a_Texture);
}
} // namespace ff
