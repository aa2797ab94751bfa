/*
 * Owns root objects in order, searches them depth first and destroys them from last to first.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/GameObject.h"

#include <functional>

namespace ff
{
Scene::Scene(std::string a_Name) : m_Name(std::move(a_Name)) {}

Scene::~Scene()
{
    Clear();
}

std::vector<GameObject*> Scene::Roots() const
{
    std::vector<GameObject*> out;
    for (const auto& r : m_Roots)
        out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(std::string_view a_Name, bool a_IncludeInactive) const
{
    std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject*
    {
        // Cuts off the whole subtree: an active child of an inactive object is not found either.
        if (!a_IncludeInactive && !o->ActiveSelf()) return nullptr;
        if (o->Name() == a_Name) return o;
        for (size_t i = 0; i < o->ChildCount(); ++i)
            if (GameObject* hit = search(o->Child(i))) return hit;
        return nullptr;
    };
    for (const auto& r : m_Roots)
        if (GameObject* hit = search(r.get())) return hit;
    return nullptr;
}

void Scene::Clear()
{
    // Ends only because DestroyImmediate takes the root out of m_Roots. The last root is read
    // afresh each round, as callbacks may change the list.
    while (!m_Roots.empty())
        GameObject::DestroyImmediate(m_Roots.back().get());
}
} // namespace ff
