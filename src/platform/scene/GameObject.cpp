/*
 * Keeps the object tree of a scene and drives the life of its components. A parent, or the scene
 * for a root, owns each object through a unique_ptr, so creating, re-parenting and destroying all
 * come down to moving that pointer between lists. Changes of place or activity compare
 * ActiveInHierarchy before and after, then let ActivateTree or DeactivateTree run the component
 * callbacks. Callbacks may alter the tree, so those walks and message delivery go through lists of
 * Ref taken beforehand and test each entry before use. TreeChanged follows each structural change
 * and comes before the callbacks that the change causes.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace ff
{
GameObject::GameObject(std::string a_Name, Scene* a_Scene) : m_Name(std::move(a_Name)), m_Scene(a_Scene) {}

// The explicit order matters: members left to themselves would go in reverse declaration order,
// components before children.
GameObject::~GameObject()
{
    // Children first, then components in reverse order of their addition.
    m_Children.clear();
    while (!m_Components.empty())
        m_Components.pop_back();
}

GameObject* GameObject::Create(std::string a_Name, GameObject* a_Parent)
{
    // A child joins its parent's scene, which need not be the engine's current one.
    Scene* scene = a_Parent != nullptr ? a_Parent->m_Scene : &Engine::Instance().CurrentScene();
    std::unique_ptr<GameObject> object(new GameObject(std::move(a_Name), scene));
    GameObject* raw = object.get();
    if (a_Parent != nullptr)
    {
        raw->m_Parent = a_Parent;
        // Whatever is added under a template being built belongs to the build, so its components
        // stay asleep too.
        raw->m_UnderConstruction = a_Parent->m_UnderConstruction;
        a_Parent->m_Children.push_back(std::move(object));
    }
    else
    {
        scene->m_Roots.push_back(std::move(object));
    }
    TreeChanged();
    // A new object has no components to call, so being active is enough to count as awakened;
    // Attach relies on this flag to wake components added later. An object created under an
    // inactive parent keeps false until ActivateTree reaches it.
    if (!raw->m_UnderConstruction && raw->ActiveInHierarchy()) raw->m_Awakened = true;
    return raw;
}

GameObject* GameObject::CreateRootIn(Scene& a_Scene, std::string a_Name)
{
    a_Scene.m_Roots.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(a_Name), &a_Scene)));
    TreeChanged();
    return a_Scene.m_Roots.back().get();
}

void GameObject::Destroy(GameObject* a_Object)
{
    // The flag keeps an object from being queued twice.
    if (a_Object == nullptr || a_Object->m_DestroyRequested) return;
    a_Object->m_DestroyRequested = true;
    Engine::Instance().QueueDestroy(a_Object);
}

void GameObject::Destroy(Component* a_Component)
{
    if (a_Component == nullptr) return;
    Engine::Instance().QueueDestroy(a_Component);
}

void GameObject::DestroyImmediate(GameObject* a_Object)
{
    if (a_Object == nullptr) return;
    // OnDisable comes before OnDestroy, and only for an object that is active and was awakened.
    if (a_Object->ActiveInHierarchy() && a_Object->m_Awakened) a_Object->DeactivateTree();
    a_Object->DestroyTreeCallbacks();
    auto& siblings =
        a_Object->m_Parent != nullptr ? a_Object->m_Parent->m_Children : a_Object->m_Scene->m_Roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == a_Object; });
    assert(it != siblings.end() && "object missing from its parent's children");
    // Ownership leaves the list before the erase, so the destructor runs only once the list is
    // whole again and the tree version has moved.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    siblings.erase(it);
    TreeChanged();
    doomed.reset();
}

void GameObject::DestroySiblingsImmediate(std::span<GameObject* const> a_Siblings)
{
    if (a_Siblings.empty()) return;
    GameObject* const parent = a_Siblings.front()->m_Parent;
    Scene* const scene = a_Siblings.front()->m_Scene;
    const Ref<GameObject> parentRef(parent);
    std::vector<Ref<GameObject>> members(a_Siblings.begin(), a_Siblings.end());
    for (const Ref<GameObject>& ref : members)
    {
        // A callback of an earlier one may have destroyed or moved a later one.
        GameObject* o = ref.Get();
        if (o == nullptr) continue;
        if (o->ActiveInHierarchy() && o->m_Awakened) o->DeactivateTree();
        o->DestroyTreeCallbacks();
    }

    // Out of the parent's list in one pass (one erase per object would shift the rest each time),
    // then gone in the order asked.
    std::vector<std::unique_ptr<GameObject>> doomed(members.size());
    if (parent != nullptr && parentRef.Get() == nullptr)
    {
        // A callback destroyed the parent, and with it whoever was still under it.
        for (const Ref<GameObject>& ref : members)
            if (GameObject* moved = ref.Get()) DestroyImmediate(moved);
        return;
    }
    auto& siblings = parent != nullptr ? parent->m_Children : scene->m_Roots;
    // Only members still in the original list are mapped; one that a callback moved keeps an empty
    // slot and is handled in the last loop. If a member is listed twice, emplace keeps its first
    // position, and by the second its Ref is already null.
    std::unordered_map<const GameObject*, size_t> order;
    for (size_t i = 0; i < members.size(); ++i)
        if (GameObject* o = members[i].Get(); o != nullptr && o->m_Parent == parent && o->m_Scene == scene)
            order.emplace(o, i);
    std::erase_if(siblings,
                  [&](std::unique_ptr<GameObject>& p)
                  {
                      auto at = order.find(p.get());
                      if (at == order.end()) return false;
                      doomed[at->second] = std::move(p);
                      return true;
                  });
    TreeChanged();
    for (size_t i = 0; i < members.size(); ++i)
    {
        if (doomed[i] != nullptr)
            doomed[i].reset();
        else if (GameObject* moved = members[i].Get())
            DestroyImmediate(moved); // moved elsewhere by a callback: it goes from where it is now
    }
}

// One inactive ancestor makes the whole branch below it inactive; the cost grows with depth.
bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* o = this; o != nullptr; o = o->m_Parent)
        if (!o->m_ActiveSelf) return false;
    return true;
}

// Callbacks run only when the effective state changes. Switching on a child of an inactive parent
// gives false before and false after, so only the flag and the tree version change.
void GameObject::SetActive(bool a_Active)
{
    if (m_ActiveSelf == a_Active) return;
    bool wasActive = ActiveInHierarchy();
    m_ActiveSelf = a_Active;
    TreeChanged();
    // During a build only the flag is recorded; FinishConstruction does the activation.
    if (m_UnderConstruction) return;
    bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive)
        ActivateTree();
    else if (wasActive && !isActive)
        DeactivateTree();
}

namespace
{
// A snapshot that owns nothing: entries whose thing is destroyed during the walk read as null.
template <class T> std::vector<Ref<T>> RefsTo(const std::vector<std::unique_ptr<T>>& a_List)
{
    std::vector<Ref<T>> out;
    out.reserve(a_List.size());
    for (const auto& p : a_List)
        out.emplace_back(p.get());
    return out;
}
} // namespace

void GameObject::ActivateTree()
{
    // An inactive object shields its descendants too; they wait for its own SetActive. Callers
    // make sure that the ancestors are active.
    if (!m_ActiveSelf) return;
    // Set before any callback, so a component added by an Awake is woken by Attach at once; it is
    // not in the list below and would otherwise be missed.
    m_Awakened = true;
    // Components and children added by these callbacks have had theirs already (Attach, Create), so
    // only those here at the start are walked.
    std::vector<Ref<Component>> components = RefsTo(m_Components);
    std::vector<Ref<GameObject>> children = RefsTo(m_Children);
    for (auto& r : components)
    {
        Component* c = r.Get();
        if (c == nullptr || c->m_Destroyed) continue;
        if (!c->m_Awakened)
        {
            // Marked first so that a nested activation from within Awake cannot wake it again.
            // Awake runs once in a component's life, OnEnable on every activation.
            c->m_Awakened = true;
            c->Awake();
        }
        // Awake may have disabled or destroyed the component or switched the object off, so all
        // three are asked again.
        if (c->m_Enabled && !c->m_Destroyed && ActiveInHierarchy()) c->OnEnable();
    }
    for (auto& r : children)
    {
        // A callback may have switched this object or an ancestor off, which ends the walk; a
        // child moved elsewhere is left to SetParent.
        if (!ActiveInHierarchy()) return;
        if (GameObject* child = r.Get(); child != nullptr && child->m_Parent == this) child->ActivateTree();
    }
}

// Runs when the object is already inactive or about to be destroyed, so children are chosen by
// their own flag: one that was off by itself has had its OnDisable before. Components never
// awakened get no call.
void GameObject::DeactivateTree()
{
    std::vector<Ref<Component>> components = RefsTo(m_Components);
    std::vector<Ref<GameObject>> children = RefsTo(m_Children);
    for (auto& r : components)
    {
        Component* c = r.Get();
        if (c == nullptr || c->m_Destroyed || !c->m_Awakened) continue;
        // Routines stop with their object, even if it comes back within the frame.
        if (Engine::Exists()) Engine::Instance().StopRoutines(*c);
        if (c->m_Enabled) c->OnDisable();
    }
    for (auto& r : children)
        if (GameObject* child = r.Get(); child != nullptr && child->m_Parent == this && child->m_ActiveSelf)
            child->DeactivateTree();
}

// Descendants come before their ancestors, and components go in order of addition. Nothing is
// freed here.
void GameObject::DestroyTreeCallbacks()
{
    for (auto& child : m_Children)
        child->DestroyTreeCallbacks();
    for (auto& c : m_Components)
        if (!c->m_Destroyed)
        {
            // Set before OnDestroy so that lookups no longer find the component and a second pass
            // over the tree does not call it again. Routines are stopped afterwards, which also
            // covers those started by OnDestroy.
            c->m_Destroyed = true;
            if (c->m_Awakened) c->OnDestroy();
            if (Engine::Exists()) Engine::Instance().StopRoutines(*c);
        }
}

std::vector<GameObject*> GameObject::Children() const
{
    std::vector<GameObject*> out;
    out.reserve(m_Children.size());
    for (const auto& c : m_Children)
        out.push_back(c.get());
    return out;
}

// A linear search; 0 is the answer for the first sibling and also when the object is not in the
// list.
size_t GameObject::SiblingIndex() const
{
    const auto& siblings = m_Parent != nullptr ? m_Parent->m_Children : m_Scene->m_Roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void GameObject::SetParent(GameObject* a_Parent)
{
    if (a_Parent == m_Parent) return;
    // Without this test the branch would own itself and hang loose from the scene. IsDescendantOf
    // does not count the object itself, hence the separate comparison.
    if (a_Parent != nullptr && (a_Parent == this || a_Parent->IsDescendantOf(this)))
    {
        EngineLog("SetParent: an object cannot become a child of itself or of its descendants");
        return;
    }
    // Must be read before the move, while the old ancestors can still be reached.
    bool wasActive = ActiveInHierarchy();
    auto& from = m_Parent != nullptr ? m_Parent->m_Children : m_Scene->m_Roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
    // Taking the pointer out first keeps the erase from destroying this very object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    m_Parent = a_Parent;
    if (a_Parent != nullptr)
    {
        m_Scene = a_Parent->m_Scene;
        a_Parent->m_Children.push_back(std::move(self));
    }
    else
    {
        m_Scene->m_Roots.push_back(std::move(self));
    }
    TreeChanged();
    if (m_UnderConstruction) return;
    bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive)
        ActivateTree();
    else if (wasActive && !isActive)
        DeactivateTree();
}

// With several children of that name the first in child order wins.
GameObject* GameObject::FindChild(std::string_view a_Name) const
{
    for (const auto& c : m_Children)
        if (c->m_Name == a_Name) return c.get();
    return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject* a_Ancestor) const
{
    for (const GameObject* o = m_Parent; o != nullptr; o = o->m_Parent)
        if (o == a_Ancestor) return true;
    return false;
}

// Returns nullptr for a class without a factory, so callers must be ready for it.
Component* GameObject::AddComponent(const ComponentClass& a_Class)
{
    if (!a_Class.Create)
    {
        EngineLog("AddComponent: class " + a_Class.Name + " cannot be created");
        return nullptr;
    }
    return Attach(a_Class.Create(), a_Class);
}

Component* GameObject::Attach(std::unique_ptr<Component> a_Component, const ComponentClass& a_Class)
{
    Component* c = a_Component.get();
    // Owner, class and list entry are all in place before Awake, so the callback can already use
    // its object and be found by GetComponent.
    c->m_Owner = this;
    c->m_Class = &a_Class;
    m_Components.push_back(std::move(a_Component));
    TreeChanged();
    // On an object not yet awakened or now inactive, the component just waits: ActivateTree later
    // wakes those whose own flag is still false.
    if (!m_UnderConstruction && m_Awakened && ActiveInHierarchy())
    {
        c->m_Awakened = true;
        c->Awake();
        if (c->m_Enabled && !c->m_Destroyed) c->OnEnable();
    }
    return c;
}

// Leaves out components already marked destroyed, so the result can be shorter than
// ComponentCount, which counts them.
std::vector<Component*> GameObject::Components() const
{
    std::vector<Component*> out;
    for (const auto& c : m_Components)
        if (!c->m_Destroyed) out.push_back(c.get());
    return out;
}

// Matches the exact class name; a base class name does not find a derived component, unlike the
// template version.
Component* GameObject::GetComponent(std::string_view a_ClassName) const
{
    for (const auto& c : m_Components)
        if (!c->m_Destroyed && c->m_Class->Name == a_ClassName) return c.get();
    return nullptr;
}

void GameObject::ClearConstruction()
{
    m_UnderConstruction = false;
    for (auto& c : m_Children)
        c->ClearConstruction();
}

void GameObject::FinishConstruction()
{
    // The whole tree is cleared before the first Awake. Otherwise an object created by a callback
    // under a child still marked would inherit the mark with nothing left to clear it.
    ClearConstruction();
    if (ActiveInHierarchy()) ActivateTree();
}

// ---------------------------------------------------------------------------------------------------------
// Messages

int GameObject::DeliverMessage(std::string_view a_Name, const MessageArg& a_Arg)
{
    // Inactive objects receive nothing and count as having no receiver. Disabled components of an
    // active object do receive.
    if (!ActiveInHierarchy()) return 0;
    // Receivers are fixed before the first handler runs, so one added by a handler does not get
    // this message.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : m_Components)
        if (!c->m_Destroyed && c->m_Class->Messages.find(a_Name) != c->m_Class->Messages.end())
            receivers.emplace_back(c.get());
    int delivered = 0;
    for (auto& r : receivers)
        if (Component* c = r.Get())
        {
            auto it = c->m_Class->Messages.find(a_Name);
            it->second(*c, a_Arg);
            ++delivered;
        }
    return delivered;
}

namespace
{
void ReportNoReceiver(std::string_view a_Name, const GameObject& a_Object)
{
    EngineLog("SendMessage " + std::string(a_Name) + " has no receiver on " + a_Object.Name() + "!");
}

// Parents come before their children. Inactive objects are listed too, since DeliverMessage tests
// activity at the moment of delivery.
void CollectTree(GameObject* a_Object, std::vector<Ref<GameObject>>& a_Out)
{
    a_Out.emplace_back(a_Object);
    for (size_t i = 0; i < a_Object->ChildCount(); ++i)
        CollectTree(a_Object->Child(i), a_Out);
}
} // namespace

void GameObject::SendMessage(std::string_view a_Name, const MessageArg& a_Arg, SendOptions a_Options)
{
    if (DeliverMessage(a_Name, a_Arg) == 0 && a_Options == SendOptions::RequireReceiver)
        ReportNoReceiver(a_Name, *this);
}

// The log line depends on the sum over the tree: deliveries of 0, 2 and 0 make 2, so nothing is
// reported.
void GameObject::BroadcastMessage(std::string_view a_Name, const MessageArg& a_Arg, SendOptions a_Options)
{
    std::vector<Ref<GameObject>> tree;
    CollectTree(this, tree);
    int delivered = 0;
    for (auto& r : tree)
        if (GameObject* o = r.Get()) delivered += o->DeliverMessage(a_Name, a_Arg);
    if (delivered == 0 && a_Options == SendOptions::RequireReceiver) ReportNoReceiver(a_Name, *this);
}

void GameObject::SendMessageUpwards(std::string_view a_Name, const MessageArg& a_Arg, SendOptions a_Options)
{
    // The chain is taken first, so a handler that re-parents the object does not change who is
    // asked next.
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = this; o != nullptr; o = o->m_Parent)
        chain.emplace_back(o);
    int delivered = 0;
    for (auto& r : chain)
        if (GameObject* o = r.Get()) delivered += o->DeliverMessage(a_Name, a_Arg);
    if (delivered == 0 && a_Options == SendOptions::RequireReceiver) ReportNoReceiver(a_Name, *this);
}
} // namespace ff
