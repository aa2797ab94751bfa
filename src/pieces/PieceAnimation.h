// PieceAnimation: how the level pieces drive the animation of their objects, in one place.
//
// Pieces play named clips on an object's clip player (fruit, portals, the goal arrow) and set
// parameters on an object's state-machine animator (boxes, goals, slots, portal looks). Every call
// is safe on an object that has neither, and on a clip the player does not have: such a clip reads
// as not playing and of length 0, and a parameter with no animator to take it is dropped, so a piece
// without animation data just moves on at once (as a box without an animator is just moved).
#pragma once

#include <string>

namespace ff
{
class GameObject;

namespace PieceAnimation
{
// ---- clip player of an object
bool HasClipPlayer(const GameObject* a_Object);
// Plays a clip from its start, stopping the other clips of its layer.
void Play(GameObject* a_Object, const std::string& a_Clip);
void CrossFade(GameObject* a_Object, const std::string& a_Clip, float a_FadeTime);
bool IsPlaying(const GameObject* a_Object, const std::string& a_Clip);
float Length(const GameObject* a_Object, const std::string& a_Clip); // seconds; 0 when there is no such clip
float NormalizedTime(const GameObject* a_Object, const std::string& a_Clip);
float Time(const GameObject* a_Object, const std::string& a_Clip);
void SetTime(GameObject* a_Object, const std::string& a_Clip, float a_Seconds);
void Sample(GameObject* a_Object); // applies the current pose at once
// Puts a clip on a layer with additive blending (the fruit's poke clips).
void MakeAdditive(GameObject* a_Object, const std::string& a_Clip, int a_Layer);

// ---- state-machine animator of an object
bool HasAnimator(const GameObject* a_Object);
// The first object carrying an animator: a_Root, then each child in order with its descendants.
GameObject* FirstAnimatorIn(GameObject* a_Root);
void SetTrigger(GameObject* a_Object, const std::string& a_Name);
void ResetTrigger(GameObject* a_Object, const std::string& a_Name);
void SetBool(GameObject* a_Object, const std::string& a_Name, bool a_Value);
void SetFloat(GameObject* a_Object, const std::string& a_Name, float a_Value);
// The bool only where the animator has that parameter (an object passing through a hierarchy, say).
void SetBoolIfPresent(GameObject* a_Object, const std::string& a_Name, bool a_Value);
// Advances the animator by a_Seconds, so a state just asked for shows at once.
void Advance(GameObject* a_Object, float a_Seconds);
// The bool on every animator of a_Root and its descendants (missing-parameter warnings off).
void SetBoolInHierarchy(GameObject* a_Root, const std::string& a_Name, bool a_Value);
} // namespace PieceAnimation
} // namespace ff
