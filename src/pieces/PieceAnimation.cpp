/*
 * Wraps an object's clip player and its animator in free functions that look the component up anew
 * on every call and keep no state. Clip calls go through StateOf, which yields null for a missing
 * object, player or clip; animator calls go through AnimatorOf in the same way. Callers therefore
 * get a neutral value or no effect instead of having to test first. The two hierarchy functions
 * walk the children recursively, parent before child.
 */
#include "pieces/PieceAnimation.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/scene/GameObject.h"

namespace ff::PieceAnimation
{
namespace
{
ClipPlayer* PlayerOf(const GameObject* a_Object)
{
    return a_Object != nullptr ? a_Object->GetComponent<ClipPlayer>() : nullptr;
}

Animator* AnimatorOf(const GameObject* a_Object)
{
    return a_Object != nullptr ? a_Object->GetComponent<Animator>() : nullptr;
}

// The state of a clip the player has; asking for one it has not is no misuse here.
ClipState* StateOf(const GameObject* a_Object, const std::string& a_Clip)
{
    ClipPlayer* player = PlayerOf(a_Object);
    // The pointer belongs to the player, so callers here use it at once and do not keep it.
    return player != nullptr ? player->GetState(a_Clip) : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Clip player

bool HasClipPlayer(const GameObject* a_Object)
{
    return PlayerOf(a_Object) != nullptr;
}

void Play(GameObject* a_Object, const std::string& a_Clip)
{
    // A state found proves that the object and its player exist, so the second lookup can be
    // dereferenced without a test.
    if (StateOf(a_Object, a_Clip) != nullptr) PlayerOf(a_Object)->Play(a_Clip, ClipPlayMode::StopSameLayer);
}

void CrossFade(GameObject* a_Object, const std::string& a_Clip, float a_FadeTime)
{
    if (StateOf(a_Object, a_Clip) != nullptr) PlayerOf(a_Object)->CrossFade(a_Clip, a_FadeTime);
}

bool IsPlaying(const GameObject* a_Object, const std::string& a_Clip)
{
    return StateOf(a_Object, a_Clip) != nullptr && PlayerOf(a_Object)->IsPlaying(a_Clip);
}

float Length(const GameObject* a_Object, const std::string& a_Clip)
{
    ClipState* state = StateOf(a_Object, a_Clip);
    // A missing clip gives 0, so a caller that waits for the length, as the goal arrow does, goes
    // on to its next clip without a transition.
    return state != nullptr ? state->Length() : 0.0f;
}

float NormalizedTime(const GameObject* a_Object, const std::string& a_Clip)
{
    ClipState* state = StateOf(a_Object, a_Clip);
    // A clip of length 0 has no meaningful fraction and reads as 0, just like a missing one.
    return state != nullptr && state->Length() > 0.0f ? state->NormalizedTime() : 0.0f;
}

float Time(const GameObject* a_Object, const std::string& a_Clip)
{
    ClipState* state = StateOf(a_Object, a_Clip);
    // 0 can mean a missing clip as well as one at its start; IsPlaying tells a running clip apart.
    return state != nullptr ? state->Time() : 0.0f;
}

void SetTime(GameObject* a_Object, const std::string& a_Clip, float a_Seconds)
{
    if (ClipState* state = StateOf(a_Object, a_Clip)) state->SetTime(a_Seconds);
}

void Sample(GameObject* a_Object)
{
    if (ClipPlayer* player = PlayerOf(a_Object)) player->Sample();
}

void MakeAdditive(GameObject* a_Object, const std::string& a_Clip, int a_Layer)
{
    if (ClipState* state = StateOf(a_Object, a_Clip))
    {
        // Changes the clip's state only and does not start it; a later Play stops just the clips
        // sharing this layer.
        state->SetLayer(a_Layer);
        state->SetBlendMode(ClipBlendMode::Additive);
    }
}

// ---------------------------------------------------------------------------------------------------------
// State-machine animator

bool HasAnimator(const GameObject* a_Object)
{
    return AnimatorOf(a_Object) != nullptr;
}

GameObject* FirstAnimatorIn(GameObject* a_Root)
{
    if (a_Root == nullptr) return nullptr;
    if (HasAnimator(a_Root)) return a_Root;
    // Depth first: an animator on a grandchild below child 0 is found before one on child 1
    // itself.
    for (size_t i = 0; i < a_Root->ChildCount(); ++i)
        if (GameObject* found = FirstAnimatorIn(a_Root->Child(i))) return found;
    return nullptr;
}

void SetTrigger(GameObject* a_Object, const std::string& a_Name)
{
    if (Animator* animator = AnimatorOf(a_Object)) animator->SetTrigger(a_Name);
}

void ResetTrigger(GameObject* a_Object, const std::string& a_Name)
{
    if (Animator* animator = AnimatorOf(a_Object)) animator->ResetTrigger(a_Name);
}

void SetBool(GameObject* a_Object, const std::string& a_Name, bool a_Value)
{
    if (Animator* animator = AnimatorOf(a_Object)) animator->SetBool(a_Name, a_Value);
}

void SetBoolIfPresent(GameObject* a_Object, const std::string& a_Name, bool a_Value)
{
    // The parameter test comes first so that Portal::RecurseSetBool can offer the same name to
    // every object it passes, whatever parameters its animator has.
    if (Animator* animator = AnimatorOf(a_Object); animator != nullptr && animator->HasParameter(a_Name))
        animator->SetBool(a_Name, a_Value);
}

void SetFloat(GameObject* a_Object, const std::string& a_Name, float a_Value)
{
    if (Animator* animator = AnimatorOf(a_Object)) animator->SetFloat(a_Name, a_Value);
}

void Advance(GameObject* a_Object, float a_Seconds)
{
    if (Animator* animator = AnimatorOf(a_Object)) animator->Advance(a_Seconds);
}

void SetBoolInHierarchy(GameObject* a_Root, const std::string& a_Name, bool a_Value)
{
    if (a_Root == nullptr) return;
    if (Animator* animator = AnimatorOf(a_Root))
    {
        // Must precede SetBool, as many animators in the hierarchy may lack the parameter; it
        // stays off after the call.
        animator->m_LogWarnings = false;
        animator->SetBool(a_Name, a_Value);
    }
    // Runs even when this object has no animator, so a gap in the hierarchy does not cut off those
    // below.
    for (size_t i = 0; i < a_Root->ChildCount(); ++i)
        SetBoolInHierarchy(a_Root->Child(i), a_Name, a_Value);
}
} // namespace ff::PieceAnimation
