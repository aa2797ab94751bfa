/*
 * Answers questions about a component through its owner object and class entry, hands its routines
 * to the engine, and turns a change of the enabled flag into OnEnable or OnDisable.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ff
{
Transform& Component::GetTransform() const
{
    return m_Owner->GetTransform();
}

const std::string& Component::ClassName() const
{
    return m_Class->Name;
}

void Component::SetEnabled(bool a_Enabled)
{
    if (m_Enabled == a_Enabled) return;
    m_Enabled = a_Enabled;
    // The flag is already stored above; only the callback is withheld while the owner is missing,
    // under construction or inactive.
    if (m_Owner == nullptr || m_Owner->IsUnderConstruction() || !m_Owner->ActiveInHierarchy() || m_Destroyed)
        return;
    if (a_Enabled)
        OnEnable();
    else
        OnDisable();
}

bool Component::IsActiveAndEnabled() const
{
    return m_Enabled && !m_Destroyed && m_Owner != nullptr && m_Owner->ActiveInHierarchy();
}

void Component::StartRoutine(Routine a_Routine)
{
    Engine::Instance().AddRoutine(*this, std::move(a_Routine));
}

void Component::StopAllRoutines()
{
    Engine::Instance().StopRoutines(*this);
}
} // namespace ff
