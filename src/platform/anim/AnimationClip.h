// AnimationClip: a named stretch of animation with a length, a wrap mode, curves that drive values of
// an object tree (local position, Euler rotation, scale, material parameters) and events that call a
// message by name on the animated object.
//
// Clips are JSON files under <data>/clips/, addressed by their path without the extension
// ("Portal/Teleport01"), or inline objects inside an animator file. One clip reads:
//
//     { "name": "Teleport01",              default: the file name
//       "length": 0.6,                      seconds, above 0; default: the last key or event time
//       "wrapMode": "Once",                 Default | Once | Loop | PingPong | ClampForever
//       "curves": [
//         { "path": "",                     object below the animated one: "" itself, "Eyes/Left"
//           "property": "localScale.x",     see below
//           "interpolation": "linear",      linear | smooth | step (default linear)
//           "keys": [[0, 1], [0.4, 0.1]] }  [time, value] pairs, times from 0 up
//       ],
//       "events": [ { "time": 0.6, "function": "animEvent", "arg": 1.5 } ] }
//
// Properties: "localPosition.x|y|z", "localEulerAngles.x|y|z" (degrees), "localScale.x|y|z",
// "material.<name>" (a float), "material.<name>.r|g|b|a" (a colour channel) and
// "material.<name>.x|y|z|w" (a vector channel). An event's "arg" (absent, bool, integer, number or
// text) becomes the message argument; the message must find a receiver or the engine says so.
// Between keys a curve interpolates; before the first and after the last it holds the end values.
//
// Default and Once stop at the end, ClampForever holds the last pose, Loop and PingPong repeat.
#pragma once

#include "platform/scene/Message.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
class GameObject;

enum class WrapMode
{
    Default,
    Once,
    Loop,
    PingPong,
    ClampForever,
};

// ---------------------------------------------------------------------------------------------------------
// Curves and what they drive

struct Keyframe
{
    float m_Time = 0.0f;
    float m_Value = 0.0f;
};

enum class CurveInterpolation
{
    Linear,
    Smooth,
    Step,
};

struct AnimationCurve
{
    std::vector<Keyframe> m_Keys; // sorted by time, at least one
    CurveInterpolation m_Interpolation = CurveInterpolation::Linear;

    float Evaluate(float a_Time) const;
};

enum class AnimatedProperty
{
    LocalPosition,
    LocalEulerAngles,
    LocalScale,
    MaterialFloat,
    MaterialColor,
    MaterialVector,
};

// One animated number: an object below the animated one, a property, its channel (x/r = 0 ... w/a = 3)
// and, for materials, the parameter name.
struct CurveBinding
{
    std::string m_Path;
    AnimatedProperty m_Property = AnimatedProperty::LocalPosition;
    int m_Channel = 0;
    std::string m_Parameter;

    friend auto operator<=>(const CurveBinding&, const CurveBinding&) = default;
};

struct ClipCurve
{
    CurveBinding m_Binding;
    AnimationCurve m_Curve;
};

struct ClipEvent
{
    float m_Time = 0.0f;
    std::string m_Function;
    MessageArg m_Arg;
};

// ---------------------------------------------------------------------------------------------------------
// The clip

class AnimationClip
{
  public:
    std::string m_Name;
    float m_Length = 1.0f;
    WrapMode m_WrapMode = WrapMode::Default;
    std::vector<ClipCurve> m_Curves;
    std::vector<ClipEvent> m_Events; // sorted by time

    // ---- loading
    // A clip from its JSON form; nullptr with the reason in a_Error when it is damaged.
    static std::shared_ptr<const AnimationClip>
    FromJson(const nlohmann::json& a_Json, std::string_view a_DefaultName, std::string& a_Error);
    // The clip file <data>/clips/<a_Path>.json, parsed once and shared; nullptr (logged once) when it is
    // missing or damaged.
    static std::shared_ptr<const AnimationClip> Load(const std::string& a_Path);
    // A clip given inline (a JSON object) or by path (a JSON string, loaded as by Load).
    static std::shared_ptr<const AnimationClip>
    FromReference(const nlohmann::json& a_Json, std::string_view a_DefaultName, std::string& a_Error);
    static void ClearCache();

    // ---- time
    bool Loops() const { return IsLooping(m_WrapMode); }
    static bool IsLooping(WrapMode a_Mode)
    {
        return a_Mode == WrapMode::Loop || a_Mode == WrapMode::PingPong;
    }
    // Where in the clip an unbounded play time falls, under a wrap mode.
    float LocalTime(float a_Time, WrapMode a_Mode) const;

    // Appends every event passed while the unbounded play time went from a_From to a_To (a_To at or
    // after a_From): events in (a_From, a_To], and one exactly at a_From too when a_IncludeFrom (a
    // state that has just started). Looping modes pass the events again on every round.
    void CollectEvents(float a_From, float a_To, bool a_IncludeFrom, WrapMode a_Mode,
                       std::vector<ClipEvent>& a_Out) const;
    // Sends the events as messages to a_Target, in order.
    static void SendEvents(GameObject& a_Target, const std::vector<ClipEvent>& a_Events);
};
} // namespace ff
