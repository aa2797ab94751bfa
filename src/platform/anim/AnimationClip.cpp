/*
 * Turns JSON into animation clips, caches them by path, samples their curves and finds the events
 * that a stretch of playback passes. Load and FromReference lead to FromJson, where Parse reports
 * bad data by throwing and the exception becomes an error text. Parse leaves keys and events
 * sorted by time and the length above 0, and Evaluate, LocalTime and CollectEvents rely on that
 * without checking again. Events are collected first and sent in a separate call.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace ff
{
namespace
{
struct ClipError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> g_ClipCache;

float ReadTime(const nlohmann::json& a_Json, const char* a_What)
{
    if (!a_Json.is_number()) throw ClipError(std::string(a_What) + " is not a number");
    const float t = a_Json.get<float>();
    // A NaN would break the ordering that the sorts need, and an infinite time could become the
    // clip's length.
    if (!std::isfinite(t) || t < 0.0f)
        throw ClipError(std::string(a_What) + " must be a finite time from 0 up");
    return t;
}

WrapMode ParseWrapMode(const std::string& a_Text)
{
    if (a_Text == "Default") return WrapMode::Default;
    if (a_Text == "Once") return WrapMode::Once;
    if (a_Text == "Loop") return WrapMode::Loop;
    if (a_Text == "PingPong") return WrapMode::PingPong;
    if (a_Text == "ClampForever") return WrapMode::ClampForever;
    throw ClipError("unknown wrap mode \"" + a_Text + "\"");
}

// The position in a_Letters is the channel number: with "xyz", the suffix "y" gives 1, while "w",
// "xy" and an empty suffix give -1.
int ChannelOf(std::string_view a_Suffix, std::string_view a_Letters)
{
    if (a_Suffix.size() != 1) return -1;
    const auto at = a_Letters.find(a_Suffix[0]);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Splits a property name into what is animated and which channel of it. "localPosition.y" gives
// LocalPosition with channel 1, "material._Glow" gives MaterialFloat with the parameter "_Glow",
// and "material._Tint.g" gives MaterialColor with channel 1.
CurveBinding ParseBinding(const std::string& a_Path, const std::string& a_Property)
{
    CurveBinding b;
    b.m_Path = a_Path;
    const std::string_view p = a_Property;
    const struct
    {
        std::string_view Prefix;
        AnimatedProperty Property;
    } transforms[] = {{"localPosition.", AnimatedProperty::LocalPosition},
                      {"localEulerAngles.", AnimatedProperty::LocalEulerAngles},
                      {"localScale.", AnimatedProperty::LocalScale}};
    for (const auto& t : transforms)
        if (p.starts_with(t.Prefix))
        {
            b.m_Property = t.Property;
            b.m_Channel = ChannelOf(p.substr(t.Prefix.size()), "xyz");
            if (b.m_Channel < 0) throw ClipError("property \"" + a_Property + "\" has no channel x, y or z");
            return b;
        }
    constexpr std::string_view material = "material.";
    if (!p.starts_with(material) || p.size() == material.size())
        throw ClipError("unknown property \"" + a_Property + "\"");
    std::string_view rest = p.substr(material.size());
    // The first dot ends the parameter name, so the name cannot contain one: "material.a.b.r"
    // leaves the suffix "b.r" and is refused.
    const auto dot = rest.find('.');
    if (dot == std::string_view::npos)
    {
        b.m_Property = AnimatedProperty::MaterialFloat;
        b.m_Parameter = std::string(rest);
        return b;
    }
    b.m_Parameter = std::string(rest.substr(0, dot));
    const std::string_view suffix = rest.substr(dot + 1);
    // The letter alone decides between colour and vector. The two sets share no letter, so
    // "_Tint.g" and "_Tint.y" cannot be confused.
    if (int c = ChannelOf(suffix, "rgba"); c >= 0)
    {
        b.m_Property = AnimatedProperty::MaterialColor;
        b.m_Channel = c;
    }
    else if (int v = ChannelOf(suffix, "xyzw"); v >= 0)
    {
        b.m_Property = AnimatedProperty::MaterialVector;
        b.m_Channel = v;
    }
    else
        throw ClipError("property \"" + a_Property + "\" has no channel r, g, b, a or x, y, z, w");
    // Catches names such as "material..r", whose suffix is valid but whose parameter is empty.
    if (b.m_Parameter.empty()) throw ClipError("property \"" + a_Property + "\" names no material parameter");
    return b;
}

MessageArg ParseArg(const nlohmann::json& a_Json)
{
    if (a_Json.is_null()) return {};
    if (a_Json.is_boolean()) return a_Json.get<bool>();
    // Integers are tested first because is_number is true for them too: 2 stays an int, while 2.0
    // becomes a float.
    if (a_Json.is_number_integer()) return a_Json.get<int>();
    if (a_Json.is_number()) return a_Json.get<float>();
    if (a_Json.is_string()) return a_Json.get<std::string>();
    throw ClipError("an event's \"arg\" must be a bool, a number or a text");
}

std::shared_ptr<const AnimationClip> Parse(const nlohmann::json& a_Json, std::string_view a_DefaultName)
{
    if (!a_Json.is_object()) throw ClipError("a clip is a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    // value() falls back only when the key is absent; a value of the wrong type makes it throw,
    // which FromJson reports like any other damage.
    clip->m_Name = a_Json.value("name", std::string(a_DefaultName));
    if (clip->m_Name.empty()) throw ClipError("the clip has no name");
    clip->m_WrapMode = ParseWrapMode(a_Json.value("wrapMode", std::string("Default")));
    // The latest key or event time so far, used as the clip's length when the JSON gives none.
    float last = 0.0f;
    if (auto curves = a_Json.find("curves"); curves != a_Json.end())
    {
        if (!curves->is_array()) throw ClipError("\"curves\" is not a list");
        for (const auto& c : *curves)
        {
            if (!c.is_object()) throw ClipError("a curve is a JSON object");
            ClipCurve curve;
            curve.m_Binding =
                ParseBinding(c.value("path", std::string()), c.value("property", std::string()));
            const std::string interpolation = c.value("interpolation", std::string("linear"));
            if (interpolation == "linear")
                curve.m_Curve.m_Interpolation = CurveInterpolation::Linear;
            else if (interpolation == "smooth")
                curve.m_Curve.m_Interpolation = CurveInterpolation::Smooth;
            else if (interpolation == "step")
                curve.m_Curve.m_Interpolation = CurveInterpolation::Step;
            else
                throw ClipError("unknown interpolation \"" + interpolation + "\"");
            const auto keys = c.find("keys");
            if (keys == c.end() || !keys->is_array() || keys->empty())
                throw ClipError("curve \"" + c.value("property", std::string()) + "\" has no keys");
            for (const auto& k : *keys)
            {
                if (!k.is_array() || k.size() != 2 || !k[1].is_number())
                    throw ClipError("a key is a [time, value] pair of numbers");
                const float value = k[1].get<float>();
                if (!std::isfinite(value)) throw ClipError("a key value is not finite");
                curve.m_Curve.m_Keys.push_back({ReadTime(k[0], "a key time"), value});
            }
            // Keys may be written in any order. The stable sort keeps the written order of keys
            // that share a time, which allows a jump: with (1, 0) followed by (1, 5) and later
            // keys after them, Evaluate gives 5 from time 1 on.
            std::stable_sort(curve.m_Curve.m_Keys.begin(), curve.m_Curve.m_Keys.end(),
                             [](const Keyframe& a, const Keyframe& b) { return a.m_Time < b.m_Time; });
            last = std::max(last, curve.m_Curve.m_Keys.back().m_Time);
            clip->m_Curves.push_back(std::move(curve));
        }
    }
    if (auto events = a_Json.find("events"); events != a_Json.end())
    {
        if (!events->is_array()) throw ClipError("\"events\" is not a list");
        for (const auto& e : *events)
        {
            if (!e.is_object() || !e.contains("time")) throw ClipError("an event needs a \"time\"");
            ClipEvent ev;
            ev.m_Time = ReadTime(e["time"], "an event time");
            ev.m_Function = e.value("function", std::string());
            if (ev.m_Function.empty()) throw ClipError("an event names no \"function\"");
            ev.m_Arg = ParseArg(e.value("arg", nlohmann::json()));
            last = std::max(last, ev.m_Time);
            clip->m_Events.push_back(std::move(ev));
        }
        // Events at the same time stay in written order, which is the order they are sent in when
        // played forwards.
        std::stable_sort(clip->m_Events.begin(), clip->m_Events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.m_Time < b.m_Time; });
    }
    if (auto length = a_Json.find("length"); length != a_Json.end())
        clip->m_Length = ReadTime(*length, "\"length\"");
    else
        clip->m_Length = last;
    // A zero length would break the fmod in LocalTime and the division into rounds in
    // CollectEvents. A clip whose only key is at time 0 therefore needs an explicit length.
    if (!(clip->m_Length > 0.0f)) throw ClipError("the clip's length must be above 0");
    // Only events are held to the length. A key beyond it is accepted and still shapes the curve
    // between the last key before the end and the end itself.
    for (const ClipEvent& e : clip->m_Events)
        if (e.m_Time > clip->m_Length)
            throw ClipError("event \"" + e.m_Function + "\" lies after the clip's end");
    return clip;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Curves

float AnimationCurve::Evaluate(float a_Time) const
{
    if (m_Keys.empty()) return 0.0f;
    // The end values hold outside the keys. These two returns also ensure that the search below
    // finds a key and that another one stands before it, so both iterators can be read.
    if (a_Time <= m_Keys.front().m_Time) return m_Keys.front().m_Value;
    if (a_Time >= m_Keys.back().m_Time) return m_Keys.back().m_Value;
    const auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), a_Time,
                                       [](float t, const Keyframe& k) { return t < k.m_Time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (m_Interpolation == CurveInterpolation::Step) return a.m_Value;
    // The key b lies strictly after a_Time and a does not, so the divisor is above 0 even when
    // keys share a time. With keys (1, 10) and (3, 20), time 1.5 gives w 0.25 and the value 12.5;
    // Smooth turns w into 0.15625, which gives 11.5625.
    float w = (a_Time - a.m_Time) / (b.m_Time - a.m_Time);
    if (m_Interpolation == CurveInterpolation::Smooth) w = w * w * (3.0f - 2.0f * w);
    return a.m_Value + (b.m_Value - a.m_Value) * w;
}

// ---------------------------------------------------------------------------------------------------------
// Loading

std::shared_ptr<const AnimationClip>
AnimationClip::FromJson(const nlohmann::json& a_Json, std::string_view a_DefaultName, std::string& a_Error)
{
    // Errors of the JSON library are caught along with ClipError, so both end as null with a text.
    // On success a_Error keeps what it held before.
    try
    {
        return Parse(a_Json, a_DefaultName);
    }
    catch (const std::exception& e)
    {
        a_Error = e.what();
        return nullptr;
    }
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& a_Path)
{
    // A stored null is a hit as well, so a repaired file is not tried again before ClearCache.
    if (auto it = g_ClipCache.find(a_Path); it != g_ClipCache.end()) return it->second;
    const std::string file = "clips/" + a_Path + ".json";
    std::shared_ptr<const AnimationClip> clip;
    if (const nlohmann::json* json = Resources::LoadJson(file); json == nullptr)
        EngineLog("Animation: clip \"" + a_Path + "\" is missing or unreadable (" + file + ")");
    else
    {
        std::string error;
        // The default name is the last part of the path: "ui/Open" gives "Open", and a path
        // without a slash is used whole.
        const auto slash = a_Path.find_last_of('/');
        clip = FromJson(*json, slash == std::string::npos ? a_Path : a_Path.substr(slash + 1), error);
        if (clip == nullptr) EngineLog("Animation: clip \"" + a_Path + "\" is damaged: " + error);
    }
    g_ClipCache.emplace(a_Path, clip); // failures too, so that a broken file is reported once
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::FromReference(const nlohmann::json& a_Json,
                                                                  std::string_view a_DefaultName,
                                                                  std::string& a_Error)
{
    // A text is the path of a clip shared through the cache. Other JSON is parsed as a clip
    // written in place, which is not cached and is the only case that uses a_DefaultName.
    if (a_Json.is_string())
    {
        auto clip = Load(a_Json.get<std::string>());
        if (clip == nullptr) a_Error = "clip \"" + a_Json.get<std::string>() + "\" cannot be loaded";
        return clip;
    }
    return FromJson(a_Json, a_DefaultName, a_Error);
}

void AnimationClip::ClearCache()
{
    // Clips already handed out live on through their shared pointers; a later Load of the same
    // path builds a separate object.
    g_ClipCache.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Time and events

float AnimationClip::LocalTime(float a_Time, WrapMode a_Mode) const
{
    const float length = m_Length;
    if (a_Mode == WrapMode::Loop)
    {
        float t = std::fmod(a_Time, length);
        // fmod keeps the sign of the time: with length 2, time -0.5 stays -0.5 and is moved up to
        // 1.5. The end wraps to the start, so time 2 gives 0.
        return t < 0.0f ? t + length : t;
    }
    if (a_Mode == WrapMode::PingPong)
    {
        float t = std::fmod(a_Time, 2.0f * length);
        if (t < 0.0f) t += 2.0f * length;
        // One period runs there and back. With length 2, time 3 is one second into the way back
        // and gives 4 - 3 = 1.
        return t <= length ? t : 2.0f * length - t;
    }
    // The remaining modes, Default among them, hold at the two ends.
    return std::clamp(a_Time, 0.0f, length);
}

void AnimationClip::CollectEvents(float a_From, float a_To, bool a_IncludeFrom, WrapMode a_Mode,
                                  std::vector<ClipEvent>& a_Out) const
{
    if (m_Events.empty() || a_To < a_From) return;
    // The start is excluded and the end included, so two calls that share a boundary report an
    // event on it once. Without a_IncludeFrom, an event at time 0 would be missed when playback
    // begins there.
    auto passed = [&](float t) { return (t > a_From || (a_IncludeFrom && t == a_From)) && t <= a_To; };
    if (!IsLooping(a_Mode))
    {
        for (const ClipEvent& e : m_Events)
            if (passed(e.m_Time)) a_Out.push_back(e);
        return;
    }
    // One round after another; a round of PingPong runs backwards every other time.
    const double first = std::floor(static_cast<double>(a_From) / m_Length);
    const double last = std::floor(static_cast<double>(a_To) / m_Length);
    // With length 2, the stretch from 1.5 to 4.5 touches rounds 0, 1 and 2. An event at 0.5 is
    // then passed at 2.5 and 4.5 in Loop, but at 3.5 and 4.5 in PingPong, where round 1 runs
    // backwards. The cap bounds the work for a huge stretch; events of rounds past it are dropped.
    for (double round = first; round <= last && round - first < 10000.0; ++round)
    {
        const bool backwards = a_Mode == WrapMode::PingPong && std::fmod(round, 2.0) != 0.0;
        const float base = static_cast<float>(round * m_Length);
        if (!backwards)
        {
            for (const ClipEvent& e : m_Events)
                if (passed(base + e.m_Time)) a_Out.push_back(e);
        }
        else
        {
            // On the way back the latest event is met first, so walking in reverse keeps a_Out in
            // playing order.
            for (auto it = m_Events.rbegin(); it != m_Events.rend(); ++it)
                if (passed(base + m_Length - it->m_Time)) a_Out.push_back(*it);
        }
    }
}

void AnimationClip::SendEvents(GameObject& a_Target, const std::vector<ClipEvent>& a_Events)
{
    // A receiver may destroy the target, so it is held through a Ref and asked for before each
    // message; once it is gone, the remaining events are dropped.
    Ref<GameObject> target = &a_Target;
    for (const ClipEvent& e : a_Events)
    {
        if (target.IsNone()) return;
        target->SendMessage(e.m_Function, e.m_Arg, SendOptions::RequireReceiver);
    }
}
} // namespace ff
