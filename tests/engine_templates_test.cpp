// Object templates and scene files from JSON, and copies of live objects.
#include "engine_probe.h"

using namespace ff;
using seamtest::Events;
using seamtest::EventsOf;
using seamtest::FieldProbe;
using seamtest::IPing;
using seamtest::Kind;
using seamtest::Pinger;
using seamtest::Probe;

using Templates = seamtest::DataDirTest;
using Strings = std::vector<std::string>;

namespace
{
// A holder whose FieldProbe points into its own tree: Head (with a Pinger) and Head/Eye (with a Probe).
const char* const kHolder = R"({
    "name": "Holder", "tag": "Box", "layer": 3, "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 2],
    "components": [
        { "type": "FieldProbe", "m_Int": 7, "m_Float": 2.5, "m_Bool": true, "m_Text": "hi", "m_Kind": 2,
          "m_Vec2": [1, 2], "m_Vec3": [1, 2, 3], "m_Color": [1, 0.5, 0, 1], "m_Rotation": [0, 0, 180],
          "m_Cells": [[0, 0], [1, 0], [1, -1]],
          "m_Object": "Head/Eye", "m_Probe": "Head/Eye:Probe", "m_Ping": "Head:Pinger",
          "m_Objects": ["", "Head", null] }
    ],
    "children": [
        { "name": "Head", "components": [ { "type": "Pinger", "m_Value": 3 } ],
          "children": [ { "name": "Eye", "components": [ { "type": "Probe", "m_Label": "eye" } ] } ] }
    ]
})";
} // namespace

TEST_F(Templates, FieldsAndReferencesAreLoadedBeforeAwake)
{
    // A template's name is its path below "templates" without the extension.
    Write("templates/Test/Holder.json", kHolder);
    ASSERT_TRUE(Resources::Exists("Test/Holder"));
    GameObject* holder = Resources::Instantiate("Test/Holder");
    ASSERT_NE(holder, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_Logs.empty()) << m_Logs.front();

    EXPECT_EQ(holder->Name(), "Holder");
    EXPECT_EQ(holder->Tag(), "Box");
    EXPECT_EQ(holder->Layer(), 3);
    EXPECT_EQ(holder->Parent(), nullptr);
    EXPECT_EQ(m_Engine.CurrentScene().Roots(), std::vector<GameObject*>{holder}) << "no builder left behind";
    EXPECT_EQ(holder->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(holder->GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    // The angle passes through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(holder->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);

    auto* f = holder->GetComponent<FieldProbe>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_Int, 7);
    EXPECT_FLOAT_EQ(f->m_Float, 2.5f);
    EXPECT_TRUE(f->m_Bool);
    EXPECT_EQ(f->m_Text, "hi");
    EXPECT_EQ(f->m_Kind, Kind::Plum);
    EXPECT_EQ(f->m_Vec2, glm::vec2(1, 2));
    EXPECT_EQ(f->m_Vec3, glm::vec3(1, 2, 3));
    EXPECT_EQ(f->m_Color, glm::vec4(1, 0.5f, 0, 1));
    // Turning a vector checks the rotation itself, whereas a quaternion and its negative mean the
    // same turn but compare unequal. 180 degrees about z takes (1, 0, 0) to (-1, 0, 0).
    glm::vec3 turned = f->m_Rotation * glm::vec3(1, 0, 0);
    EXPECT_NEAR(turned.x, -1.0f, 1e-5f);
    EXPECT_EQ(f->m_Cells, (std::vector<glm::ivec2>{{0, 0}, {1, 0}, {1, -1}}));

    GameObject* head = holder->FindChild("Head");
    ASSERT_NE(head, nullptr);
    GameObject* eye = head->FindChild("Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(f->m_Object.Get(), eye);
    EXPECT_EQ(f->m_Probe.Get(), eye->GetComponent<Probe>());
    EXPECT_EQ(eye->GetComponent<Probe>()->m_Label, "eye");
    // "Head:Pinger" names an object by path and, after the colon, the component on it. The field
    // is an interface reference, and the 3 shows that the JSON value replaced the default of 42.
    ASSERT_TRUE(f->m_Ping);
    EXPECT_EQ(f->m_Ping->PingValue(), 3);
    // The null entry keeps its place as an empty reference instead of shortening the list, so the
    // other entries keep their index.
    ASSERT_EQ(f->m_Objects.size(), 3u);
    EXPECT_EQ(f->m_Objects[0].Get(), holder);
    EXPECT_EQ(f->m_Objects[1].Get(), head);
    EXPECT_TRUE(f->m_Objects[2].IsNone());

    // Awake came once, after everything in the tree was in place.
    EXPECT_EQ(EventsOf("Holder"), Strings{"Awake int=7 object=Eye probe=Eye"});
    // No Start here: no frame has run, and building alone brings only Awake and OnEnable.
    EXPECT_EQ(EventsOf("Eye"), (Strings{"Awake", "OnEnable"}));
}

TEST_F(Templates, TheParsedFileIsCachedAndEachInstanceIsNew)
{
    Write("templates/Test/Holder.json", kHolder);
    GameObject* first = Resources::Instantiate("Test/Holder");
    // With the file gone, the second instance can only come from what was kept in memory.
    std::filesystem::remove(m_Dir / "templates/Test/Holder.json");
    GameObject* parent = GameObject::Create("Parent");
    GameObject* second = Resources::Instantiate("Test/Holder", parent);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Parent(), parent);
    EXPECT_EQ(parent->Children(), std::vector<GameObject*>{second});
    // The reference must lead into the second tree. A cached pointer into the first would also be
    // non-null, so the exact object is compared.
    EXPECT_EQ(second->GetComponent<FieldProbe>()->m_Object.Get(),
              second->FindChild("Head")->FindChild("Eye"));
}

TEST_F(Templates, ErrorsAreLoggedAndTheRestIsBuilt)
{
    // Each entry is wrong in its own way: an unknown class, text for a number, an unknown field, a
    // path that leads nowhere, an object where a component is needed, three numbers for a
    // two-number cell, a component without a type, a word as position and a missing nested
    // template. Only "m_Text" is right in its component, and it must survive its neighbours.
    Write("templates/Test/Broken.json", R"({
        "name": "Broken",
        "components": [
            { "type": "NoSuchClass", "m_Whatever": 1 },
            { "type": "FieldProbe", "m_Int": "seven", "m_Nope": 2, "m_Text": "kept", "m_Object": "Missing/Child",
              "m_Probe": "Head", "m_Cells": [[1, 2, 3]] },
            { "m_Int": 1 }
        ],
        "children": [ { "name": "Head", "position": "up", "components": [ { "type": "Probe" } ] },
                      { "template": "Test/Nowhere" } ]
    })");
    GameObject* broken = Resources::Instantiate("Test/Broken");
    ASSERT_NE(broken, nullptr);
    auto* f = broken->GetComponent<FieldProbe>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_Text, "kept");
    // A rejected value leaves the member's initial value in place.
    EXPECT_EQ(f->m_Int, 0);
    EXPECT_TRUE(f->m_Object.IsNone());
    EXPECT_TRUE(f->m_Probe.IsNone()) << "an object where a probe is expected";
    ASSERT_NE(broken->FindChild("Head"), nullptr);
    // The nested template that cannot be found adds no child, not even an empty one, so only Head
    // counts.
    EXPECT_EQ(broken->ChildCount(), 1u);

    for (const char* part : {"NoSuchClass", "m_Int", "m_Nope", "Missing/Child", "'Head'", "m_Cells",
                             "without a type", "Test/Nowhere", "Head"})
        EXPECT_TRUE(Logged(part)) << part;
    // Every line so far must name the template it came from. This loop has to stay ahead of the
    // next steps, whose messages are about other templates.
    for (const auto& line : m_Logs)
        EXPECT_NE(line.find("Test/Broken"), std::string::npos) << line;

    EXPECT_EQ(Resources::Instantiate("Test/Absent"), nullptr);
    EXPECT_TRUE(Logged("Test/Absent"));
    // Text that does not parse leaves nothing to build, so the result is null, unlike a bad field,
    // which costs only that field.
    Write("templates/Test/NotJson.json", "{ \"name\": ");
    EXPECT_EQ(Resources::Instantiate("Test/NotJson"), nullptr);
    EXPECT_TRUE(Logged("not valid JSON"));
}

TEST_F(Templates, NestedTemplatesTakeTheOverridesOfTheirNode)
{
    // A node with "template" gets the included tree first and its own keys on top. Face's
    // references use the overriding name "Left" and reach Pupil, which exists only inside
    // Eye.json, so they can be resolved only after the nested trees are built.
    Write("templates/Test/Face.json", R"({
        "name": "Face",
        "components": [ { "type": "FieldProbe", "m_Object": "Left", "m_Probe": "Left/Pupil:Probe" } ],
        "children": [
            { "template": "Test/Eye", "name": "Left", "position": [-1, 0, 0], "active": false,
              "components": [ { "type": "FieldProbe", "m_Int": 5 }, { "type": "Pinger" } ],
              "children": [ { "name": "Lash" } ] },
            { "template": "Test/Eye", "name": "Right" }
        ]
    })");
    // Eye may be written after Face, since nothing is read before Instantiate.
    Write("templates/Test/Eye.json", R"({
        "name": "Eye", "position": [0, 1, 0],
        "components": [ { "type": "FieldProbe", "m_Int": 1, "m_Text": "base" } ],
        "children": [ { "name": "Pupil", "components": [ { "type": "Probe" } ] } ]
    })");
    GameObject* face = Resources::Instantiate("Test/Face");
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(m_Logs.empty()) << m_Logs.front();

    GameObject* left = face->FindChild("Left");
    GameObject* right = face->FindChild("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(face->ChildCount(), 2u);
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_EQ(left->GetTransform().LocalPosition(), glm::vec3(-1, 0, 0));
    // Right gives no position and keeps the [0, 1, 0] of Eye.json, while Left's own position
    // replaces it entirely.
    EXPECT_EQ(right->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));

    // The override changes the template's component in place; other classes are added.
    ASSERT_EQ(left->GetComponents<FieldProbe>().size(), 1u);
    // Fields merge one by one: the node's 5 replaces the template's 1, and "base" stays because
    // the node does not mention m_Text.
    EXPECT_EQ(left->GetComponent<FieldProbe>()->m_Int, 5);
    EXPECT_EQ(left->GetComponent<FieldProbe>()->m_Text, "base");
    EXPECT_NE(left->GetComponent<Pinger>(), nullptr);
    EXPECT_EQ(right->GetComponent<FieldProbe>()->m_Int, 1);
    EXPECT_EQ(right->GetComponent<Pinger>(), nullptr);
    // Children of the node are added to those of the template: Pupil from Eye.json and Lash from
    // Face.json.
    EXPECT_EQ(left->Children().size(), 2u);
    EXPECT_NE(left->FindChild("Lash"), nullptr);

    auto* f = face->GetComponent<FieldProbe>();
    EXPECT_EQ(f->m_Object.Get(), left);
    EXPECT_EQ(f->m_Probe.Get(), left->FindChild("Pupil")->GetComponent<Probe>());

    // The left eye is off: its components wait for its first activation.
    EXPECT_EQ(EventsOf("Left"), Strings{});
    EXPECT_EQ(EventsOf("Right"), Strings{"Awake int=1 object=none probe=none"});
    // Activation runs the waiting Awake within this call, and it sees 5, so the override was in
    // place before the first wake-up.
    left->SetActive(true);
    EXPECT_EQ(EventsOf("Left"), Strings{"Awake int=5 object=none probe=none"});
}

TEST_F(Templates, ATemplateThatIncludesItselfIsStopped)
{
    // Three shapes of endless inclusion: a template as its own child, a template that is nothing
    // but itself, and two that include each other.
    Write("templates/Test/Loop.json", R"({
        "name": "Loop", "components": [ { "type": "Probe" } ],
        "children": [ { "template": "Test/Loop", "name": "Inner" } ]
    })");
    Write("templates/Test/Self.json", R"({ "template": "Test/Self" })");
    Write("templates/Test/PingA.json", R"({ "name": "A", "children": [ { "template": "Test/PingB" } ] })");
    Write("templates/Test/PingB.json", R"({ "name": "B", "children": [ { "template": "Test/PingA" } ] })");

    GameObject* loop = Resources::Instantiate("Test/Loop");
    ASSERT_NE(loop, nullptr);
    // Only the including child is dropped; the outer Loop is still built.
    EXPECT_EQ(loop->ChildCount(), 0u);
    EXPECT_TRUE(Logged("Test/Loop includes itself"));

    // Here the inclusion is the root itself, so no object remains to return.
    EXPECT_EQ(Resources::Instantiate("Test/Self"), nullptr);
    EXPECT_TRUE(Logged("Test/Self includes itself"));

    GameObject* a = Resources::Instantiate("Test/PingA");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->ChildCount(), 1u);
    // A includes B, and B's request for A is refused because A is still being built. That leaves A
    // with one child B, and B with none.
    EXPECT_EQ(a->Child(0)->ChildCount(), 0u);
    EXPECT_TRUE(Logged("Test/PingA includes itself"));
}

// The counterpart to the loop test: the guard may refuse only templates that are still being
// built, not ones finished earlier in the same tree.
TEST_F(Templates, ATemplateMayBeUsedTwiceSideBySide)
{
    Write("templates/Test/Leaf.json", R"({ "name": "Leaf", "components": [ { "type": "Probe" } ] })");
    Write("templates/Test/Twig.json", R"({ "name": "Twig", "children": [ { "template": "Test/Leaf" } ] })");
    Write("templates/Test/Tree.json", R"({ "name": "Tree",
        "children": [ { "template": "Test/Twig" }, { "template": "Test/Twig" }, { "template": "Test/Leaf" } ] })");
    GameObject* tree = Resources::Instantiate("Test/Tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(m_Logs.empty()) << m_Logs.front();
    // Two leaves come through the twigs and one directly, 2 + 1 = 3.
    EXPECT_EQ(tree->GetComponentsInChildren<Probe>().size(), 3u);
}

// ---------------------------------------------------------------------------------------------------------
// Copies of live objects

TEST_F(Templates, ACopyRemapsInnerReferencesAndKeepsOuterOnes)
{
    Write("templates/Test/Holder.json", kHolder);
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = Resources::Instantiate("Test/Holder");
    auto* f = original->GetComponent<FieldProbe>();
    // Changed after loading, so an 11 in the copy proves that it was made from the live object and
    // not from the file, which says 7.
    f->m_Int = 11;
    // One reference of each sort: an object outside the copied tree, its root, and an object below
    // the root.
    f->m_Objects = {outside, original, original->FindChild("Head")};
    original->FindChild("Head")->GetComponent<Pinger>()->SetEnabled(false);
    GameObject* off = GameObject::Create("Off", original);
    // Switched off before the probe is added, so that the probe has not woken in the original
    // either.
    off->SetActive(false);
    off->AddComponent<Probe>();
    // Original and copy are both called "Holder", so the original's Awake would otherwise be
    // counted as the copy's.
    Events().clear();

    // The new parent is also the target of the outer reference; being the parent must not make it
    // part of the copied tree.
    GameObject* copy = Resources::Instantiate(*original, outside);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->Parent(), outside);
    EXPECT_EQ(copy->Name(), "Holder");
    EXPECT_EQ(copy->Tag(), "Box");
    EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));

    auto* g = copy->GetComponent<FieldProbe>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->m_Int, 11);
    EXPECT_EQ(g->m_Cells, f->m_Cells);
    GameObject* copyHead = copy->FindChild("Head");
    ASSERT_NE(copyHead, nullptr);
    GameObject* copyEye = copyHead->FindChild("Eye");
    EXPECT_EQ(g->m_Object.Get(), copyEye);
    EXPECT_EQ(g->m_Probe.Get(), copyEye->GetComponent<Probe>());
    // The field holds an IPing, so it is cast back to Pinger before the two pointers are compared.
    EXPECT_EQ(dynamic_cast<Pinger*>(g->m_Ping.Get()), copyHead->GetComponent<Pinger>());
    // Only the outer reference stays as it was; the root and Head are replaced by their
    // counterparts in the copy.
    EXPECT_EQ(g->m_Objects, (std::vector<Ref<GameObject>>{outside, copy, copyHead}));
    EXPECT_FALSE(copyHead->GetComponent<Pinger>()->IsEnabled());
    EXPECT_FALSE(copy->FindChild("Off")->ActiveSelf());

    // The original keeps its own references.
    EXPECT_EQ(f->m_Object.Get(), original->FindChild("Head")->FindChild("Eye"));

    // Awake of the copy saw its fields; the inactive child did not wake.
    EXPECT_EQ(EventsOf("Holder"), Strings{"Awake int=11 object=Eye probe=Eye"});
    EXPECT_EQ(EventsOf("Off"), Strings{});
}

TEST_F(Templates, AnObjectMayBeCopiedBelowItself)
{
    GameObject* snake = GameObject::Create("Snake");
    GameObject* part = GameObject::Create("Part", snake);
    part->AddComponent<FieldProbe>()->m_Object = snake;

    // The copy is attached inside the tree it is made from. A walk that met the new child would
    // copy it again without end, so the copy must show the tree as it stood before the call.
    GameObject* copy = Resources::Instantiate(*snake, part);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), part);
    EXPECT_EQ(part->Children(), std::vector<GameObject*>{copy});
    ASSERT_EQ(copy->ChildCount(), 1u);
    GameObject* copiedPart = copy->Child(0);
    // The result is Snake, Part, copied Snake, copied Part, and there it ends.
    EXPECT_EQ(copiedPart->ChildCount(), 0u);
    EXPECT_EQ(copiedPart->GetComponent<FieldProbe>()->m_Object.Get(), copy);
}

// ---------------------------------------------------------------------------------------------------------
// Scene files

TEST_F(Templates, SceneFilesLoadThroughTheEngine)
{
    Write("templates/Test/Leaf.json", R"({ "name": "Leaf", "components": [ { "type": "Probe" } ] })");
    // The order matters: scenes can be loaded by their index in this list.
    Write("scenes/index.json", R"({ "scenes": ["Boot", "Room"] })");
    Write("scenes/Boot.json", R"({ "objects": [ { "name": "Splash" } ] })");
    Write("scenes/Room.json", R"({ "objects": [
        { "name": "Lamp", "components": [ { "type": "Probe", "m_Label": "lamp" } ] },
        { "template": "Test/Leaf", "name": "Plant" } ] })");
    m_Engine.SetSceneList(Resources::ReadSceneList());
    // A source is a pair of functions, one to ask whether a scene exists and one to build it. Both
    // are needed for the checks and loads below.
    m_Engine.AddSceneSource(Resources::SceneFileExists, Resources::BuildSceneFile);
    EXPECT_EQ(m_Engine.SceneList(), (Strings{"Boot", "Room"}));
    EXPECT_TRUE(m_Engine.CanLoadScene("Room"));
    EXPECT_FALSE(m_Engine.CanLoadScene("Cellar"));

    ASSERT_TRUE(m_Engine.LoadSceneNow("Boot"));
    EXPECT_NE(m_Engine.Find("Splash"), nullptr);
    // Indices count from 0, so 1 is Room. Unlike LoadSceneNow, this only asks for the change, and
    // the next Frame carries it out.
    m_Engine.LoadScene(1);
    EXPECT_NE(m_Engine.Find("Splash"), nullptr) << "the load waits for the end of the frame";
    Frame();
    EXPECT_EQ(m_Engine.CurrentSceneName(), "Room");
    EXPECT_EQ(m_Engine.Find("Splash"), nullptr);
    GameObject* lamp = m_Engine.Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetComponent<Probe>()->m_Label, "lamp");
    EXPECT_NE(m_Engine.Find("Plant"), nullptr);
    // Lamp and Plant. An object made from a template at the top level of a scene is a root like
    // any other.
    EXPECT_EQ(m_Engine.CurrentScene().RootCount(), 2u);
    EXPECT_TRUE(m_Logs.empty()) << m_Logs.front();
}
