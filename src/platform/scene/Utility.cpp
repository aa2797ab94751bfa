/*
 * Searches the object tree by name, passes triggers and bools to animators down a branch, and
 * rounds halves to even. The searches test descendants but not the starting object, while the
 * animator walk includes it. A null start finds or changes nothing.
 */
#include "platform/scene/Utility.h"

#include "platform/anim/Animator.h"

#include <cmath>

namespace ff::Utility
{
GameObject* RecurseFind(std::string_view a_Name, GameObject* a_Cur)
{
    if (a_Cur == nullptr) return nullptr;
    // The children are all tested before any is descended into, so a direct child wins over a
    // deeper match under an earlier sibling.
    for (size_t i = 0; i < a_Cur->ChildCount(); ++i)
        if (a_Cur->Child(i)->Name() == a_Name) return a_Cur->Child(i);
    for (size_t i = 0; i < a_Cur->ChildCount(); ++i)
        if (GameObject* hit = RecurseFind(a_Name, a_Cur->Child(i))) return hit;
    return nullptr;
}

std::vector<GameObject*> RecurseFindAll(std::string_view a_Name, GameObject* a_Cur)
{
    std::vector<GameObject*> out;
    if (a_Cur == nullptr) return out;
    for (size_t i = 0; i < a_Cur->ChildCount(); ++i)
    {
        GameObject* child = a_Cur->Child(i);
        // Added before its own descendants, so the result runs from parent to child.
        if (child->Name() == a_Name) out.push_back(child);
        auto below = RecurseFindAll(a_Name, child);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

namespace
{
template <class F> void ForEachAnimator(GameObject* a_Current, const F& a_Apply)
{
    if (a_Current == nullptr) return;
    if (Animator* animator = a_Current->GetComponent<Animator>())
    {
        // The flag stays off after the call.
        animator->m_LogWarnings = false;
        a_Apply(*animator);
    }
    for (GameObject* child : a_Current->Children())
        ForEachAnimator(child, a_Apply);
}
} // namespace

void RecurseTrigger(std::string_view a_Trigger, GameObject* a_Current)
{
    ForEachAnimator(a_Current, [a_Trigger](Animator& a) { a.SetTrigger(a_Trigger); });
}

void RecurseApplyBool(bool a_Value, std::string_view a_Key, GameObject* a_Current)
{
    ForEachAnimator(a_Current, [a_Value, a_Key](Animator& a) { a.SetBool(a_Key, a_Value); });
}

float RoundHalfEven(float a_Value)
{
    // Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<float>(std::nearbyint(static_cast<double>(a_Value)));
}

glm::vec3 Round(const glm::vec3& a_Value)
{
    return {RoundHalfEven(a_Value.x), RoundHalfEven(a_Value.y), RoundHalfEven(a_Value.z)};
}
} // namespace ff::Utility
