#include "platform/anim/AnimatorController.h"

#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>

namespace ff
{
namespace
{
struct ControllerError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> g_ControllerCache;

float ReadNumber(const nlohmann::json& a_Json, const char* a_Key, float a_Default)
{
    auto it = a_Json.find(a_Key);
    if (it == a_Json.end()) return a_Default;
    if (!it->is_number()) throw ControllerError(std::string("\"") + a_Key + "\" is not a number");
    const float v = it->get<float>();
    if (!std::isfinite(v)) throw ControllerError(std::string("\"") + a_Key + "\" is not finite");
    return v;
}

bool ReadBool(const nlohmann::json& a_Json, const char* a_Key, bool a_Default)
{
    auto it = a_Json.find(a_Key);
    if (it == a_Json.end()) return a_Default;
    if (!it->is_boolean()) throw ControllerError(std::string("\"") + a_Key + "\" is not true or false");
    return it->get<bool>();
}

std::string ReadText(const nlohmann::json& a_Json, const char* a_Key)
{
    auto it = a_Json.find(a_Key);
    if (it == a_Json.end()) return {};
    if (!it->is_string()) throw ControllerError(std::string("\"") + a_Key + "\" is not a text");
    return it->get<std::string>();
}

const nlohmann::json& ReadList(const nlohmann::json& a_Json, const char* a_Key)
{
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = a_Json.find(a_Key);
    if (it == a_Json.end()) return empty;
    if (!it->is_array()) throw ControllerError(std::string("\"") + a_Key + "\" is not a list");
    return *it;
}

AnimatorParameter ParseParameter(const nlohmann::json& a_Json)
{
    if (!a_Json.is_object()) throw ControllerError("a parameter is a JSON object");
    AnimatorParameter p;
    p.m_Name = ReadText(a_Json, "name");
    if (p.m_Name.empty()) throw ControllerError("a parameter has no name");
    const std::string type = ReadText(a_Json, "type");
    if (type == "float")
    {
        p.m_Type = AnimatorParameterType::Float;
        p.m_DefaultFloat = ReadNumber(a_Json, "default", 0.0f);
    }
    else if (type == "int")
    {
        p.m_Type = AnimatorParameterType::Int;
        p.m_DefaultInt = static_cast<int>(ReadNumber(a_Json, "default", 0.0f));
    }
    else if (type == "bool")
    {
        p.m_Type = AnimatorParameterType::Bool;
        p.m_DefaultBool = ReadBool(a_Json, "default", false);
    }
    else if (type == "trigger")
        p.m_Type = AnimatorParameterType::Trigger;
    else
        throw ControllerError("parameter \"" + p.m_Name + "\" has an unknown type \"" + type + "\"");
    return p;
}

AnimatorCondition ParseCondition(const nlohmann::json& a_Json, const AnimatorController& a_Controller)
{
    if (!a_Json.is_object()) throw ControllerError("a condition is a JSON object");
    AnimatorCondition c;
    const std::string name = ReadText(a_Json, "parameter");
    c.m_Parameter = a_Controller.FindParameter(name);
    if (c.m_Parameter < 0) throw ControllerError("a condition names an unknown parameter \"" + name + "\"");
    const AnimatorParameterType type = a_Controller.m_Parameters[static_cast<size_t>(c.m_Parameter)].m_Type;
    const std::string mode = ReadText(a_Json, "mode");
    const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const bool number = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    bool fits = false;
    if (mode == "if")
        c.m_Mode = AnimatorConditionMode::If, fits = flag;
    else if (mode == "ifNot")
        c.m_Mode = AnimatorConditionMode::IfNot, fits = type == AnimatorParameterType::Bool;
    else if (mode == "greater")
        c.m_Mode = AnimatorConditionMode::Greater, fits = number;
    else if (mode == "less")
        c.m_Mode = AnimatorConditionMode::Less, fits = number;
    else if (mode == "equals")
        c.m_Mode = AnimatorConditionMode::Equals, fits = type == AnimatorParameterType::Int;
    else if (mode == "notEqual")
        c.m_Mode = AnimatorConditionMode::NotEqual, fits = type == AnimatorParameterType::Int;
    else
        throw ControllerError("a condition on \"" + name + "\" has an unknown mode \"" + mode + "\"");
    if (!fits) throw ControllerError("mode \"" + mode + "\" does not suit the parameter \"" + name + "\"");
    c.m_Threshold = ReadNumber(a_Json, "threshold", 0.0f);
    return c;
}

// Transitions name their target; states are all known before transitions are read.
AnimatorTransition ParseTransition(const nlohmann::json& a_Json, const AnimatorLayer& a_Layer,
                                   const AnimatorController& a_Controller)
{
    if (!a_Json.is_object()) throw ControllerError("a transition is a JSON object");
    AnimatorTransition t;
    const std::string to = ReadText(a_Json, "to");
    t.m_To = a_Layer.FindState(to);
    if (t.m_To < 0) throw ControllerError("a transition leads to an unknown state \"" + to + "\"");
    for (const auto& c : ReadList(a_Json, "conditions"))
        t.m_Conditions.push_back(ParseCondition(c, a_Controller));
    t.m_HasExitTime = ReadBool(a_Json, "hasExitTime", false);
    t.m_ExitTime = ReadNumber(a_Json, "exitTime", 1.0f);
    t.m_Duration = ReadNumber(a_Json, "duration", 0.0f);
    t.m_Offset = ReadNumber(a_Json, "offset", 0.0f);
    t.m_CanTransitionToSelf = ReadBool(a_Json, "canTransitionToSelf", false);
    if (t.m_Duration < 0.0f || t.m_ExitTime < 0.0f || t.m_Offset < 0.0f)
        throw ControllerError("a transition to \"" + to + "\" has a negative time");
    if (!t.m_HasExitTime && t.m_Conditions.empty())
        throw ControllerError("a transition to \"" + to + "\" has neither conditions nor an exit time");
    return t;
}

std::shared_ptr<const AnimationClip> ReadClip(const nlohmann::json& a_Json, const std::string& a_Name)
{
    std::string error;
    auto clip = AnimationClip::FromReference(a_Json, a_Name, error);
    if (clip == nullptr) throw ControllerError("state \"" + a_Name + "\": " + error);
    return clip;
}

void ParseStateBody(const nlohmann::json& a_Json, AnimatorState& a_State,
                    const AnimatorController& a_Controller)
{
    if (auto clip = a_Json.find("clip"); clip != a_Json.end())
        a_State.m_Clip = ReadClip(*clip, a_State.m_Name);
    if (auto blend = a_Json.find("blend"); blend != a_Json.end())
    {
        if (!blend->is_object())
            throw ControllerError("state \"" + a_State.m_Name + "\": \"blend\" is not an object");
        const std::string param = ReadText(*blend, "parameter");
        a_State.m_BlendParameter = a_Controller.FindParameter(param);
        if (a_State.m_BlendParameter < 0 ||
            a_Controller.m_Parameters[static_cast<size_t>(a_State.m_BlendParameter)].m_Type !=
                AnimatorParameterType::Float)
            throw ControllerError("state \"" + a_State.m_Name + "\" blends by \"" + param +
                                  "\", which is no float");
        for (const auto& m : ReadList(*blend, "motions"))
        {
            if (!m.is_object() || !m.contains("clip"))
                throw ControllerError("state \"" + a_State.m_Name + "\": a motion needs a \"clip\"");
            a_State.m_Motions.push_back(
                {ReadNumber(m, "threshold", 0.0f), ReadClip(m["clip"], a_State.m_Name)});
        }
        if (a_State.m_Motions.empty())
            throw ControllerError("state \"" + a_State.m_Name + "\" blends no motions");
    }
    a_State.m_Length = ReadNumber(a_Json, "length", 1.0f);
    a_State.m_Speed = ReadNumber(a_Json, "speed", 1.0f);
    if (!(a_State.m_Length > 0.0f) || a_State.m_Speed < 0.0f)
        throw ControllerError("state \"" + a_State.m_Name +
                              "\" needs a length above 0 and a speed from 0 up");
    if (a_Json.contains("loop")) a_State.m_Loop = ReadBool(a_Json, "loop", false) ? 1 : 0;
}

std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& a_Json)
{
    if (!a_Json.is_object()) throw ControllerError("an animator is a JSON object");
    auto ctl = std::make_shared<AnimatorController>();
    for (const auto& p : ReadList(a_Json, "parameters"))
    {
        AnimatorParameter param = ParseParameter(p);
        if (ctl->FindParameter(param.m_Name) >= 0)
            throw ControllerError("parameter \"" + param.m_Name + "\" is declared twice");
        ctl->m_Parameters.push_back(std::move(param));
    }
    const nlohmann::json& layers = ReadList(a_Json, "layers");
    if (layers.empty()) throw ControllerError("an animator needs at least one layer");
    for (const auto& l : layers)
    {
        if (!l.is_object()) throw ControllerError("a layer is a JSON object");
        AnimatorLayer layer;
        layer.m_Name = ReadText(l, "name");
        layer.m_DefaultWeight = ReadNumber(l, "weight", ctl->m_Layers.empty() ? 1.0f : 0.0f);
        const nlohmann::json& states = ReadList(l, "states");
        if (states.empty()) throw ControllerError("layer \"" + layer.m_Name + "\" has no states");
        for (const auto& s : states)
        {
            if (!s.is_object()) throw ControllerError("a state is a JSON object");
            AnimatorState state;
            state.m_Name = ReadText(s, "name");
            if (state.m_Name.empty())
                throw ControllerError("layer \"" + layer.m_Name + "\" has a state without name");
            if (layer.FindState(state.m_Name) >= 0)
                throw ControllerError("layer \"" + layer.m_Name + "\" has two states \"" + state.m_Name +
                                      "\"");
            state.m_Tag = ReadText(s, "tag");
            state.m_NameHash = AnimatorStringToHash(state.m_Name);
            state.m_TagHash = AnimatorStringToHash(state.m_Tag);
            ParseStateBody(s, state, *ctl);
            layer.m_States.push_back(std::move(state));
        }
        for (size_t i = 0; i < states.size(); ++i)
            for (const auto& t : ReadList(states[i], "transitions"))
                layer.m_States[i].m_Transitions.push_back(ParseTransition(t, layer, *ctl));
        for (const auto& t : ReadList(l, "anyState"))
            layer.m_AnyState.push_back(ParseTransition(t, layer, *ctl));
        const std::string def = ReadText(l, "defaultState");
        layer.m_DefaultState = def.empty() ? 0 : layer.FindState(def);
        if (layer.m_DefaultState < 0)
            throw ControllerError("layer \"" + layer.m_Name + "\" has an unknown default state \"" + def +
                                  "\"");
        ctl->m_Layers.push_back(std::move(layer));
    }
    return ctl;
}
} // namespace

int AnimatorLayer::FindState(std::string_view a_Name) const
{
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].m_Name == a_Name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view a_Name) const
{
    for (size_t i = 0; i < m_Parameters.size(); ++i)
        if (m_Parameters[i].m_Name == a_Name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& a_Json,
                                                                       std::string& a_Error)
{
    try
    {
        return Parse(a_Json);
    }
    catch (const std::exception& e)
    {
        a_Error = e.what();
        return nullptr;
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& a_Path)
{
    if (auto it = g_ControllerCache.find(a_Path); it != g_ControllerCache.end()) return it->second;
    const std::string file = "animators/" + a_Path + ".json";
    std::shared_ptr<const AnimatorController> ctl;
    if (const nlohmann::json* json = Resources::LoadJson(file); json == nullptr)
        EngineLog("Animation: animator \"" + a_Path + "\" is missing or unreadable (" + file + ")");
    else
    {
        std::string error;
        ctl = FromJson(*json, error);
        if (ctl == nullptr) EngineLog("Animation: animator \"" + a_Path + "\" is damaged: " + error);
    }
    g_ControllerCache.emplace(a_Path, ctl); // failures too, so that a broken file is reported once
    return ctl;
}

void AnimatorController::ClearCache()
{
    g_ControllerCache.clear();
}

int AnimatorStringToHash(std::string_view a_Text)
{
    // 32-bit FNV-1a: stable across runs and machines.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : a_Text)
    {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}
} // namespace ff
