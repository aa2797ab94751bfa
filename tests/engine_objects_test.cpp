// Scene objects, weak references, messages by name and placement.
#include "engine_probe.h"

#include "platform/scene/Transform.h"

#include <glm/gtc/constants.hpp>

using namespace ff;
using seamtest::Events;
using seamtest::EventsOf;
using seamtest::IPing;
using seamtest::Pinger;
using seamtest::Probe;

using Objects = seamtest::EngineTest;

// ---------------------------------------------------------------------------------------------------------
// Refs

TEST_F(Objects, RefsResolveThroughTheFrameOfDestroyAndReadAsNoneAfterIt)
{
    GameObject* a = GameObject::Create("A");
    GameObject* child = GameObject::Create("Child", a);
    Probe* probe = child->AddComponent<Probe>();
    Ref<GameObject> refA = a;
    Ref<GameObject> refChild = child;
    Ref<Probe> refProbe = probe;
    // The refs cover an object, its child, a component by its own class and the same component by
    // its base class. All of them must expire together when the parent goes.
    Ref<Component> refComponent = probe;

    GameObject::Destroy(a);
    EXPECT_TRUE(a->IsDestroyRequested());
    EXPECT_EQ(refA.Get(), a);
    EXPECT_EQ(refProbe.Get(), probe);
    // Doomed by its parent alone, the child still receives messages, because Destroy just files a
    // request and the tree stays whole until the frame ends.
    child->SendMessage("Ping");
    EXPECT_EQ(EventsOf("Child").back(), "Ping") << "a doomed object still answers during the frame";

    Frame();
    // An expired ref can be recognised in three ways, which must agree: IsNone, conversion to bool
    // and comparison with nullptr.
    EXPECT_TRUE(refA.IsNone());
    EXPECT_TRUE(refChild.IsNone());
    EXPECT_FALSE(refProbe);
    EXPECT_TRUE(refComponent == nullptr);
    EXPECT_EQ(m_Engine.Find("A"), nullptr);
    EXPECT_EQ(m_Engine.CurrentScene().RootCount(), 0u);
}

TEST_F(Objects, DestroyingOneComponentKeepsTheObject)
{
    GameObject* a = GameObject::Create("A");
    Probe* probe = a->AddComponent<Probe>();
    Pinger* pinger = a->AddComponent<Pinger>();
    Ref<Probe> refProbe = probe;

    GameObject::Destroy(probe);
    // Until the frame ends the component can still be found on its object, just like a doomed
    // object.
    EXPECT_EQ(a->GetComponent<Probe>(), probe);
    Frame();
    EXPECT_TRUE(refProbe.IsNone());
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(a->GetComponent<Pinger>(), pinger);
    EXPECT_EQ(a->ComponentCount(), 1u);
    // The request came before the probe's first frame, yet Start, Update and LateUpdate still run
    // in that frame. OnDisable and OnDestroy then close the sequence.
    std::vector<std::string> expected = {"Awake",      "OnEnable",  "Start",    "Update",
                                         "LateUpdate", "OnDisable", "OnDestroy"};
    EXPECT_EQ(EventsOf("A"), expected);
}

// Many children of one parent destroyed in one frame (a board's pieces at an undo) go together; each
// still hears its callbacks in the order asked, and the children left keep their order.
TEST_F(Objects, SiblingsDestroyedInOneFrameGoInTheOrderAsked)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    std::vector<GameObject*> kids;
    for (const char* name : {"A", "B", "C", "D", "E"})
    {
        kids.push_back(GameObject::Create(name, parent));
        kids.back()->AddComponent<Probe>();
    }
    Frame();
    Events().clear();
    // A's last words move D away and destroy E outright; both must still go, and only once.
    kids[0]->GetComponent<Probe>()->OnDestroyed = [&](Probe&)
    {
        // When A is destroyed, D and E are still waiting for their turn. D changes parent, so it
        // must be removed from Elsewhere rather than from Parent. E dies at once, so its own
        // pending request must find nothing left to do.
        kids[3]->SetParent(elsewhere);
        GameObject::DestroyImmediate(kids[4]);
    };
    // The order differs from the order of the children on purpose: C, A, D, E. B is left alone and
    // must stay.
    for (int i : {2, 0, 3, 4})
        GameObject::Destroy(kids[i]);
    Ref<GameObject> movedAway = kids[3];
    Frame();

    std::vector<std::string> endings;
    // ".OnD" matches both OnDisable and OnDestroy and leaves out the frame callbacks that the same
    // frame logs.
    std::copy_if(Events().begin(), Events().end(), std::back_inserter(endings),
                 [](const std::string& e) { return e.find(".OnD") != std::string::npos; });
    // E comes before D although D was asked first, because A's OnDestroy destroys E on the spot. C
    // and A keep the order of their requests.
    EXPECT_EQ(endings,
              (std::vector<std::string>{"C.OnDisable", "C.OnDestroy", "A.OnDisable", "A.OnDestroy",
                                        "E.OnDisable", "E.OnDestroy", "D.OnDisable", "D.OnDestroy"}));
    ASSERT_EQ(parent->ChildCount(), 1u);
    EXPECT_EQ(parent->Child(0)->Name(), "B");
    EXPECT_TRUE(movedAway.IsNone());
    EXPECT_EQ(elsewhere->ChildCount(), 0u);
}

TEST_F(Objects, AReusedSlotDoesNotResurrectOldRefs)
{
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> old = a;
    // The handle is copied while the object lives, since DestroyImmediate frees it at once and it
    // may not be read afterwards.
    Handle oldHandle = a->GetHandle();
    GameObject::DestroyImmediate(a);

    GameObject* b = GameObject::Create("B");
    // This must hold for the rest to mean anything: if B took another slot, the old ref would be
    // none without its generation being tested.
    ASSERT_EQ(b->GetHandle().Index, oldHandle.Index) << "the freed slot is taken again";
    // The slot number is the same for both objects, so the generation alone tells the old ref that
    // its object is gone.
    EXPECT_NE(b->GetHandle().Generation, oldHandle.Generation);
    EXPECT_TRUE(old.IsNone());
    EXPECT_FALSE(old == Ref<GameObject>(b));
    EXPECT_TRUE(old == Ref<GameObject>()) << "two refs to nothing are equal";
}

TEST_F(Objects, RefsThroughAnInterfaceFindTheComponent)
{
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Probe>();
    Pinger* pinger = a->AddComponent<Pinger>();
    pinger->m_Value = 7;

    // The interface ref is made once from the component pointer and once from a ref to the
    // concrete class; both must name the same component.
    Ref<IPing> byInterface = pinger;
    Ref<IPing> converted = Ref<Pinger>(pinger);
    ASSERT_TRUE(byInterface);
    EXPECT_EQ(byInterface->PingValue(), 7);
    EXPECT_TRUE(byInterface == converted);
    // The cast gives the address of the IPing part, which can differ from the address of the
    // Pinger itself. The lookup must return that adjusted pointer.
    EXPECT_EQ(a->GetComponent<IPing>(), static_cast<IPing*>(pinger));

    GameObject* child = GameObject::Create("Child", a);
    child->AddComponent<Pinger>();
    GameObject* hidden = GameObject::Create("Hidden", a);
    hidden->AddComponent<Pinger>();
    hidden->SetActive(false);
    // The search includes the object it starts from: the pingers on A and Child make 2, and the
    // one on Hidden makes 3 when inactive objects are asked for.
    EXPECT_EQ(a->GetComponentsInChildren<IPing>().size(), 2u);
    EXPECT_EQ(a->GetComponentsInChildren<IPing>(true).size(), 3u);
    // The upward search also begins at the object itself, so Child's own pinger wins over the one
    // on its parent.
    EXPECT_EQ(child->GetComponentInParent<IPing>(), child->GetComponent<IPing>());

    GameObject::Destroy(pinger);
    Frame();
    EXPECT_TRUE(byInterface.IsNone());
    EXPECT_EQ(a->GetComponent<IPing>(), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Messages

TEST_F(Objects, MessagesCarryTypedArguments)
{
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Probe>();
    GameObject* target = GameObject::Create("Target");
    Events().clear();

    struct Case
    {
        const char* Message;
        MessageArg Arg;
        const char* Expected;
    };
    // Each row pairs an argument with the text the probe logs for it. The literal "hello" must
    // arrive as text and not turn into a bool, which C++ would allow for a pointer. The float
    // shows six decimals, as std::to_string prints it.
    const Case cases[] = {
        {"Ping", {}, "Ping"},
        {"Ping", 5, "Ping"}, // a message without argument ignores one
        {"TakeBool", true, "TakeBool true"},
        {"TakeInt", -3, "TakeInt -3"},
        {"TakeFloat", 0.5f, "TakeFloat 0.500000"},
        {"TakeText", "hello", "TakeText hello"},
        {"TakeCell", glm::ivec2(4, -1), "TakeCell 4,-1"},
        {"TakeVector", glm::vec3(1, 2, 3), "TakeVector 1,2,3"},
        {"TakeObject", Ref<GameObject>(target), "TakeObject Target"},
        {"TakeObject", Ref<GameObject>(), "TakeObject none"},
    };
    for (const Case& c : cases)
    {
        Events().clear();
        a->SendMessage(c.Message, c.Arg);
        EXPECT_EQ(Events(), std::vector<std::string>{std::string("A.") + c.Expected}) << c.Message;
    }
    // No row may log anything, which includes Ping with a surplus 5: an ignored argument is not a
    // mismatch.
    EXPECT_TRUE(m_Logs.empty());
}

TEST_F(Objects, AMismatchedArgumentIsReportedAndNotDelivered)
{
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Probe>();
    Events().clear();

    // The number is not parsed from text: the type must fit, and the message is dropped otherwise.
    a->SendMessage("TakeInt", std::string("seven"));
    a->SendMessage("TakeCell"); // nothing where a cell is expected
    EXPECT_TRUE(Events().empty());
    ASSERT_EQ(m_Logs.size(), 2u);
    // The report names the message and the kind of value that was sent, "text" here and "nothing"
    // for the empty argument below.
    EXPECT_NE(m_Logs[0].find("TakeInt"), std::string::npos);
    EXPECT_NE(m_Logs[0].find("text"), std::string::npos);
    EXPECT_NE(m_Logs[1].find("TakeCell"), std::string::npos);
    EXPECT_NE(m_Logs[1].find("nothing"), std::string::npos);
    EXPECT_FALSE(Logged("no receiver")) << "a mismatch is not a missing receiver";
}

TEST_F(Objects, AMissingReceiverIsLoggedOnlyWhenOneIsRequired)
{
    GameObject* a = GameObject::Create("Lonely");
    // Having a component is not enough to count as a receiver. Quiet has no "Setup" handler, so
    // the broadcast finds nobody either.
    GameObject::Create("Child", a)->AddComponent<seamtest::Quiet>();

    a->SendMessage("Setup", {}, SendOptions::DontRequireReceiver);
    a->BroadcastMessage("Setup", {}, SendOptions::DontRequireReceiver);
    a->SendMessageUpwards("Setup", {}, SendOptions::DontRequireReceiver);
    EXPECT_TRUE(m_Logs.empty());

    a->SendMessage("Setup");
    ASSERT_EQ(m_Logs.size(), 1u);
    EXPECT_NE(m_Logs[0].find("Setup"), std::string::npos);
    EXPECT_NE(m_Logs[0].find("Lonely"), std::string::npos);
    a->BroadcastMessage("Setup");
    a->SendMessageUpwards("Setup");
    // Each failed call logs once, however many objects it visited: one for SendMessage, one for
    // the broadcast and one for the upward send.
    EXPECT_EQ(m_Logs.size(), 3u);
}

TEST_F(Objects, BroadcastAndUpwardsReachTheActiveTreeInOrder)
{
    //  Root
    //  ├── Off (inactive) ── OffChild
    //  └── Mid ── Leaf
    GameObject* root = GameObject::Create("Root");
    GameObject* off = GameObject::Create("Off", root);
    GameObject* offChild = GameObject::Create("OffChild", off);
    GameObject* mid = GameObject::Create("Mid", root);
    GameObject* leaf = GameObject::Create("Leaf", mid);
    for (GameObject* o : {root, off, offChild, mid, leaf})
        o->AddComponent<Probe>();
    // The probes were added first, so those under Off are awake and have their handlers. Being
    // inactive is the one reason they are passed over.
    off->SetActive(false);
    Probe* midProbe = mid->GetComponent<Probe>();
    midProbe->SetEnabled(false); // a disabled component still answers messages
    Events().clear();

    root->BroadcastMessage("TakeInt", 1);
    // Parents come before their children, and the branch under Off is skipped whole, OffChild
    // included, though its own flag is still on.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Root.TakeInt 1", "Mid.TakeInt 1", "Leaf.TakeInt 1"}));

    Events().clear();
    leaf->SendMessageUpwards("Ping");
    EXPECT_EQ(Events(), (std::vector<std::string>{"Leaf.Ping", "Mid.Ping", "Root.Ping"}));

    Events().clear();
    // The upward walk starts at an inactive object and does not stop there: it passes OffChild and
    // Off silently and still delivers to Root.
    offChild->SendMessageUpwards("Ping", {}, SendOptions::DontRequireReceiver);
    off->SendMessage("Ping", {}, SendOptions::DontRequireReceiver);
    EXPECT_EQ(Events(), std::vector<std::string>{"Root.Ping"}) << "inactive objects are skipped";
}

namespace
{
class Remover : public Component
{
  public:
    // Handlers are bound to their names here. Without this entry SendMessage could not find Ping,
    // because it looks up the name and not the C++ method.
    template <class Self> static void Describe(ClassBuilder<Self>& b) { b.Message("Ping", &Remover::Ping); }
    // The victim is gone before this call returns, so whoever is delivering the message must not
    // rely on objects it gathered beforehand.
    void Ping() { GameObject::DestroyImmediate(m_Victim); }
    GameObject* m_Victim = nullptr;
};
} // namespace

TEST_F(Objects, AReceiverMayDestroyTheTreeItIsSentThrough)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", root);
    a->AddComponent<Probe>();
    b->AddComponent<Probe>();
    // A's handler removes B at once, while the broadcast still has B in its list.
    a->AddComponent<Remover>()->m_Victim = b;
    Events().clear();

    root->BroadcastMessage("Ping");
    // B's end is logged, but no B.Ping: the broadcast must notice that the next object on its list
    // is dead and skip it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"A.Ping", "B.OnDisable", "B.OnDestroy"}));
}

// ---------------------------------------------------------------------------------------------------------
// Hierarchy and placement

TEST_F(Objects, WorldPlacementFollowsTheParents)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    GameObject* grandchild = GameObject::Create("Grandchild", child);
    Transform& p = parent->GetTransform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 2, 2});
    child->GetTransform().SetLocalPosition({1, 0, 0});
    child->GetTransform().SetLocalEulerAngles({0, 0, 90});
    grandchild->GetTransform().SetLocalPosition({0, 1, 0});

    // Rotations by sine and cosine leave small rounding errors, so each coordinate may be off by
    // up to 0.0001 instead of matching exactly.
    auto near = [](glm::vec3 a, glm::vec3 b)
    { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f))); };
    // The parent turns x into y and doubles: the child sits 2 above the parent.
    EXPECT_TRUE(near(child->GetTransform().Position(), {10, 2, 0}));
    // The child turns another 90 degrees: the grandchild's local up points back to the parent.
    EXPECT_TRUE(near(grandchild->GetTransform().Position(), {10, 0, 0}));
    glm::vec3 turned = grandchild->GetTransform().Rotation() * glm::vec3(1, 0, 0);
    // The two quarter turns add up to 180 degrees, so x points to -x.
    EXPECT_TRUE(near(turned, {-1, 0, 0}));
    EXPECT_TRUE(near(grandchild->GetTransform().LossyScale(), {2, 2, 2}));
    // A direction is turned but neither moved nor scaled: it keeps length 1 although the parent
    // doubles sizes.
    EXPECT_TRUE(near(child->GetTransform().TransformDirection({1, 0, 0}), {-1, 0, 0}));
}

TEST_F(Objects, SetPositionAndRotationUnderATurnedScaledParent)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    Transform& p = parent->GetTransform();
    p.SetLocalPosition({3, -1, 2});
    p.SetLocalEulerAngles({0, 0, 90});
    // Unequal scales make the order of undoing visible: a wrong order of turn and scale would
    // divide by the wrong axis.
    p.SetLocalScale({2, 0.5f, 1});
    Transform& c = child->GetTransform();

    auto near = [](glm::vec3 a, glm::vec3 b)
    { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f))); };
    // Each point is set and read back, which holds only if SetPosition undoes exactly what
    // Position applies.
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 2), glm::vec3(-4, 7.5f, 1)})
    {
        c.SetPosition(world);
        EXPECT_TRUE(near(c.Position(), world)) << world.x << "," << world.y;
    }
    // (5, -1, 2) is 2 to the parent's right in the world: along its turned -y, which it halves.
    c.SetPosition({5, -1, 2});
    // The offset from the parent is (2,0,0). Turning it back by 90 degrees gives (0,-2,0), and
    // dividing by the y scale 0.5 gives (0,-4,0).
    EXPECT_TRUE(near(c.LocalPosition(), {0, -4, 0}));

    glm::quat world = glm::quat(glm::radians(glm::vec3(0, 0, 30)));
    c.SetRotation(world);
    // The local turn is the wanted one less the parent's: 30 - 90 = -60 degrees.
    EXPECT_TRUE(near(c.LocalEulerAngles(), {0, 0, -60}));
    // The quaternions are compared component by component, so the sign has to match too: the
    // negated one means the same rotation but would fail here.
    EXPECT_LT(glm::length(glm::vec4(c.Rotation().x, c.Rotation().y, c.Rotation().z, c.Rotation().w) -
                          glm::vec4(world.x, world.y, world.z, world.w)),
              1e-4f);
}

TEST_F(Objects, ReparentingKeepsLocalPlacementAndRefusesCycles)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C", b);
    a->GetTransform().SetLocalPosition({5, 0, 0});
    c->GetTransform().SetLocalPosition({1, 1, 0});

    // C takes its local (1,1,0) along, so it jumps in the world from (1,1,0) to (6,1,0) under A.
    // Code that needs it to stay in place must set its position after the move.
    c->SetParent(a);
    EXPECT_EQ(c->Parent(), a);
    EXPECT_EQ(b->ChildCount(), 0u);
    // Exact comparison works here because nothing is turned and these small whole numbers add
    // without rounding.
    EXPECT_EQ(c->GetTransform().Position(), glm::vec3(6, 1, 0));

    // C is now a child of A, so this would close a loop that walks up or down the tree could not
    // leave. The call changes nothing and logs a message.
    a->SetParent(c);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_TRUE(Logged("SetParent"));

    c->SetParent(nullptr);
    // An object without a parent becomes a root of the scene and joins at the end of the list, so
    // C comes third, at index 2, although it was once under B.
    EXPECT_EQ(m_Engine.CurrentScene().Roots(), (std::vector<GameObject*>{a, b, c}));
    EXPECT_EQ(c->SiblingIndex(), 2u);
}
