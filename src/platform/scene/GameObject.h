// GameObject: a named node of a scene, with a placement, ordered children and ordered components.
//
// Objects are created into a scene (or under a parent) and owned by it; `Destroy` takes effect at the
// end of the frame, until then the object and its components answer calls as before. Structural
// changes made while the engine walks the tree (creating, destroying, re-parenting) are safe: the
// walk works on a list taken at its start.
#pragma once

#include "platform/scene/Message.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
class Component;
class Scene;
struct ComponentClass;

class GameObject : public Object
{
  public:
    // ---- creation and destruction
    // A new object at the end of a_Parent's children, or as the last root of the current scene.
    static GameObject* Create(std::string a_Name, GameObject* a_Parent = nullptr);
    // Asks for the object (and its descendants) to be destroyed at the end of the frame.
    static void Destroy(GameObject* a_Object);
    // Asks for one component to be destroyed at the end of the frame.
    static void Destroy(Component* a_Component);
    // Destroys at once (for tests and scene teardown; never while the engine walks the tree).
    static void DestroyImmediate(GameObject* a_Object);
    // DestroyImmediate of several children of one parent (or roots of one scene), in the order given:
    // each one's callbacks in turn, then all leave the parent's list together. Only while the engine
    // lives (it follows the objects by Ref, in case a callback moves or destroys one of them).
    static void DestroySiblingsImmediate(std::span<GameObject* const> a_Siblings);
    bool IsDestroyRequested() const { return m_DestroyRequested; }
    ~GameObject() override;

    // ---- identity
    const std::string& Name() const { return m_Name; }
    void SetName(std::string a_Name) { m_Name = std::move(a_Name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string a_Tag) { m_Tag = std::move(a_Tag); }
    bool CompareTag(std::string_view a_Tag) const { return m_Tag == a_Tag; }
    int Layer() const { return m_Layer; }
    void SetLayer(int a_Layer) { m_Layer = a_Layer; }

    // ---- activation
    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool a_Active);

    // ---- hierarchy
    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    GameObject* Parent() const { return m_Parent; }
    Scene* OwnerScene() const { return m_Scene; }
    size_t ChildCount() const { return m_Children.size(); }
    GameObject* Child(size_t a_Index) const { return m_Children[a_Index].get(); }
    std::vector<GameObject*> Children() const;
    size_t SiblingIndex() const;
    // Moves the object under a new parent (nullptr: a root of its scene), keeping its local placement.
    void SetParent(GameObject* a_Parent);
    // The direct child of that name, or nullptr.
    GameObject* FindChild(std::string_view a_Name) const;
    bool IsDescendantOf(const GameObject* a_Ancestor) const;

    // ---- components
    template <class T> T* AddComponent();
    Component* AddComponent(const ComponentClass& a_Class);
    size_t ComponentCount() const { return m_Components.size(); }
    Component* GetComponentAt(size_t a_Index) const { return m_Components[a_Index].get(); }
    std::vector<Component*> Components() const;
    Component* GetComponent(std::string_view a_ClassName) const;
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Whether a_Test holds for each of the object's components of class T, asked in order up to the
    // first that fails (GetComponents without the list, for questions asked every frame).
    template <class T, class F> bool AllComponents(F&& a_Test) const;
    // This object first, then its descendants depth first in child order.
    template <class T> T* GetComponentInChildren(bool a_IncludeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool a_IncludeInactive = false) const;
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const;

    // ---- messages by name (a receiver is a component whose class answers the name)
    void SendMessage(std::string_view a_Name, const MessageArg& a_Arg = {},
                     SendOptions a_Options = SendOptions::RequireReceiver);
    void BroadcastMessage(std::string_view a_Name, const MessageArg& a_Arg = {},
                          SendOptions a_Options = SendOptions::RequireReceiver);
    void SendMessageUpwards(std::string_view a_Name, const MessageArg& a_Arg = {},
                            SendOptions a_Options = SendOptions::RequireReceiver);

    // ---- engine internals
    // A new root of a scene the engine may not know (where prototypes are kept).
    static GameObject* CreateRootIn(Scene& a_Scene, std::string a_Name);
    // Objects under construction (a template being built) are not awakened until the build is done.
    void MarkUnderConstruction() { m_UnderConstruction = true; }
    void FinishConstruction();
    bool IsUnderConstruction() const { return m_UnderConstruction; }
    // Counts every change to which objects and components are where, and which objects are active, in
    // any scene; the engine keeps its per-callback lists until it moves.
    static uint64_t TreeVersion() { return s_TreeVersion; }
    static void TreeChanged() { ++s_TreeVersion; }

  private:
    friend class Scene;
    friend class Engine;
    friend class Resources;
    GameObject(std::string a_Name, Scene* a_Scene);

    Component* Attach(std::unique_ptr<Component> a_Component, const ComponentClass& a_Class);
    void ActivateTree();   // Awake + OnEnable for the object and active descendants
    void DeactivateTree(); // OnDisable for the object and active descendants
    void DestroyTreeCallbacks();
    void ClearConstruction();
    int DeliverMessage(std::string_view a_Name, const MessageArg& a_Arg);
    template <class T> void CollectInChildren(std::vector<T*>& a_Out, bool a_IncludeInactive) const;
    template <class T> void CollectInTree(std::vector<T*>& a_Out, bool a_IncludeInactive) const;
    template <class T> T* FindInTree(bool a_IncludeInactive) const;

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_Awakened = false;
    bool m_DestroyRequested = false;
    bool m_UnderConstruction = false;
    Transform m_Transform{*this};
    GameObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    static inline uint64_t s_TreeVersion = 0;
};
} // namespace ff

// ---------------------------------------------------------------------------------------------------------
// Template members

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <algorithm>
#include <cassert>
#include <type_traits>

template <class T> T* ff::GameObject::AddComponent()
{
    const ComponentClass& cls = ClassRegistry::Instance().ClassOf<T>();
    return static_cast<T*>(AddComponent(cls));
}

namespace ff::detail
{
// One address per type, compared instead of type names.
template <class T> struct CastKey
{
    static inline const char Key = 0;
};

// dynamic_cast<T*>(a_Component), found once per component class and then read from its cache (a
// class's components all keep their T part at the same offset).
template <class T> T* CachedCast(Component* a_Component)
{
    if constexpr (std::is_same_v<T, Component>)
        return a_Component;
    else
    {
        const ComponentClass& cls = a_Component->Class();
        const void* key = &CastKey<T>::Key;
        char* bytes = reinterpret_cast<char*>(a_Component);
        T* result = nullptr;
        auto it = std::find_if(cls.CastCache.begin(), cls.CastCache.end(),
                               [key](const auto& e) { return e.first == key; });
        if (it != cls.CastCache.end())
        {
            if (it->second != ComponentClass::kNotA) result = reinterpret_cast<T*>(bytes + it->second);
        }
        else
        {
            result = dynamic_cast<T*>(a_Component);
            const std::ptrdiff_t offset =
                result != nullptr ? reinterpret_cast<char*>(result) - bytes : ComponentClass::kNotA;
            cls.CastCache.emplace_back(key, offset);
        }
        assert(result == dynamic_cast<T*>(a_Component) && "a component class cached the wrong cast");
        return result;
    }
}
} // namespace ff::detail

template <class T> T* ff::GameObject::GetComponent() const
{
    for (const auto& c : m_Components)
        if (auto* t = detail::CachedCast<T>(c.get()); t != nullptr && !c->m_Destroyed) return t;
    return nullptr;
}

template <class T> std::vector<T*> ff::GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& c : m_Components)
        if (auto* t = detail::CachedCast<T>(c.get()); t != nullptr && !c->m_Destroyed) out.push_back(t);
    return out;
}

template <class T, class F> bool ff::GameObject::AllComponents(F&& a_Test) const
{
    for (const auto& c : m_Components)
        if (auto* t = detail::CachedCast<T>(c.get()); t != nullptr && !c->m_Destroyed && !a_Test(*t))
            return false;
    return true;
}

template <class T>
void ff::GameObject::CollectInChildren(std::vector<T*>& a_Out, bool a_IncludeInactive) const
{
    // Below an active object only each object's own flag needs looking at.
    if (!a_IncludeInactive && !ActiveInHierarchy()) return;
    CollectInTree(a_Out, a_IncludeInactive);
}

template <class T> void ff::GameObject::CollectInTree(std::vector<T*>& a_Out, bool a_IncludeInactive) const
{
    for (const auto& c : m_Components)
        if (auto* t = detail::CachedCast<T>(c.get()); t != nullptr && !c->m_Destroyed) a_Out.push_back(t);
    for (const auto& child : m_Children)
        if (a_IncludeInactive || child->m_ActiveSelf) child->CollectInTree(a_Out, a_IncludeInactive);
}

template <class T> std::vector<T*> ff::GameObject::GetComponentsInChildren(bool a_IncludeInactive) const
{
    std::vector<T*> out;
    CollectInChildren(out, a_IncludeInactive);
    return out;
}

template <class T> T* ff::GameObject::GetComponentInChildren(bool a_IncludeInactive) const
{
    if (!a_IncludeInactive && !ActiveInHierarchy()) return nullptr;
    return FindInTree<T>(a_IncludeInactive);
}

template <class T> T* ff::GameObject::FindInTree(bool a_IncludeInactive) const
{
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_Children)
        if (a_IncludeInactive || child->m_ActiveSelf)
            if (T* t = child->FindInTree<T>(a_IncludeInactive)) return t;
    return nullptr;
}

template <class T> T* ff::GameObject::GetComponentInParent() const
{
    for (const GameObject* o = this; o != nullptr; o = o->m_Parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}
