// Component: a piece of behaviour attached to a scene object, with the frame callbacks the engine
// calls and access to the object it sits on.
//
// A component class declares its fields and the messages it answers once, in a static
// `Describe(ClassBuilder<Self>&)` (see ClassRegistry.h); that one list loads it from data, copies it and
// hashes it. The engine calls only the callbacks a class overrides.
#pragma once

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

#include <string>
#include <vector>

namespace ff
{
class GameObject;
class Transform;
struct ComponentClass;

class Component : public Object
{
  public:
    Component() = default;
    ~Component() override = default;

    // ---- frame callbacks, in the order the engine calls them over an object's life
    virtual void Awake() {}       // once, when the object is first active
    virtual void OnEnable() {}    // each time the component becomes enabled on an active object
    virtual void Start() {}       // once, at the start of the first frame it is enabled
    virtual void FixedUpdate() {} // each fixed step
    virtual void Update() {}      // each frame
    virtual void LateUpdate() {}  // each frame, after every Update and routine
    virtual void OnGUI() {}       // the interface pass of each rendered frame
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*a_Paused*/) {}
    virtual void OnApplicationFocus(bool /*a_Focused*/) {}
    virtual void OnApplicationQuit() {}

    // ---- where it sits
    GameObject& GetGameObject() const { return *m_Owner; }
    Transform& GetTransform() const;
    const ComponentClass& Class() const { return *m_Class; }
    const std::string& ClassName() const;

    // ---- enabled flag (a disabled component gets no frame callbacks but still answers messages)
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool a_Enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // ---- routines: resumed once per frame after Update; dropped when this component is destroyed or its
    //      object deactivated
    void StartRoutine(Routine a_Routine);
    void StopAllRoutines();

    // ---- shortcuts onto the owner object
    template <class T> T* GetComponent() const;

  private:
    friend class GameObject;
    friend class ClassRegistry;
    friend class Engine;
    GameObject* m_Owner = nullptr;
    const ComponentClass* m_Class = nullptr;
    bool m_Enabled = true;
    bool m_Awakened = false;
    bool m_Started = false;
    bool m_Destroyed = false;
};
} // namespace ff

#include "platform/scene/GameObject.h"

template <class T> T* ff::Component::GetComponent() const
{
    return m_Owner->GetComponent<T>();
}
