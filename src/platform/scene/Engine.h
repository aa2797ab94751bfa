// Engine: the frame loop, the scenes, the destruction queue and the routines.
//
// One frame, in this fixed order (each walk in scene tree order: roots in order, depth first,
// components in their order on the object; the current scene before the persistent one):
//   1. Start of every enabled component that has not started yet
//   2. FixedUpdate, once per fixed step that fits in the time passed
//   3. Update
//   4. routines that are due
//   5. LateUpdate
//   6. objects and components asked to be destroyed go
//   7. a scene load asked for during the frame happens
// The interface pass (OnGUI) runs when a backend renders the frame.
#pragma once

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ff
{
class Component;
class GameObject;

class Engine
{
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (the last one created and not yet destroyed).
    static Engine& Instance();
    static bool Exists();

    // ---- frame loop
    void Frame(float a_DeltaSeconds);
    // Called at the start of every frame, before any component (the action map reads its input here).
    void AddFrameStartHook(std::function<void()> a_Hook) { m_FrameStartHooks.push_back(std::move(a_Hook)); }
    void RenderInterfacePass(); // OnGUI of every active, enabled component that has one
    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int a_Fps) { m_TargetFrameRate = a_Fps; }
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

    // ---- application events
    void SendApplicationPause(bool a_Paused);
    void SendApplicationFocus(bool a_Focused);
    void SendApplicationQuit();
    static bool IsEditor() { return false; } // the game never runs inside an authoring editor

    // ---- scenes
    Scene& CurrentScene() { return *m_Current; }
    Scene& PersistentScene() { return *m_Persistent; }
    const std::string& CurrentSceneName() const { return m_Current->Name(); }
    // A scene source builds the scene of a name; sources are asked in the order they were added.
    using SceneSource = std::function<bool(const std::string& a_Name, Scene& a_Into)>;
    using SceneExists = std::function<bool(const std::string& a_Name)>;
    // The name a player knows a scene by (a level's title); a source without titles gives none.
    using SceneTitle = std::function<std::string(const std::string& a_Name)>;
    void AddSceneSource(SceneExists a_Exists, SceneSource a_Build, SceneTitle a_Title = {});
    bool CanLoadScene(const std::string& a_Name) const;
    // The title of a scene from the first source that has the scene; empty when it has none.
    std::string TitleOfScene(const std::string& a_Name) const;
    // Loads at the end of this frame; the last request of a frame wins.
    void LoadScene(const std::string& a_Name);
    void LoadScene(int a_Index);
    // Loads at once (start-up and tests; never from inside a frame callback).
    bool LoadSceneNow(const std::string& a_Name);
    // The scene list: names by build position.
    const std::vector<std::string>& SceneList() const { return m_SceneList; }
    void SetSceneList(std::vector<std::string> a_Names) { m_SceneList = std::move(a_Names); }
    void DontDestroyOnLoad(GameObject* a_Root);

    // First active object of that name in the current, then the persistent scene.
    GameObject* Find(std::string_view a_Name) const;

    // ---- engine internals
    void QueueDestroy(GameObject* a_Object);
    void QueueDestroy(Component* a_Component);
    void AddRoutine(Component& a_Owner, Routine a_Routine);
    void StopRoutines(Component& a_Owner);
    void FlushDestroyQueue();

  private:
    // The walks that keep a list of their own: only components whose class overrides the callback (for
    // Start: every component not started yet), in tree order, rebuilt when the tree has changed.
    enum Walk
    {
        kStartWalk,
        kFixedUpdateWalk,
        kUpdateWalk,
        kLateUpdateWalk,
        kOnGuiWalk,
        kWalkCount
    };
    using ComponentList = std::vector<Ref<Component>>;
    struct CachedWalk
    {
        uint64_t TreeVersion = ~uint64_t{0};
        std::shared_ptr<ComponentList> List = std::make_shared<ComponentList>();
    };
    std::shared_ptr<ComponentList> WalkList(Walk a_Walk);
    void CollectActiveInto(GameObject* a_Object, const bool (&a_Stale)[kWalkCount]);
    template <class F> void ForEachInWalk(Walk a_Walk, F&& a_Call);
    template <class F> void ForEachComponent(F&& a_Call);
    void RunRoutines();
    void PruneRoutines();
    void ApplyPendingSceneLoad();

    struct RunningRoutine;
    struct SceneSourceEntry
    {
        SceneExists Exists;
        SceneSource Build;
        SceneTitle Title;
    };

    std::unique_ptr<Scene> m_Current;
    std::unique_ptr<Scene> m_Persistent;
    std::vector<SceneSourceEntry> m_SceneSources;
    std::vector<std::function<void()>> m_FrameStartHooks;
    std::vector<std::string> m_SceneList;
    std::string m_PendingScene;
    bool m_HasPendingScene = false;
    std::vector<Handle> m_DestroyObjects;
    std::vector<Handle> m_DestroyComponents;
    std::vector<std::unique_ptr<RunningRoutine>> m_Routines;
    CachedWalk m_Walks[kWalkCount];
    bool m_RunningRoutines = false;
    float m_FixedAccumulator = 0.0f;
    int m_TargetFrameRate = 60;
    bool m_QuitRequested = false;
};
} // namespace ff
