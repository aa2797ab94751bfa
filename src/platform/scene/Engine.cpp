/*
 * Drives the frame loop over two scene trees, the current one and a persistent one that outlives
 * scene loads. Frame advances the shared clock, then runs callbacks from lists cached per tree
 * version, so a change of the tree reaches the next walk and not the one in progress. Destruction
 * and scene loads asked for through QueueDestroy and LoadScene wait until after LateUpdate,
 * destruction first. Stopped routines are marked and removed later, which keeps positions in the
 * list fixed while routines run. An engine must exist before Instance is called.
 */
#include "platform/scene/Engine.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace ff
{
namespace
{
// Engines in creation order; the newest alive one is the instance.
std::vector<Engine*>& Engines()
{
    // Built on first use, so an engine created during the static initialisation of another source
    // file still finds it.
    static std::vector<Engine*> engines;
    return engines;
}
// Bounds the time a single frame can add before scaling: a frame of 0.5 s moves the scaled clock
// by a third of a second at scale 1, and the unscaled clock by the full 0.5.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
} // namespace

// A started routine with the component it belongs to. Once finished or cancelled it stays in the
// list with Stopped set until PruneRoutines removes it.
struct Engine::RunningRoutine
{
    Ref<Component> Owner;
    Routine Body;
    bool Stopped = false;
};

Engine::Engine()
    : m_Current(std::make_unique<Scene>("")), m_Persistent(std::make_unique<Scene>("DontDestroyOnLoad"))
{
    Engines().push_back(this);
    // The clock is static, so creating an engine also restarts it for an engine that already
    // exists.
    Time::s_DeltaTime = Time::s_UnscaledDeltaTime = 0.0f;
    Time::s_Time = Time::s_UnscaledTime = 0.0;
    Time::s_FrameCount = 0;
    Time::s_TimeScale = 1.0f;
}

Engine::~Engine()
{
    // The scenes are cleared while this engine is still registered, so code running during the
    // clearing can still call Instance.
    m_Current->Clear();
    m_Persistent->Clear();
    m_Routines.clear();
    Resources::ClearPrototypes();
    std::erase(Engines(), this);
}

Engine& Engine::Instance()
{
    assert(!Engines().empty() && "no engine exists: create an ff::Engine first");
    return *Engines().back();
}

bool Engine::Exists()
{
    return !Engines().empty();
}

// ---------------------------------------------------------------------------------------------------------
// The frame

namespace
{
template <class Keep>
void CollectActive(GameObject* a_Object, std::vector<Ref<Component>>& a_Out, Keep&& a_Keep)
{
    // Returning here drops the whole subtree. An object is therefore reached only through active
    // parents, and ActiveSelf alone settles whether it is active in the hierarchy.
    if (!a_Object->ActiveSelf()) return;
    for (size_t i = 0; i < a_Object->ComponentCount(); ++i)
        if (Component* c = a_Object->GetComponentAt(i); a_Keep(*c)) a_Out.emplace_back(c);
    for (size_t i = 0; i < a_Object->ChildCount(); ++i)
        CollectActive(a_Object->Child(i), a_Out, a_Keep);
}
} // namespace

// Walks the tree afresh on each call and filters neither by overridden callback nor by m_Started,
// so a component can receive an application event before its Start. Each entry is tested again
// just before its call, because an earlier callback may have destroyed or disabled it.
template <class F> void Engine::ForEachComponent(F&& a_Call)
{
    // The list is taken before any callback runs, so callbacks may change the tree freely.
    std::vector<Ref<Component>> list;
    for (Scene* scene : {m_Current.get(), m_Persistent.get()})
        for (size_t i = 0; i < scene->m_Roots.size(); ++i)
            CollectActive(scene->m_Roots[i].get(), list, [](const Component&) { return true; });
    for (auto& r : list)
        if (Component* c = r.Get(); c != nullptr && c->IsActiveAndEnabled()) a_Call(*c);
}

std::shared_ptr<Engine::ComponentList> Engine::WalkList(Walk a_Walk)
{
    CachedWalk& walk = m_Walks[a_Walk];
    const uint64_t version = GameObject::TreeVersion();
    if (walk.TreeVersion == version) return walk.List;
    // Every list that is out of date is rebuilt in the same walk over the tree: a change of the tree
    // makes them all so, and the next callbacks of the frame would otherwise walk it once each.
    // Fresh lists: one still being walked (a callback changed the tree) keeps its own.
    bool stale[kWalkCount] = {};
    for (int w = 0; w < kWalkCount; ++w)
        if (m_Walks[w].TreeVersion != version)
        {
            stale[w] = true;
            m_Walks[w].List = std::make_shared<ComponentList>();
            m_Walks[w].TreeVersion = version;
        }
    for (Scene* scene : {m_Current.get(), m_Persistent.get()})
        for (size_t i = 0; i < scene->m_Roots.size(); ++i)
            CollectActiveInto(scene->m_Roots[i].get(), stale);
    return walk.List;
}

// Disabled components are listed too: SetEnabled does not itself change the tree version, so a
// list without them would miss one that is enabled later. ForEachInWalk tests the flag at call
// time instead.
void Engine::CollectActiveInto(GameObject* a_Object, const bool (&a_Stale)[kWalkCount])
{
    if (!a_Object->ActiveSelf()) return;
    for (size_t i = 0; i < a_Object->ComponentCount(); ++i)
    {
        Component* c = a_Object->GetComponentAt(i);
        const ComponentClass& cls = c->Class();
        // The entries must stay in the order of the Walk enum, since the same index picks the flag
        // here and the list below.
        const bool wanted[kWalkCount] = {!c->m_Started, cls.HasFixedUpdate, cls.HasUpdate, cls.HasLateUpdate,
                                         cls.HasOnGUI};
        for (int w = 0; w < kWalkCount; ++w)
            if (a_Stale[w] && wanted[w]) m_Walks[w].List->emplace_back(c);
    }
    for (size_t i = 0; i < a_Object->ChildCount(); ++i)
        CollectActiveInto(a_Object->Child(i), a_Stale);
}

template <class F> void Engine::ForEachInWalk(Walk a_Walk, F&& a_Call)
{
    // The list in hand is the one taken before any callback runs, so callbacks may change the tree.
    const std::shared_ptr<ComponentList> list = WalkList(a_Walk);
    for (auto& r : *list)
        if (Component* c = r.Get(); c != nullptr && c->IsActiveAndEnabled()) a_Call(*c);
}

void Engine::Frame(float a_DeltaSeconds)
{
    // Negative elapsed time counts as zero, so the unscaled clock never runs backwards.
    float unscaled = std::max(0.0f, a_DeltaSeconds);
    float delta = std::min(unscaled, kMaximumDeltaTime) * Time::s_TimeScale;
    ++Time::s_FrameCount;
    Time::s_UnscaledDeltaTime = unscaled;
    Time::s_DeltaTime = delta;
    Time::s_UnscaledTime += unscaled;
    Time::s_Time += delta;
    for (const auto& hook : m_FrameStartHooks)
        hook();

    ForEachInWalk(kStartWalk,
                  [](Component& c)
                  {
                      if (c.m_Started) return;
                      // Set even when the class has no Start, because the later walks skip
                      // whatever is not marked. Setting it before the call also keeps a nested
                      // walk from starting the component twice.
                      c.m_Started = true;
                      if (c.Class().HasStart) c.Start();
                  });
    // What has started leaves the start list (one that is disabled or inactive waits in it).
    if (m_Walks[kStartWalk].TreeVersion == GameObject::TreeVersion())
        std::erase_if(*m_Walks[kStartWalk].List,
                      [](const Ref<Component>& r)
                      {
                          const Component* c = r.Get();
                          return c == nullptr || c->m_Started;
                      });

    // Time that does not fill a step is carried over. With a step of 0.02, a remainder of 0.015
    // and a delta of 0.03 give 0.045: two steps run and 0.005 stays for the next frame.
    m_FixedAccumulator += delta;
    while (m_FixedAccumulator >= Time::s_FixedDeltaTime)
    {
        m_FixedAccumulator -= Time::s_FixedDeltaTime;
        ForEachInWalk(kFixedUpdateWalk,
                      [](Component& c)
                      {
                          if (c.m_Started) c.FixedUpdate();
                      });
    }

    // A component created during the start walk can already be in this list, but it is not marked
    // as started, so its first Update waits for a later frame.
    ForEachInWalk(kUpdateWalk,
                  [](Component& c)
                  {
                      if (c.m_Started) c.Update();
                  });
    RunRoutines();
    ForEachInWalk(kLateUpdateWalk,
                  [](Component& c)
                  {
                      if (c.m_Started) c.LateUpdate();
                  });

    FlushDestroyQueue();
    ApplyPendingSceneLoad();
}

void Engine::RenderInterfacePass()
{
    ForEachInWalk(kOnGuiWalk, [](Component& c) { c.OnGUI(); });
}

void Engine::SendApplicationPause(bool a_Paused)
{
    ForEachComponent([a_Paused](Component& c) { c.OnApplicationPause(a_Paused); });
}

void Engine::SendApplicationFocus(bool a_Focused)
{
    ForEachComponent([a_Focused](Component& c) { c.OnApplicationFocus(a_Focused); });
}

void Engine::SendApplicationQuit()
{
    ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
}

// ---------------------------------------------------------------------------------------------------------
// Destruction

void Engine::QueueDestroy(GameObject* a_Object)
{
    // A handle is kept rather than a pointer, so an entry whose object has gone by the time of the
    // flush resolves to null and is skipped.
    m_DestroyObjects.push_back(a_Object->GetHandle());
}

void Engine::QueueDestroy(Component* a_Component)
{
    m_DestroyComponents.push_back(a_Component->GetHandle());
}

void Engine::FlushDestroyQueue()
{
    // OnDestroy handlers may ask for more destruction; keep going until the queues are empty.
    while (!m_DestroyComponents.empty() || !m_DestroyObjects.empty())
    {
        // The batch is moved out so that requests made by the callbacks below land in the emptied
        // queue, not in the vector being iterated.
        std::vector<Handle> components = std::move(m_DestroyComponents);
        m_DestroyComponents.clear();
        for (Handle h : components)
        {
            auto* c = dynamic_cast<Component*>(Object::Resolve(h));
            if (c == nullptr || c->m_Destroyed) continue;
            GameObject& owner = c->GetGameObject();
            // OnDisable has to come before m_Destroyed is set, since IsActiveAndEnabled is false
            // from then on. Setting the mark before OnDestroy keeps SetEnabled from firing
            // callbacks during it.
            if (c->IsActiveAndEnabled() && c->m_Awakened) c->OnDisable();
            c->m_Destroyed = true;
            if (c->m_Awakened) c->OnDestroy();
            StopRoutines(*c);
            auto& list = owner.m_Components;
            // The position is looked up only now because the callbacks may have changed the
            // owner's list. The component must not be used after this erase.
            list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }));
            GameObject::TreeChanged();
        }
        std::vector<Handle> objects = std::move(m_DestroyObjects);
        m_DestroyObjects.clear();
        // Runs of siblings asked to go one after another (a snapshot load's pieces) go together.
        std::vector<GameObject*> run;
        for (size_t i = 0; i < objects.size();)
        {
            auto* o = dynamic_cast<GameObject*>(Object::Resolve(objects[i++]));
            if (o == nullptr) continue;
            run.assign(1, o);
            // Extends the run while parent and scene match. For A and B under one parent and C
            // under another, A and B go together; the break leaves the index on C, which opens the
            // next run.
            for (; i < objects.size(); ++i)
            {
                auto* next = dynamic_cast<GameObject*>(Object::Resolve(objects[i]));
                if (next == nullptr) continue;
                if (next->Parent() != o->Parent() || next->OwnerScene() != o->OwnerScene()) break;
                run.push_back(next);
            }
            if (run.size() == 1)
                GameObject::DestroyImmediate(o);
            else
                GameObject::DestroySiblingsImmediate(run);
        }
    }
    // The routines of what went go with it, before anything they hold on to is reused.
    PruneRoutines();
}

// ---------------------------------------------------------------------------------------------------------
// Routines

void Engine::AddRoutine(Component& a_Owner, Routine a_Routine)
{
    auto running = std::make_unique<RunningRoutine>();
    running->Owner = &a_Owner;
    running->Body = std::move(a_Routine);
    // The resumed body may start further routines and make the vector reallocate; the pointer
    // stays valid because each entry is its own heap allocation.
    RunningRoutine* raw = running.get();
    m_Routines.push_back(std::move(running));
    // A routine runs at once up to its first wait, as a plain call would.
    raw->Body.Resume();
    if (raw->Body.IsDone()) raw->Stopped = true;
}

void Engine::StopRoutines(Component& a_Owner)
{
    // Marks without erasing, as this may be called from a routine that RunRoutines is resuming by
    // index.
    for (auto& r : m_Routines)
        if (r->Owner.GetHandle() == a_Owner.GetHandle()) r->Stopped = true;
}

void Engine::RunRoutines()
{
    m_RunningRoutines = true;
    // Routines added during this pass lie beyond the count. They have already run to their first
    // wait in AddRoutine and are next looked at in the following frame.
    size_t count = m_Routines.size();
    for (size_t i = 0; i < count; ++i)
    {
        RunningRoutine& r = *m_Routines[i];
        if (r.Stopped) continue;
        Component* owner = r.Owner.Get();
        // An inactive object ends the routine for good; reactivating it does not resume it. The
        // enabled flag is not consulted, so a disabled component keeps its routines.
        if (owner == nullptr || owner->m_Destroyed || !owner->GetGameObject().ActiveInHierarchy())
        {
            r.Stopped = true;
            continue;
        }
        const auto& promise = r.Body.Promise();
        double now = promise.WaitUnscaled ? Time::s_UnscaledTime : Time::s_Time;
        // Both waits must be over. A WaitFrame of 10 is passed over in frame 10 and due in frame
        // 11. The small margin absorbs rounding in the summed clock, so 1.9999999995 satisfies a
        // ResumeAt of 2.0.
        if (promise.WaitFrame >= Time::s_FrameCount || now + 1e-9 < promise.ResumeAt) continue;
        m_Routines[i]->Body.Resume();
        if (m_Routines[i]->Body.IsDone()) m_Routines[i]->Stopped = true;
    }
    m_RunningRoutines = false;
    PruneRoutines();
}

void Engine::PruneRoutines()
{
    // Never while a routine runs: the one that stopped may be the one on the stack.
    if (!m_RunningRoutines) std::erase_if(m_Routines, [](const auto& r) { return r->Stopped; });
}

// ---------------------------------------------------------------------------------------------------------
// Scenes

void Engine::AddSceneSource(SceneExists a_Exists, SceneSource a_Build, SceneTitle a_Title)
{
    m_SceneSources.push_back({std::move(a_Exists), std::move(a_Build), std::move(a_Title)});
}

std::string Engine::TitleOfScene(const std::string& a_Name) const
{
    // The first source that has the scene decides, even if it gives no title; later sources are
    // not asked.
    for (const auto& s : m_SceneSources)
        if (s.Exists(a_Name)) return s.Title ? s.Title(a_Name) : std::string();
    return {};
}

bool Engine::CanLoadScene(const std::string& a_Name) const
{
    for (const auto& s : m_SceneSources)
        if (s.Exists(a_Name)) return true;
    return false;
}

void Engine::LoadScene(const std::string& a_Name)
{
    m_PendingScene = a_Name;
    m_HasPendingScene = true;
}

void Engine::LoadScene(int a_Index)
{
    if (a_Index < 0 || static_cast<size_t>(a_Index) >= m_SceneList.size())
    {
        EngineLog("LoadScene: no scene at position " + std::to_string(a_Index) + " of the scene list");
        return;
    }
    LoadScene(m_SceneList[static_cast<size_t>(a_Index)]);
}

void Engine::ApplyPendingSceneLoad()
{
    if (!m_HasPendingScene) return;
    // Lowered before loading, so a LoadScene call made while the new scene is built stays pending
    // for the end of a later frame.
    m_HasPendingScene = false;
    LoadSceneNow(m_PendingScene);
}

bool Engine::LoadSceneNow(const std::string& a_Name)
{
    for (const auto& s : m_SceneSources)
        if (s.Exists(a_Name))
        {
            // Reached only once a source claims the name, so an unknown name leaves the current
            // scene untouched. The flush handles destruction queued so far before the old scene
            // object is replaced.
            m_Current->Clear();
            FlushDestroyQueue();
            m_Current = std::make_unique<Scene>(a_Name);
            GameObject::TreeChanged();
            // On failure the old scene is already gone, and the new one stays current with
            // whatever was built into it.
            if (s.Build(a_Name, *m_Current)) return true;
            EngineLog("Scene '" + a_Name + "' could not be built");
            return false;
        }
    EngineLog("Scene '" + a_Name + "' couldn't be loaded because it is not in the scene list");
    return false;
}

void Engine::DontDestroyOnLoad(GameObject* a_Root)
{
    if (a_Root == nullptr) return;
    // Only roots are held by a scene, so a child takes its whole tree along.
    while (a_Root->Parent() != nullptr)
        a_Root = a_Root->Parent();
    auto& roots = m_Current->m_Roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == a_Root; });
    // A root that is not in the current scene, such as one already made persistent, is left where
    // it is.
    if (it == roots.end()) return;
    std::unique_ptr<GameObject> moved = std::move(*it);
    roots.erase(it);
    moved->m_Scene = m_Persistent.get();
    // Every descendant stores its scene as well, and FlushDestroyQueue compares those scenes when
    // it groups siblings.
    std::function<void(GameObject*)> rescene = [&](GameObject* o)
    {
        o->m_Scene = m_Persistent.get();
        for (size_t i = 0; i < o->ChildCount(); ++i)
            rescene(o->Child(i));
    };
    rescene(moved.get());
    m_Persistent->m_Roots.push_back(std::move(moved));
    GameObject::TreeChanged();
}

GameObject* Engine::Find(std::string_view a_Name) const
{
    if (GameObject* hit = m_Current->Find(a_Name)) return hit;
    return m_Persistent->Find(a_Name);
}
} // namespace ff
