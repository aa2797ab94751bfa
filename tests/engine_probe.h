// Test components for the engine tests: a probe that writes every callback and message it gets into
// one shared event list ("Name.Callback"), a component with one field of each kind, and a component
// reached through an interface.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace seamtest
{
// A static inside an inline function is one object for all translation units that include this
// header, so the list keeps the order of calls across all probes. Names are not checked for being
// unique: two objects with the same name share their events.
inline std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

// The events of one object, without its name ("Awake", "Update", ...).
inline std::vector<std::string> EventsOf(const std::string& a_Name)
{
    std::vector<std::string> out;
    // The dot belongs to the prefix, so "A" does not match "AB.Awake", and rfind from position 0
    // can only match at the start. "Holder.Awake" asked for as "Holder" gives "Awake".
    for (const auto& e : Events())
        if (e.rfind(a_Name + ".", 0) == 0) out.push_back(e.substr(a_Name.size() + 1));
    return out;
}

// Where a callback has a hook, the event is noted first and the hook runs second, so whatever the
// hook causes stands later in the list.
class Probe : public ff::Component
{
  public:
    // Self is a template parameter so that the builder of a derived class fits here too. The
    // strings are the names used from outside, such as the "m_Label" key in a template.
    template <class Self> static void Describe(ff::ClassBuilder<Self>& b)
    {
        b.Field("m_Label", &Probe::m_Label);
        b.Message("Ping", &Probe::Ping);
        b.Message("TakeBool", &Probe::TakeBool);
        b.Message("TakeInt", &Probe::TakeInt);
        b.Message("TakeFloat", &Probe::TakeFloat);
        b.Message("TakeText", &Probe::TakeText);
        b.Message("TakeCell", &Probe::TakeCell);
        b.Message("TakeVector", &Probe::TakeVector);
        b.Message("TakeObject", &Probe::TakeObject);
    }

    // Hooks a test sets to make a probe act inside a callback.
    static inline std::function<void(Probe&)> s_OnAwake;
    // These are set on one probe once a test holds its pointer. Awake has already run by the time
    // Instantiate returns, so its hook must be static and set beforehand.
    std::function<void(Probe&)> OnStart, OnUpdate, OnDestroyed;

    void Awake() override
    {
        Note("Awake");
        Run(s_OnAwake);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override
    {
        Note("Start");
        Run(OnStart);
    }
    void Update() override
    {
        Note("Update");
        Run(OnUpdate);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override
    {
        // Note reads the owner's name, so the object must still be reachable while OnDestroy runs.
        Note("OnDestroy");
        Run(OnDestroyed);
    }

    void Ping() { Note("Ping"); }
    void TakeBool(bool a_Value) { Note(std::string("TakeBool ") + (a_Value ? "true" : "false")); }
    void TakeInt(int a_Value) { Note("TakeInt " + std::to_string(a_Value)); }
    // std::to_string prints six decimals, so 2.5f is noted as "TakeFloat 2.500000".
    void TakeFloat(float a_Value) { Note("TakeFloat " + std::to_string(a_Value)); }
    void TakeText(const std::string& a_Value) { Note("TakeText " + a_Value); }
    void TakeCell(glm::ivec2 a_Cell)
    {
        Note("TakeCell " + std::to_string(a_Cell.x) + "," + std::to_string(a_Cell.y));
    }
    void TakeVector(glm::vec3 a_Value)
    {
        // The casts drop the fraction towards zero: (1.9, -0.5, 3) is noted as "TakeVector 1,0,3".
        Note("TakeVector " + std::to_string(static_cast<int>(a_Value.x)) + "," +
             std::to_string(static_cast<int>(a_Value.y)) + "," + std::to_string(static_cast<int>(a_Value.z)));
    }
    void TakeObject(ff::Ref<ff::GameObject> a_Object)
    {
        Note("TakeObject " + (a_Object ? a_Object->Name() : std::string("none")));
    }

    // Public, so that a hook can add its own events in the same form. The name is read at each
    // call, so renaming the object changes the prefix of later events only.
    void Note(const std::string& a_What) { Events().push_back(GetGameObject().Name() + "." + a_What); }

    std::string m_Label;

  private:
    // A copy runs, so that a hook may clear or replace itself.
    void Run(const std::function<void(Probe&)>& a_Hook)
    {
        // An unset hook tests false and is skipped; calling an empty std::function would throw.
        if (auto hook = a_Hook) hook(*this);
    }
};

// Overrides nothing: the engine must not tick it.
class Quiet : public ff::Component
{
};

// Inherits the probe's overrides.
class DerivedProbe : public Probe
{
};

class IPing
{
  public:
    virtual ~IPing() = default;
    virtual int PingValue() const = 0;
};

// IPing is the second base, so its part of the object has another address than the Component part.
// Conversions between the two need a real cast that adjusts the pointer.
class Pinger : public ff::Component, public IPing
{
  public:
    template <class Self> static void Describe(ff::ClassBuilder<Self>& b)
    {
        b.Field("m_Value", &Pinger::m_Value);
    }
    int PingValue() const override { return m_Value; }
    int m_Value = 42;
};

// Templates store the number, counted from 0, so "m_Kind": 2 loads as Plum. Reordering the names
// changes what existing JSON means.
enum class Kind
{
    Apple,
    Pear,
    Plum,
};

// Awake is the only callback overridden here, so an object with just this component leaves a
// single event. Tests compare against exactly that.
class FieldProbe : public ff::Component
{
  public:
    template <class Self> static void Describe(ff::ClassBuilder<Self>& b)
    {
        b.Field("m_Int", &FieldProbe::m_Int);
        b.Field("m_Float", &FieldProbe::m_Float);
        b.Field("m_Bool", &FieldProbe::m_Bool);
        b.Field("m_Text", &FieldProbe::m_Text);
        b.Field("m_Kind", &FieldProbe::m_Kind);
        b.Field("m_Vec2", &FieldProbe::m_Vec2);
        b.Field("m_Vec3", &FieldProbe::m_Vec3);
        b.Field("m_Color", &FieldProbe::m_Color);
        b.Field("m_Rotation", &FieldProbe::m_Rotation);
        b.Field("m_Cells", &FieldProbe::m_Cells);
        b.Field("m_Object", &FieldProbe::m_Object);
        b.Field("m_Probe", &FieldProbe::m_Probe);
        b.Field("m_Ping", &FieldProbe::m_Ping);
        b.Field("m_Objects", &FieldProbe::m_Objects);
    }

    // What the fields held when Awake ran.
    void Awake() override
    {
        // References are followed here, inside Awake, to show that they were resolved before it
        // ran: "Holder.Awake int=7 object=Eye probe=Eye".
        Events().push_back(GetGameObject().Name() + ".Awake int=" + std::to_string(m_Int) +
                           " object=" + (m_Object ? m_Object->Name() : "none") +
                           " probe=" + (m_Probe ? m_Probe->GetGameObject().Name() : "none"));
    }

    int m_Int = 0;
    float m_Float = 0.0f;
    bool m_Bool = false;
    std::string m_Text;
    Kind m_Kind = Kind::Apple;
    glm::vec2 m_Vec2{0.0f};
    glm::vec3 m_Vec3{0.0f};
    glm::vec4 m_Color{0.0f};
    // glm takes w first, so this is the identity rotation.
    glm::quat m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<glm::ivec2> m_Cells;
    ff::Ref<ff::GameObject> m_Object;
    ff::Ref<Probe> m_Probe;
    ff::Ref<IPing> m_Ping;
    std::vector<ff::Ref<ff::GameObject>> m_Objects;
};

// SetUp calls this for each test on the same registry, so registering a class again under its own
// name must stay harmless. The strings are what "type" names in JSON.
inline void RegisterTestClasses()
{
    auto& registry = ff::ClassRegistry::Instance();
    registry.Register<Probe>("Probe");
    registry.Register<Quiet>("Quiet");
    registry.Register<DerivedProbe>("DerivedProbe");
    registry.Register<Pinger>("Pinger");
    registry.Register<FieldProbe>("FieldProbe");
}

// One engine per test, the event list emptied, and every log line captured.
class EngineTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        RegisterTestClasses();
        Events().clear();
        Probe::s_OnAwake = nullptr;
        ff::SetLogCapture([this](std::string_view a_Line) { m_Logs.emplace_back(a_Line); });
    }
    void TearDown() override
    {
        // The capture holds a pointer to this fixture. It has to go before the members do, above
        // all since m_Logs is destroyed before m_Engine and a late log line would write into a
        // dead vector.
        ff::SetLogCapture(nullptr);
        Probe::s_OnAwake = nullptr;
    }

    void Frame(float a_Delta = 1.0f / 60.0f) { m_Engine.Frame(a_Delta); }

    bool Logged(const std::string& a_Part) const
    {
        // Searches every line since SetUp, so a message from an earlier step of the same test
        // matches too.
        for (const auto& l : m_Logs)
            if (l.find(a_Part) != std::string::npos) return true;
        return false;
    }

    ff::Engine m_Engine;
    std::vector<std::string> m_Logs;
};

// An engine test with its own data folder in which a test writes template and scene files.
class DataDirTest : public EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The data folder is static state shared by all tests in the process, so the old one is
        // kept for TearDown.
        m_OldDataDir = ff::Resources::DataDir();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name keep the folders of different tests apart, as in
        // "ff_Templates_ATemplateMayBeUsedTwiceSideBySide".
        m_Dir = std::filesystem::path(::testing::TempDir()) /
                (std::string("ff_") + info->test_suite_name() + "_" + info->name());
        // Clears what an interrupted earlier run may have left.
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        ff::Resources::SetDataDir(m_Dir);
    }
    void TearDown() override
    {
        ff::Resources::SetDataDir(m_OldDataDir);
        std::filesystem::remove_all(m_Dir);
        EngineTest::TearDown();
    }

    void Write(const std::string& a_RelativePath, const std::string& a_Text)
    {
        std::filesystem::path path = m_Dir / a_RelativePath;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the test loads it.
        std::ofstream(path) << a_Text;
    }

    std::filesystem::path m_Dir;
    std::filesystem::path m_OldDataDir;
};
} // namespace seamtest
