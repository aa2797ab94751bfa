// The frame loop: callback order over an object's life, activation, destruction, routines and scenes.
#include "engine_probe.h"

#include "platform/scene/Routine.h"
#include "platform/scene/Time.h"

#include <algorithm>

using namespace ff;
using seamtest::Events;
using seamtest::EventsOf;
using seamtest::Probe;

using Frames = seamtest::EngineTest;
using Strings = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------------------
// Callback order

TEST_F(Frames, AnActiveObjectWakesAtCreationAndStartsBeforeItsFirstUpdate)
{
    // Creation leaves the object active, so AddComponent itself runs Awake and OnEnable before it
    // returns. Start is held back until the first Frame.
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Probe>();
    EXPECT_EQ(EventsOf("A"), (Strings{"Awake", "OnEnable"}));

    // Two frames are needed to show that Start belongs to the first one alone: the second adds
    // just Update and LateUpdate.
    Frame();
    Frame();
    EXPECT_EQ(EventsOf("A"),
              (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(Frames, AnInactiveObjectWakesAtItsFirstActivation)
{
    GameObject* a = GameObject::Create("A");
    // The order matters here: the object must be off before the probe is added, or AddComponent
    // would wake the probe on the spot.
    a->SetActive(false);
    a->AddComponent<Probe>();
    Frame();
    EXPECT_TRUE(Events().empty());

    // Activation delivers the postponed Awake and OnEnable inside SetActive, without waiting for a
    // frame. Start still waits for the next Frame, as it does for an object that was active from
    // the beginning.
    a->SetActive(true);
    EXPECT_EQ(EventsOf("A"), (Strings{"Awake", "OnEnable"}));
    Frame();
    EXPECT_EQ(EventsOf("A"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(Frames, AComponentAddedWhileItsObjectIsOffWakesWhenItComesBack)
{
    GameObject* a = GameObject::Create("A");
    a->SetActive(false); // A has been active once
    a->AddComponent<Probe>();
    EXPECT_TRUE(Events().empty());
    a->SetActive(true);
    EXPECT_EQ(EventsOf("A"), (Strings{"Awake", "OnEnable"}));
    // The second round of toggling separates the two callbacks: Awake happens once in a
    // component's life, while OnEnable answers each return to the active state.
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(EventsOf("A"), (Strings{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(Frames, CallbacksRunOnceForComponentsAndChildrenAddedDuringAwake)
{
    // The first probe's Awake adds a second probe to its object and a child with a probe.
    Probe::s_OnAwake = [](Probe& p)
    {
        // The hook is shared by all probes, so this guard ends the recursion. The first probe on A
        // sees a count of 1 and continues; the second sees 2 and returns. The name test stops the
        // child's probe, which is also alone on its object and would otherwise go on adding probes
        // and children.
        if (p.GetGameObject().Name() != "A" || p.GetGameObject().ComponentCount() > 1) return;
        p.GetGameObject().AddComponent<Probe>();
        GameObject::Create("Child", &p.GetGameObject())->AddComponent<Probe>();
    };
    GameObject* a = GameObject::Create("A");
    // Waking is put off until SetActive(true), so the hook adds a component and a child while the
    // activation walk is already under way. That is the case in which a newcomer could be missed
    // or called twice.
    a->SetActive(false);
    a->AddComponent<Probe>();
    a->SetActive(true);
    // Both Awakes come before either OnEnable: a component added in Awake is woken before the one
    // that added it is enabled.
    EXPECT_EQ(EventsOf("A"), (Strings{"Awake", "Awake", "OnEnable", "OnEnable"}));
    EXPECT_EQ(EventsOf("Child"), (Strings{"Awake", "OnEnable"}));
}

TEST_F(Frames, SetActiveTogglesEnableAndDisableDownTheActiveTree)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    GameObject* off = GameObject::Create("Off", child);
    off->SetActive(false);
    // Root and Child are active and wake here, while the probe on Off stays asleep. Clearing the
    // log afterwards leaves just the effects of the toggles below.
    for (GameObject* o : {root, child, off})
        o->AddComponent<Probe>();
    Events().clear();

    root->SetActive(false);
    // Off is absent because its probe has not been enabled yet, so there is nothing to disable.
    // Parents are told before their children.
    EXPECT_EQ(Events(), (Strings{"Root.OnDisable", "Child.OnDisable"}));
    // Switching off a parent changes a child's effective state but not its own flag. The kept flag
    // is what lets Child come back by itself when Root does.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    Frame();
    EXPECT_EQ(Events().size(), 2u) << "an inactive tree gets no frame callbacks";

    Events().clear();
    off->SetActive(true); // its parent is still inactive: nothing yet
    EXPECT_TRUE(Events().empty());
    root->SetActive(true);
    // One walk down from Root gives each object what it still lacks: Child was awake before and
    // gets OnEnable alone, while Off gets its first Awake as well.
    EXPECT_EQ(Events(), (Strings{"Root.OnEnable", "Child.OnEnable", "Off.Awake", "Off.OnEnable"}));
}

TEST_F(Frames, StartRunsOnceAndWaitsForTheComponentToBeEnabled)
{
    GameObject* a = GameObject::Create("A");
    Probe* p = a->AddComponent<Probe>();
    // The probe has been woken and enabled by AddComponent, so disabling it now adds OnDisable.
    // The frame that follows must neither start nor update it, although its object is active.
    p->SetEnabled(false);
    Frame();
    EXPECT_EQ(EventsOf("A"), (Strings{"Awake", "OnEnable", "OnDisable"}));

    Events().clear();
    p->SetEnabled(true);
    Frame();
    // Disabling and enabling again between frames must not bring Start back; the last frame
    // therefore logs just Update and LateUpdate.
    p->SetEnabled(false);
    p->SetEnabled(true);
    Frame();
    EXPECT_EQ(EventsOf("A"), (Strings{"OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnEnable",
                                      "Update", "LateUpdate"}));
}

TEST_F(Frames, OnlyOverriddenCallbacksAreTicked)
{
    struct Case
    {
        const ComponentClass& Class;
        bool Ticked;
    };
    auto& registry = ClassRegistry::Instance();
    const Case cases[] = {
        {registry.ClassOf<Probe>(), true},
        {registry.ClassOf<seamtest::DerivedProbe>(), true}, // inherits the overrides
        {registry.ClassOf<seamtest::Quiet>(), false},
    };
    for (const Case& c : cases)
    {
        // The flags are read from the registered class rather than from an instance. They must
        // also see overrides inherited from a base class, or DerivedProbe would be left out of the
        // frame callbacks.
        EXPECT_EQ(c.Class.HasUpdate, c.Ticked) << c.Class.Name;
        EXPECT_EQ(c.Class.HasStart, c.Ticked) << c.Class.Name;
        EXPECT_EQ(c.Class.HasLateUpdate, c.Ticked) << c.Class.Name;
        EXPECT_FALSE(c.Class.HasFixedUpdate) << c.Class.Name;
        EXPECT_FALSE(c.Class.HasOnGUI) << c.Class.Name;
    }
    // The same rule is checked at run time: DerivedProbe receives the full callback sequence
    // through the overrides it inherits.
    GameObject::Create("D")->AddComponent<seamtest::DerivedProbe>();
    Frame();
    EXPECT_EQ(EventsOf("D"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

namespace
{
class FixedCounter : public Component
{
  public:
    // Counting calls is enough, since the test cares how many fixed steps a frame makes and one
    // frame may make none or several.
    void FixedUpdate() override { ++m_Steps; }
    int m_Steps = 0;
};
} // namespace

TEST_F(Frames, FixedStepsFollowTheTimePassed)
{
    auto* counter = GameObject::Create("F")->AddComponent<FixedCounter>();
    const struct
    {
        float Delta;
        // A running total since the start, not the steps of this one frame.
        int StepsSoFar;
    } frames[] = {{0.01f, 0}, {0.015f, 1}, {0.05f, 3}, {0.0f, 3}, {0.02f, 4}};
    for (const auto& f : frames)
    {
        Frame(f.Delta);
        EXPECT_EQ(counter->m_Steps, f.StepsSoFar) << "after a frame of " << f.Delta;
    }
}

TEST_F(Frames, ObjectsCreatedDuringUpdateStartNextFrame)
{
    GameObject* a = GameObject::Create("A");
    Probe* spawner = a->AddComponent<Probe>();
    spawner->OnUpdate = [](Probe& p)
    {
        // The hook removes itself so that one object is made; otherwise the second Frame would
        // spawn another "New" and its events would mix with those checked below.
        p.OnUpdate = nullptr;
        GameObject::Create("New")->AddComponent<Probe>();
    };
    Frame();
    // The new object wakes at once but sits out the rest of the frame that made it. It does not
    // even get LateUpdate, though that pass comes after the Update in which it was created.
    EXPECT_EQ(EventsOf("New"), (Strings{"Awake", "OnEnable"}));
    Frame();
    EXPECT_EQ(EventsOf("New"), (Strings{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(Frames, DestructionGoesAtTheEndOfTheFrameWithDisableThenDestroy)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    GameObject* asleep = GameObject::Create("Asleep", root);
    asleep->SetActive(false);
    for (GameObject* o : {root, child, asleep})
        o->AddComponent<Probe>();
    // This frame gets Start out of the way, so that the log of the next one holds nothing but the
    // steps of destruction.
    Frame();
    Events().clear();

    // Requested in Update: the rest of the frame still runs for the doomed tree.
    root->GetComponent<Probe>()->OnUpdate = [](Probe& p) { GameObject::Destroy(&p.GetGameObject()); };
    Frame();
    EXPECT_EQ(EventsOf("Root"), (Strings{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(EventsOf("Child"), (Strings{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_TRUE(EventsOf("Asleep").empty()) << "an object never awakened is never destroyed in callbacks";
    // Destroying the root takes the whole tree along, including the sleeping child that had no
    // callbacks to hear.
    EXPECT_EQ(m_Engine.CurrentScene().RootCount(), 0u);
}

TEST_F(Frames, DestructionAskedForDuringAWalkOrAnOnDestroyIsSafe)
{
    // A removes B (later in the walk) and itself; B's OnDestroy removes C.
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    for (GameObject* o : {a, b, c})
        o->AddComponent<Probe>();
    Frame();
    Events().clear();
    // Weak references are taken before the frame because the raw pointers a, b and c dangle once
    // it ends. Only the refs may be asked afterwards whether the objects are gone.
    Ref<GameObject> refs[] = {a, b, c};
    a->GetComponent<Probe>()->OnUpdate = [b](Probe& p)
    {
        GameObject::Destroy(b);
        GameObject::Destroy(b); // twice is harmless
        GameObject::Destroy(&p.GetGameObject());
        // The probe is asked for by itself and also goes with its object. The two requests
        // overlap, yet A's log must show a single OnDisable and a single OnDestroy.
        GameObject::Destroy(p.GetComponent<Probe>());
    };
    // C is requested while the destruction at the end of the frame is already running. It must
    // still go in that same frame, so requests added by an OnDestroy have to be handled too.
    b->GetComponent<Probe>()->OnDestroyed = [c](Probe&) { GameObject::Destroy(c); };
    Frame();

    for (auto& r : refs)
        EXPECT_TRUE(r.IsNone());
    EXPECT_EQ(EventsOf("A"), (Strings{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(EventsOf("B"), (Strings{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(EventsOf("C"), (Strings{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

// ---------------------------------------------------------------------------------------------------------
// Routines

namespace
{
// Counts live routine frames, to see that a dropped routine is really gone.
struct Alive
{
    // One counter for all routines, so each test that uses it must end with its routines gone, or
    // the next count would start too high.
    static inline int s_Count = 0;
    Alive() { ++s_Count; }
    ~Alive() { --s_Count; }
};

Routine Waiter(Probe& a_Owner, float a_Seconds)
{
    // A local of the coroutine lives in its frame across every wait. Its destructor runs when the
    // routine finishes or when its frame is dropped while suspended, which makes the counter
    // follow both.
    Alive alive;
    // The owner is held by reference across the wait, so the routine must not be resumed after its
    // component is destroyed.
    a_Owner.Note("begin");
    co_await WaitForSeconds(a_Seconds);
    a_Owner.Note("end at frame " + std::to_string(Time::FrameCount()));
}

Routine Stepper(Probe& a_Owner, int a_Steps)
{
    Alive alive;
    for (int i = 0; i < a_Steps; ++i)
    {
        a_Owner.Note("step at frame " + std::to_string(Time::FrameCount()));
        // The wait comes after the note, so the last step is followed by one more resume before
        // the routine ends: with 3 steps it needs a fourth frame to leave the loop.
        co_await NextFrame();
    }
}
} // namespace

TEST_F(Frames, StartRoutineRunsUpToTheFirstWaitAtOnce)
{
    Probe* p = GameObject::Create("A")->AddComponent<Probe>();
    Events().clear();
    p->StartRoutine(Waiter(*p, 1.0f));
    EXPECT_EQ(Events(), Strings{"A.begin"});
}

TEST_F(Frames, WaitForSecondsResumesInTheFirstFrameAtWhichTheTimeHasPassed)
{
    struct Case
    {
        float Delta;
        float Seconds;
        long Frame;
    };
    // The routine starts before frame 1, so time counts from zero. With 0.1 s frames, 0.5 s is
    // reached in frame 5; with 0.3 s frames, frame 2 stands at 0.6 s. A delta of 1.0 counts as
    // about 0.333 s, so frame 1 falls short and frame 2 reaches about 0.667 s.
    const Case cases[] = {
        {0.1f, 0.5f, 5}, // exactly on a frame
        {0.3f, 0.5f, 2}, // between two frames
        {0.1f, 0.0f, 1}, // no time: the next frame
        {1.0f, 0.5f, 2}, // frames are clamped to a third of a second
    };
    for (const Case& c : cases)
    {
        ff::Engine engine; // a fresh clock for each case
        Probe* p = GameObject::Create("A")->AddComponent<Probe>();
        p->StartRoutine(Waiter(*p, c.Seconds));
        Events().clear();
        // Eight frames run past the latest expected end, frame 5. Counting exactly one matching
        // entry checks both the frame number and that the routine does not resume twice there.
        for (int i = 0; i < 8; ++i)
            engine.Frame(c.Delta);
        EXPECT_EQ(std::count(Events().begin(), Events().end(), "A.end at frame " + std::to_string(c.Frame)),
                  1)
            << "delta " << c.Delta << ", wait " << c.Seconds;
    }
}

TEST_F(Frames, NextFrameResumesOncePerFrameEvenWhenStartedInUpdate)
{
    Probe* p = GameObject::Create("A")->AddComponent<Probe>();
    p->OnUpdate = [](Probe& self)
    {
        self.OnUpdate = nullptr;
        // Started inside Update of frame 1, the routine logs its first step immediately. The pass
        // that resumes routines must not pick it up again in that same frame, or "step at frame 1"
        // would appear twice.
        self.StartRoutine(Stepper(self, 3));
    };
    for (int i = 0; i < 5; ++i)
        Frame();
    Strings steps;
    for (const auto& e : EventsOf("A"))
        if (e.rfind("step", 0) == 0) steps.push_back(e);
    // The steps fall in frames 1 to 3 and the routine finishes in frame 4, so five frames leave
    // the live count at zero.
    EXPECT_EQ(steps, (Strings{"step at frame 1", "step at frame 2", "step at frame 3"}));
    EXPECT_EQ(Alive::s_Count, 0);
}

TEST_F(Frames, ARoutineIsDroppedWithItsComponent)
{
    Probe* p = GameObject::Create("A")->AddComponent<Probe>();
    p->StartRoutine(Stepper(*p, 100));
    Frame();
    ASSERT_EQ(Alive::s_Count, 1);
    // Destruction waits for the end of the frame, so the routine is resumed once more. The three
    // steps are one from StartRoutine, one from the first Frame and one from this last frame; the
    // Frame after that adds none.
    GameObject::Destroy(p);
    Frame();
    EXPECT_EQ(Alive::s_Count, 0) << "the routine's frame is freed with its component";
    Frame();
    EXPECT_EQ(
        std::count_if(Events().begin(), Events().end(), [](auto& e) { return e.find("step") != e.npos; }), 3);
}

TEST_F(Frames, ARoutineIsDroppedWhenItsObjectIsDeactivated)
{
    GameObject* a = GameObject::Create("A");
    Probe* p = a->AddComponent<Probe>();
    p->StartRoutine(Stepper(*p, 100));
    Frame();
    // Off and on again within one frame: the routine still ends.
    a->SetActive(false);
    a->SetActive(true);
    Events().clear();
    Frame();
    Frame();
    EXPECT_EQ(
        std::count_if(Events().begin(), Events().end(), [](auto& e) { return e.find("step") != e.npos; }), 0);
    EXPECT_EQ(Alive::s_Count, 0);
}

TEST_F(Frames, ARoutineOutlivesNothingWhenTheEngineGoes)
{
    {
        // The inner scope ends the engine while a routine is suspended with 99 steps left. Its
        // frame must be freed together with the engine's objects.
        ff::Engine engine;
        Probe* p = GameObject::Create("A")->AddComponent<Probe>();
        p->StartRoutine(Stepper(*p, 100));
        engine.Frame(0.1f);
        EXPECT_EQ(Alive::s_Count, 1);
    }
    EXPECT_EQ(Alive::s_Count, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Scenes

namespace
{
// Scenes built in code: "Level1" holds "Grid", "Level2" holds "Other".
void AddTestScenes(Engine& a_Engine)
{
    // A source is a pair of functions: the first says whether it knows a scene name, the second
    // fills the scene and reports success. Names that the first one refuses, such as "Nowhere",
    // count as unknown.
    a_Engine.AddSceneSource([](const std::string& n) { return n == "Level1" || n == "Level2"; },
                            [](const std::string& n, Scene&)
                            {
                                GameObject::Create(n == "Level1" ? "Grid" : "Other")->AddComponent<Probe>();
                                return true;
                            });
}
} // namespace

TEST_F(Frames, ASceneLoadsAtTheEndOfTheFrameAndKeepsWhatMustSurvive)
{
    AddTestScenes(m_Engine);
    ASSERT_TRUE(m_Engine.LoadSceneNow("Level1"));
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>();
    GameObject::Create("Held", keeper);
    // Marking the parent moves its whole tree to the persistent scene; Held is not marked itself
    // but must survive with Keeper.
    m_Engine.DontDestroyOnLoad(keeper);
    Ref<GameObject> grid = m_Engine.Find("Grid");
    ASSERT_TRUE(grid);
    Frame();
    Events().clear();

    grid->GetComponent<Probe>()->OnUpdate = [this](Probe&)
    {
        m_Engine.LoadScene("Nowhere");
        m_Engine.LoadScene("Level2"); // the last request of a frame wins
    };
    Frame();
    // Grid finishes its frame before the scene is replaced, so it gets LateUpdate after asking for
    // the load and then the normal end of a destroyed object.
    EXPECT_EQ(EventsOf("Grid"), (Strings{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(m_Engine.CurrentSceneName(), "Level2");
    EXPECT_TRUE(grid.IsNone());
    EXPECT_EQ(m_Engine.Find("Grid"), nullptr);
    ASSERT_NE(m_Engine.Find("Other"), nullptr);
    EXPECT_EQ(m_Engine.Find("Keeper"), keeper);
    EXPECT_EQ(m_Engine.Find("Held"), keeper->Child(0));
    EXPECT_EQ(keeper->OwnerScene(), &m_Engine.PersistentScene());
    EXPECT_EQ(keeper->Child(0)->OwnerScene(), &m_Engine.PersistentScene());

    Events().clear();
    Frame();
    EXPECT_EQ(EventsOf("Keeper"), (Strings{"Update", "LateUpdate"}));
    // Other was built and woken at the end of the previous frame, so its Start comes now. Keeper
    // was started long before and just goes on updating.
    EXPECT_EQ(EventsOf("Other"), (Strings{"Start", "Update", "LateUpdate"}));
}

TEST_F(Frames, AnUnknownSceneIsReportedAndTheCurrentOneStays)
{
    AddTestScenes(m_Engine);
    // The list gives scenes their positions, so LoadScene(0) means "Level1" and, with two entries,
    // position 7 lies outside it.
    m_Engine.SetSceneList({"Level1", "Level2"});
    EXPECT_TRUE(m_Engine.CanLoadScene("Level2"));
    EXPECT_FALSE(m_Engine.CanLoadScene("Level3"));
    m_Engine.LoadScene(0);
    Frame();
    ASSERT_EQ(m_Engine.CurrentSceneName(), "Level1");

    m_Engine.LoadScene("Level3");
    // Both bad requests must be reported, the first one too, although another request follows it
    // in the same frame. Neither may unload Level1.
    m_Engine.LoadScene(7);
    Frame();
    EXPECT_EQ(m_Engine.CurrentSceneName(), "Level1");
    EXPECT_NE(m_Engine.Find("Grid"), nullptr);
    EXPECT_TRUE(Logged("Level3"));
    EXPECT_TRUE(Logged("position 7"));
}

TEST_F(Frames, FindSkipsInactiveObjects)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Target", root);
    hidden->SetActive(false);
    // The hidden namesake comes first in the scene, so a search that ignored the active state
    // would return it instead of this one.
    GameObject* shown = GameObject::Create("Target", GameObject::Create("Other"));
    EXPECT_EQ(m_Engine.Find("Target"), shown);
    EXPECT_EQ(m_Engine.CurrentScene().Find("Target", true), hidden);
    root->SetActive(false);
    // Target is now switched on itself but sits under an inactive root. Find goes by the state in
    // the hierarchy, so the result stays the same.
    hidden->SetActive(true);
    EXPECT_EQ(m_Engine.Find("Target"), shown);
    EXPECT_EQ(m_Engine.Find("Nobody"), nullptr);
}
