/*
 * Gathers the drawable pieces below one object, merges them per group and material, then clears
 * the sources away. PerformOpt assigns each renderer to a group by GroupKey and files its
 * sub-meshes through EntriesFor. It creates the merged children only after the whole hierarchy has
 * been read, so they are not gathered as sources themselves. Start must run it first, since the
 * copies are made from source objects that are still whole, and then uses the returned list to
 * decide which objects go.
 */
#include "animation/MeshCombiner.h"

#include "platform/RegisterPlatformComponents.h"
#include "platform/render/Renderers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace ff
{
namespace
{
// Feeds the number lowest byte first, so the key does not depend on the machine's byte order:
// 0x01020304 goes in as 04, 03, 02, 01.
void AbsorbNumber(Murmur3& a_Hash, std::uint32_t a_Value)
{
    const std::array<std::uint8_t, 4> bytes{
        static_cast<std::uint8_t>(a_Value), static_cast<std::uint8_t>(a_Value >> 8),
        static_cast<std::uint8_t>(a_Value >> 16), static_cast<std::uint8_t>(a_Value >> 24)};
    a_Hash.ComputeHash(bytes);
}

// The identity of a described field: the same number for the same class and field, run after run.
std::uint32_t FieldIdentity(const ComponentClass& a_Class, const FieldInfo& a_Field)
{
    static std::unordered_map<std::string, std::uint32_t> known;
    const std::string key = a_Class.Name + "." + a_Field.Name;
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    Murmur3 h(0);
    h.ComputeHash(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()));
    h.Bake();
    const auto id = static_cast<std::uint32_t>(h.GetHashCode());
    known.emplace(key, id);
    return id;
}

// Whether everything below a_Object is in a_Merged: then destroying it loses nothing.
bool AllBelowMerged(const GameObject& a_Object, const std::set<const GameObject*>& a_Merged)
{
    // An object without children passes at once. A merged child is not enough by itself, because
    // something deeper may be unmerged and would go with it.
    for (size_t i = 0; i < a_Object.ChildCount(); ++i)
    {
        const GameObject* child = a_Object.Child(i);
        if (!a_Merged.contains(child) || !AllBelowMerged(*child, a_Merged)) return false;
    }
    return true;
}

void RemoveDrawing(GameObject& a_Object)
{
    for (Component* c : a_Object.Components())
        if (dynamic_cast<MeshRenderer*>(c) != nullptr || dynamic_cast<MeshFilter*>(c) != nullptr)
            GameObject::Destroy(c);
}

} // namespace

std::vector<CombineEntry>& MeshComb::EntriesFor(const std::shared_ptr<Material>& a_Material)
{
    // Materials are compared by pointer, so two equal but separate materials get separate meshes.
    // The returned reference holds only until a new material is added, which can move the lists.
    for (auto& [material, entries] : CI)
        if (material == a_Material) return entries;
    CI.emplace_back(a_Material, std::vector<CombineEntry>{});
    return CI.back().second;
}

Murmur3 MeshCombiner::GroupKey(const GameObject& a_Object)
{
    Murmur3 h(0);
    // All components of one object share its name, so "sorted by name" is their order on the object.
    for (const Component* c : a_Object.Components())
    {
        const ComponentClass& cls = c->Class();
        if (IsPlatformComponentClass(cls.Type)) continue;
        for (const FieldInfo& f : cls.Fields)
        {
            AbsorbNumber(h, FieldIdentity(cls, f));
            // A field without a hash function adds the fixed marker, so its value does not tell
            // objects apart.
            AbsorbNumber(h, f.ValueHash ? f.ValueHash(*c) : kNoneHash);
        }
    }
    h.Bake();
    return h;
}

bool MeshCombiner::SortsBefore(const CombineEntry& a_X, const CombineEntry& a_Y) const
{
    // Column 3 of a placement is the point it takes the origin to. The direction need not have
    // unit length, as it scales both sides alike: with (0,0,2), origins at z 1 and 3 give 2 and 6,
    // so the first goes first.
    const float dx = glm::dot(ZSortDir, glm::vec3(a_X.m_Matrix[3]));
    const float dy = glm::dot(ZSortDir, glm::vec3(a_Y.m_Matrix[3]));
    return dx < dy;
}

std::vector<GameObject*> MeshCombiner::PerformOpt()
{
    GameObject& self = GetGameObject();
    const glm::mat4 toLocal = GetTransform().WorldToLocal();
    std::vector<std::pair<Murmur3::Hash, MeshComb>> groups; // in the order first met
    std::map<Murmur3::Hash, size_t> groupIndex;
    std::vector<GameObject*> merged;

    for (MeshRenderer* r : self.GetComponentsInChildren<MeshRenderer>())
    {
        // A disabled renderer shows nothing; merged, it would show.
        if (!r->IsEnabled()) continue;
        GameObject& object = r->GetGameObject();
        const MeshFilter* filter = object.GetComponent<MeshFilter>();
        if (filter == nullptr || filter->SharedMesh() == nullptr) continue;

        const Murmur3 key = GroupKey(object);
        const Murmur3::Hash& bytes = *key.GetHash();
        auto found = groupIndex.find(bytes);
        if (found == groupIndex.end())
        {
            found = groupIndex.emplace(bytes, groups.size()).first;
            groups.emplace_back(bytes, MeshComb(&object));
        }
        MeshComb& group = groups[found->second].second;

        // Sub-mesh s draws with slot s (the last slot serves those beyond the list); empty slots and
        // empty sub-meshes draw nothing and are left out.
        const std::shared_ptr<const Mesh> mesh = filter->SharedMesh();
        const auto& materials = r->SharedMaterials();
        // Takes mesh points to world space and then into the combiner's own space, where the
        // merged mesh will sit.
        const glm::mat4 placement = toLocal * object.GetTransform().LocalToWorld();
        // The test for an empty slot list also keeps materials.size() - 1 below from wrapping
        // round.
        for (size_t s = 0; s < mesh->m_SubMeshes.size() && !materials.empty(); ++s)
        {
            const std::shared_ptr<Material>& material = materials[std::min(s, materials.size() - 1)];
            if (material == nullptr || mesh->m_SubMeshes[s].m_Indices.empty()) continue;
            group.EntriesFor(material).push_back(CombineEntry{mesh, s, placement});
        }
        // An object with several renderers is listed once. One whose slots were all empty is
        // listed too, as it had nothing to show.
        if (std::find(merged.begin(), merged.end(), &object) == merged.end()) merged.push_back(&object);
    }

    const bool sorted = ZSortDir != glm::vec3(0.0f);
    for (auto& [bytes, group] : groups)
    {
        GameObject* first = group.GO.Get();
        if (first == nullptr) continue;
        for (auto& [material, entries] : group.CI)
        {
            // Stable, so pieces equally far along the direction keep the order they were met in.
            if (sorted)
                std::stable_sort(entries.begin(), entries.end(),
                                 [this](const CombineEntry& x, const CombineEntry& y)
                                 { return SortsBefore(x, y); });
            // The object alone: children copied along would draw the merged ones a second time and
            // double those left alone. A combiner copied along would merge the merged mesh again.
            GameObject* copy = Resources::Instantiate(*first, &self, Resources::CopyChildren::No);
            if (copy == nullptr) continue;
            for (MeshCombiner* again : copy->GetComponents<MeshCombiner>())
            {
                again->SetEnabled(false);
                GameObject::Destroy(again);
            }
            // The copy arrives with the first object's local placement, which the pieces' matrices
            // already include. A direct child left at (2,0,0) would show its piece at x = 4
            // instead of x = 2.
            Transform& t = copy->GetTransform();
            t.SetLocalPosition(glm::vec3(0.0f));
            t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            t.SetLocalScale(glm::vec3(1.0f));
            auto combined = std::make_shared<Mesh>();
            combined->m_Name = "Combined " + first->Name();
            MergeInto(*combined, entries);
            copy->GetComponent<MeshFilter>()->SetSharedMesh(combined);
            copy->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        }
    }
    return merged;
}

void MeshCombiner::Start()
{
    const std::vector<GameObject*> merged = PerformOpt();
    const std::set<const GameObject*> mergedSet(merged.begin(), merged.end());
    for (GameObject* object : merged)
    {
        // The combiner's object stays because the merged meshes are its children. Elsewhere one
        // unmerged descendant keeps an object: if A and its child B were merged but B's child C
        // was not, A and B both stay and lose only their drawing.
        if (object == &GetGameObject() || !AllBelowMerged(*object, mergedSet))
            RemoveDrawing(*object);
        else
            GameObject::Destroy(object);
    }
}
} // namespace ff
