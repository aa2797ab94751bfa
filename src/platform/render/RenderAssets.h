// RenderAssets: the named meshes, materials and textures that the art code makes at start-up, so that
// templates and scenes can name them ("m_Materials": ["SnakeBody"], "m_Mesh": "Snake/Head").
//
// Component fields that hold a std::shared_ptr<Mesh | Material | Texture> (or a list of them) are
// written in data as the asset's name; `null` is none. Loading a name that is not registered leaves
// the field empty and reports "unknown material 'X'" through the loader's errors.
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/ClassRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace ff
{
class RenderAssets
{
  public:
    // ---- registration (registering a name again replaces the asset)
    static void RegisterMesh(const std::string& a_Name, std::shared_ptr<Mesh> a_Mesh);
    static void RegisterMaterial(const std::string& a_Name, std::shared_ptr<Material> a_Material);
    static void RegisterTexture(const std::string& a_Name, std::shared_ptr<Texture> a_Texture);
    static void Clear();

    // ---- lookup (nullptr when unknown)
    static std::shared_ptr<Mesh> FindMesh(const std::string& a_Name);
    static std::shared_ptr<Material> FindMaterial(const std::string& a_Name);
    static std::shared_ptr<Texture> FindTexture(const std::string& a_Name);
    // The registered name of an asset, "" when it is not registered.
    static std::string NameOf(const Mesh* a_Mesh);
    static std::string NameOf(const Material* a_Material);
    static std::string NameOf(const Texture* a_Texture);
};

// ---------------------------------------------------------------------------------------------------------
// Field codecs: assets in data are their names

namespace detail
{
template <class T> struct AssetLookup;
template <> struct AssetLookup<Mesh>
{
    static constexpr const char* kKind = "mesh";
    static std::shared_ptr<Mesh> Find(const std::string& n) { return RenderAssets::FindMesh(n); }
};
template <> struct AssetLookup<Material>
{
    static constexpr const char* kKind = "material";
    static std::shared_ptr<Material> Find(const std::string& n) { return RenderAssets::FindMaterial(n); }
};
template <> struct AssetLookup<Texture>
{
    static constexpr const char* kKind = "texture";
    static std::shared_ptr<Texture> Find(const std::string& n) { return RenderAssets::FindTexture(n); }
};

template <class T> struct AssetFieldCodec
{
    static void Load(std::shared_ptr<T>& a_Field, const nlohmann::json& a_Json, LoadContext& a_Ctx)
    {
        if (a_Json.is_null())
        {
            a_Field = nullptr;
            return;
        }
        std::string name = a_Json.get<std::string>();
        a_Field = AssetLookup<T>::Find(name);
        if (a_Field == nullptr)
            a_Ctx.Errors.push_back(std::string("unknown ") + AssetLookup<T>::kKind + " '" + name + "'");
    }
    static nlohmann::json Save(const std::shared_ptr<T>& a_Field)
    {
        if (a_Field == nullptr) return nullptr;
        return RenderAssets::NameOf(a_Field.get());
    }
    static void Copy(const std::shared_ptr<T>& a_From, std::shared_ptr<T>& a_To, CopyContext&)
    {
        a_To = a_From;
    }
};

template <> struct FieldCodec<std::shared_ptr<Mesh>> : AssetFieldCodec<Mesh>
{
};
template <> struct FieldCodec<std::shared_ptr<Material>> : AssetFieldCodec<Material>
{
};
template <> struct FieldCodec<std::shared_ptr<Texture>> : AssetFieldCodec<Texture>
{
};

template <class T> struct FieldCodec<std::vector<std::shared_ptr<T>>>
{
    static void Load(std::vector<std::shared_ptr<T>>& a_Field, const nlohmann::json& a_Json,
                     LoadContext& a_Ctx)
    {
        if (!a_Json.is_array())
            throw nlohmann::json::type_error::create(302, "expected a list of asset names", &a_Json);
        a_Field.assign(a_Json.size(), nullptr);
        for (size_t i = 0; i < a_Json.size(); ++i)
            AssetFieldCodec<T>::Load(a_Field[i], a_Json[i], a_Ctx);
    }
    static nlohmann::json Save(const std::vector<std::shared_ptr<T>>& a_Field)
    {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& a : a_Field)
            j.push_back(AssetFieldCodec<T>::Save(a));
        return j;
    }
    static void Copy(const std::vector<std::shared_ptr<T>>& a_From, std::vector<std::shared_ptr<T>>& a_To,
                     CopyContext&)
    {
        a_To = a_From;
    }
};
} // namespace detail
} // namespace ff
