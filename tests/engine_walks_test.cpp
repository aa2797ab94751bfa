// The frame walks keep their lists between frames: they must still follow every change of the tree
// (order, activation, components coming and going), and look-ups through interfaces must find the
// right part of every class.
#include "engine_probe.h"

using namespace ff;
using seamtest::Events;
using seamtest::Probe;

using Walks = seamtest::EngineTest;
using Strings = std::vector<std::string>;

namespace
{
// The objects whose Update ran in one frame, in order.
Strings UpdatesOfOneFrame(Engine& a_Engine)
{
    Events().clear();
    a_Engine.Frame(1.0f / 60.0f);
    Strings out;
    for (const auto& e : Events())
        if (e.size() > 7 && e.compare(e.size() - 7, 7, ".Update") == 0)
            out.push_back(e.substr(0, e.size() - 7));
    return out;
}

// Interfaces at different places in their classes' layouts.
class IFirst
{
  public:
    virtual ~IFirst() = default;
    virtual int First() const = 0;
};
class ISecond
{
  public:
    virtual ~ISecond() = default;
    virtual int Second() const = 0;
};
class BothWays : public Component, public IFirst, public ISecond
{
  public:
    int First() const override { return 1; }
    int Second() const override { return 2; }
};
class SecondOnly : public Component, public ISecond
{
  public:
    int Second() const override { return 20; }
};
} // namespace

TEST_F(Walks, UpdateFollowsTheTreeFromFrameToFrame)
{
    GameObject* a = GameObject::Create("A");
    Probe* aProbe = a->AddComponent<Probe>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Probe>();
    GameObject* c = GameObject::Create("C");
    c->AddComponent<Probe>();
    Engine& engine = Engine::Instance();
    EXPECT_EQ(UpdatesOfOneFrame(engine), (Strings{"A", "B", "C"}));

    c->SetParent(a); // depth first: C now comes right after A
    EXPECT_EQ(UpdatesOfOneFrame(engine), (Strings{"A", "C", "B"}));

    b->SetActive(false);
    EXPECT_EQ(UpdatesOfOneFrame(engine), (Strings{"A", "C"}));

    GameObject::Destroy(aProbe); // goes at the end of this frame
    b->SetActive(true);
    EXPECT_EQ(UpdatesOfOneFrame(engine), (Strings{"A", "C", "B"}));
    EXPECT_EQ(UpdatesOfOneFrame(engine), (Strings{"C", "B"}));

    a->AddComponent<Probe>(); // starts next frame, then updates in A's place
    c->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(UpdatesOfOneFrame(engine), (Strings{"A", "B"}));
    c->GetComponent<Probe>()->SetEnabled(true);
    EXPECT_EQ(UpdatesOfOneFrame(engine), (Strings{"A", "C", "B"}));
}

TEST_F(Walks, AnUpdateThatChangesTheTreeAffectsOnlyLaterWalks)
{
    GameObject* a = GameObject::Create("A");
    Probe* first = a->AddComponent<Probe>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Probe>();
    GameObject* c = GameObject::Create("C");
    c->AddComponent<Probe>();
    c->SetActive(false);
    Engine& engine = Engine::Instance();
    UpdatesOfOneFrame(engine);

    // Switched off during the walk: skipped at once. Switched on: not in this walk's list.
    first->OnUpdate = [b, c](Probe& p)
    {
        p.OnUpdate = nullptr;
        b->SetActive(false);
        c->SetActive(true);
    };
    EXPECT_EQ(UpdatesOfOneFrame(engine), (Strings{"A"}));
    EXPECT_EQ(UpdatesOfOneFrame(engine), (Strings{"A", "C"}));
}

TEST_F(Walks, InterfaceLookUpsFindTheirPartOfEveryClass)
{
    auto& registry = ClassRegistry::Instance();
    registry.Register<BothWays>("WalksBothWays");
    registry.Register<SecondOnly>("WalksSecondOnly");
    GameObject* both = GameObject::Create("Both");
    both->AddComponent<Probe>();
    both->AddComponent<BothWays>();
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<SecondOnly>();

    // Twice, so that the second round reads what the first one found.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_NE(both->GetComponent<IFirst>(), nullptr);
        EXPECT_EQ(both->GetComponent<IFirst>()->First(), 1);
        EXPECT_EQ(both->GetComponent<ISecond>()->Second(), 2);
        EXPECT_EQ(second->GetComponent<IFirst>(), nullptr);
        EXPECT_EQ(second->GetComponent<ISecond>()->Second(), 20);
        Ref<ISecond> ref = second->GetComponent<ISecond>();
        EXPECT_EQ(ref->Second(), 20);
        EXPECT_EQ(both->GetComponentsInChildren<ISecond>().size(), 1u);
    }
}

TEST_F(Walks, AnInterfaceRefReadsAsNoneOnceItsComponentIsGone)
{
    GameObject* o = GameObject::Create("P");
    ClassRegistry::Instance().Register<SecondOnly>("WalksSecondOnly");
    Ref<ISecond> ref = o->AddComponent<SecondOnly>();
    EXPECT_EQ(ref->Second(), 20);
    GameObject::Destroy(o);
    Engine::Instance().FlushDestroyQueue();
    EXPECT_TRUE(ref.IsNone());
    // The slot is taken by something else: the old ref still reads as none.
    GameObject* other = GameObject::Create("Q");
    other->AddComponent<SecondOnly>();
    EXPECT_TRUE(ref.IsNone());
}
