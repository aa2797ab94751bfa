#include "pieces/PieceAnimation.h"

#include "platform/GameObject.h"

namespace ff::PieceAnimation
{
// No object carries a clip player or an animator yet (see the header); the queries below answer as
// for an object without them.

bool HasClipPlayer(const GameObject*)
{
    return false;
}
void Play(GameObject*, const std::string&) {}
void CrossFade(GameObject*, const std::string&, float) {}
bool IsPlaying(const GameObject*, const std::string&)
{
    return false;
}
float Length(const GameObject*, const std::string&)
{
    return 0.0f;
}
float NormalizedTime(const GameObject*, const std::string&)
{
    return 0.0f;
}
float Time(const GameObject*, const std::string&)
{
    return 0.0f;
}
void SetTime(GameObject*, const std::string&, float) {}
void Sample(GameObject*) {}
void MakeAdditive(GameObject*, const std::string&, int) {}

bool HasAnimator(const GameObject*)
{
    return false;
}

GameObject* FirstAnimatorIn(GameObject* a_Root)
{
    if (a_Root == nullptr) return nullptr;
    if (HasAnimator(a_Root)) return a_Root;
    for (size_t i = 0; i < a_Root->ChildCount(); ++i)
        if (GameObject* found = FirstAnimatorIn(a_Root->Child(i))) return found;
    return nullptr;
}

void SetTrigger(GameObject*, const std::string&) {}
void ResetTrigger(GameObject*, const std::string&) {}
void SetBool(GameObject*, const std::string&, bool) {}
void SetFloat(GameObject*, const std::string&, float) {}
void Advance(GameObject*, float) {}

void SetBoolInHierarchy(GameObject* a_Root, const std::string& a_Name, bool a_Value)
{
    if (a_Root == nullptr) return;
    if (HasAnimator(a_Root)) SetBool(a_Root, a_Name, a_Value);
    for (size_t i = 0; i < a_Root->ChildCount(); ++i)
        SetBoolInHierarchy(a_Root->Child(i), a_Name, a_Value);
}
} // namespace ff::PieceAnimation
