// AnimatorController: the shared, read-only description of a state machine that Animator components
// play: its parameters, its layers, their states and the transitions between them.
//
// Controllers are JSON files under <data>/animators/, addressed by path without the extension
// ("SnakeHead"):
//
//     { "parameters": [ { "name": "sleeping", "type": "bool", "default": true },
//                       { "name": "direction", "type": "float" },      float | int | bool | trigger
//                       { "name": "eat", "type": "trigger" } ],
//       "layers": [
//         { "name": "Base", "weight": 1, "defaultState": "Idles",       weight: default 0 but layer 0
//                                                                        plays at 1; state: the first
//           "states": [
//             { "name": "Idles", "tag": "Idles", "speed": 1,
//               "clip": "SnakeHead/Idle",                    a clip path or an inline clip object
//               "length": 1,                                 used only when there is no clip (default 1)
//               "loop": false,                               default: whether the clip's wrap mode loops
//               "blend": { "parameter": "randomIdle",        instead of "clip": the motion whose
//                          "motions": [ { "threshold": 0, "clip": ... } ] },   threshold is nearest
//               "transitions": [ transition, ... ] } ],
//           "anyState": [ transition, ... ] } ] }             checked before the current state's own
//
//     transition: { "to": "Eat",
//                   "conditions": [ { "parameter": "eat", "mode": "if" },
//                                   { "parameter": "mood", "mode": "greater", "threshold": 0.5 } ],
//                   "hasExitTime": false, "exitTime": 1,     normalized time the state must have reached
//                   "duration": 0.1,                          seconds of cross-fade (0: a cut)
//                   "offset": 0,                              normalized time the target starts at
//                   "canTransitionToSelf": false }            for anyState transitions
//
// Condition modes: "if" / "ifNot" (bool or trigger), "greater" / "less" (float or int), "equals" /
// "notEqual" (int). Layer 0 always plays at weight 1. A controller that breaks any of this (unknown
// names, bad types, states without names) is refused as a whole with a message naming the problem.
#pragma once

#include "platform/anim/AnimationClip.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    Trigger,
};

struct AnimatorParameter
{
    std::string m_Name;
    AnimatorParameterType m_Type = AnimatorParameterType::Float;
    float m_DefaultFloat = 0.0f;
    int m_DefaultInt = 0;
    bool m_DefaultBool = false;
};

enum class AnimatorConditionMode
{
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEqual,
};

struct AnimatorCondition
{
    int m_Parameter = 0; // index into the controller's parameters
    AnimatorConditionMode m_Mode = AnimatorConditionMode::If;
    float m_Threshold = 0.0f;
};

struct AnimatorTransition
{
    int m_To = 0; // state index in the same layer
    std::vector<AnimatorCondition> m_Conditions;
    bool m_HasExitTime = false;
    float m_ExitTime = 1.0f;
    float m_Duration = 0.0f;
    float m_Offset = 0.0f;
    bool m_CanTransitionToSelf = false;
};

struct AnimatorMotion
{
    float m_Threshold = 0.0f;
    std::shared_ptr<const AnimationClip> m_Clip;
};

struct AnimatorState
{
    std::string m_Name;
    std::string m_Tag;
    int m_NameHash = 0;
    int m_TagHash = 0;
    std::shared_ptr<const AnimationClip> m_Clip; // may be none
    int m_BlendParameter = -1;                   // a float parameter choosing among m_Motions
    std::vector<AnimatorMotion> m_Motions;
    float m_Length = 1.0f; // without clip
    float m_Speed = 1.0f;
    int m_Loop = -1; // -1: as the clip's wrap mode says, 0 no, 1 yes
    std::vector<AnimatorTransition> m_Transitions;
};

struct AnimatorLayer
{
    std::string m_Name;
    float m_DefaultWeight = 0.0f;
    int m_DefaultState = 0;
    std::vector<AnimatorState> m_States;
    std::vector<AnimatorTransition> m_AnyState;

    int FindState(std::string_view a_Name) const;
};

class AnimatorController
{
  public:
    std::vector<AnimatorParameter> m_Parameters;
    std::vector<AnimatorLayer> m_Layers;

    int FindParameter(std::string_view a_Name) const;

    // ---- loading
    // A controller from its JSON form; nullptr with the reason in a_Error when it is damaged.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& a_Json,
                                                              std::string& a_Error);
    // The file <data>/animators/<a_Path>.json, parsed once and shared; nullptr (logged once) when it is
    // missing or damaged.
    static std::shared_ptr<const AnimatorController> Load(const std::string& a_Path);
    static void ClearCache();
};

// The engine's hash of a state name or tag, as state information reports it.
int AnimatorStringToHash(std::string_view a_Text);
} // namespace ff
