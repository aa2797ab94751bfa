// Shared pieces of the animation tests: an engine with one object, a log catcher, and a probe that
// records the messages clip events send.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace fftest
{
// Answers "Ping" (no argument) and "PingValue" (float), recording each call.
class EventProbe : public ff::Component
{
  public:
    std::vector<std::string> m_Calls;
    void Ping() { m_Calls.push_back("Ping"); }
    void PingValue(float a_Value) { m_Calls.push_back("PingValue " + std::to_string(a_Value)); }

    template <class Self> static void Describe(ff::ClassBuilder<Self>& b)
    {
        b.Message("Ping", &EventProbe::Ping);
        b.Message("PingValue", &EventProbe::PingValue);
    }
};

class AnimationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ff::SetLogCapture([this](std::string_view a_Line) { m_Lines.emplace_back(a_Line); });
        m_Object = ff::GameObject::Create("Thing");
    }
    void TearDown() override { ff::SetLogCapture(nullptr); }

    bool Logged(std::string_view a_Part) const
    {
        for (const auto& l : m_Lines)
            if (l.find(a_Part) != std::string::npos) return true;
        return false;
    }

    static nlohmann::json Json(const char* a_Text) { return nlohmann::json::parse(a_Text); }

    ff::Engine m_Engine;
    ff::GameObject* m_Object = nullptr;
    std::vector<std::string> m_Lines;
};
} // namespace fftest
