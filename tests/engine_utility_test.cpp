// Tree searches, rounding and the seeded random numbers.
#include "engine_probe.h"

#include "platform/scene/Random.h"
#include "platform/scene/Utility.h"

#include <map>

using namespace ff;

using Utilities = seamtest::EngineTest;

TEST_F(Utilities, RecurseFindLooksAtDirectChildrenFirst)
{
    //  Root
    //  ├── A ── Target (deep)
    //  └── Target (shallow) ── Target (below shallow)
    GameObject* root = GameObject::Create("Root");
    // A is created before the shallow Target, so a plain depth-first search would meet the deep
    // one first and fail the first check.
    GameObject* a = GameObject::Create("A", root);
    GameObject* deep = GameObject::Create("Target", a);
    GameObject* shallow = GameObject::Create("Target", root);
    GameObject* below = GameObject::Create("Target", shallow);

    EXPECT_EQ(Utility::RecurseFind("Target", root), shallow);
    EXPECT_EQ(Utility::RecurseFind("Target", a), deep);
    EXPECT_EQ(Utility::RecurseFind("Root", root), nullptr) << "the object itself is not searched";
    EXPECT_EQ(Utility::RecurseFind("Target", nullptr), nullptr);
    // Finding all goes depth first, so deep comes ahead of shallow, and the search continues below
    // a match.
    EXPECT_EQ(Utility::RecurseFindAll("Target", root), (std::vector<GameObject*>{deep, shallow, below}));
}

TEST_F(Utilities, FindWithScriptSearchesBelowIncludingInactiveAndAbove)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* off = GameObject::Create("Off", root);
    GameObject* leaf = GameObject::Create("Leaf", off);
    off->SetActive(false);
    // Its parent is switched off, so the downward search must not skip inactive branches to find
    // it.
    auto* pinger = leaf->AddComponent<seamtest::Pinger>();
    auto* top = root->AddComponent<seamtest::Probe>();

    EXPECT_EQ(Utility::FindChildWithScript<seamtest::IPing>(root), pinger);
    EXPECT_EQ(Utility::FindParentWithScript<seamtest::Probe>(leaf), top);
    EXPECT_EQ(Utility::FindParentWithScript<seamtest::Pinger>(root), nullptr);
}

TEST(Utility, RoundHalvesToEvenAndGetOrCreateStoresTheDefault)
{
    // Halves go to the even neighbour: 0.5 gives 0 and 2.5 gives 2, where std::round would give 1
    // and 3. A result of -0.0 for -0.5 also passes, since it equals 0.0.
    const struct
    {
        float In, Out;
    } cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},  {2.5f, 2.0f},  {-0.5f, 0.0f},
                 {-1.5f, -2.0f}, {0.49f, 0.0f}, {2.51f, 3.0f}, {-2.7f, -3.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(Utility::RoundHalfEven(c.In), c.Out) << c.In;
    EXPECT_EQ(Utility::Round({0.5f, 1.5f, -2.5f}), glm::vec3(0, 2, -2));

    std::map<std::string, int> m;
    // The result is a reference into the map: 3 is stored and raised to 4 in place. The 100 in the
    // next call is ignored because the key exists.
    Utility::GetOrCreate(m, std::string("a"), 3) += 1;
    EXPECT_EQ(Utility::GetOrCreate(m, std::string("a"), 100), 4);
    EXPECT_EQ(m.size(), 1u);
}

TEST(Random, ASeedGivesTheSameNumbersWithinTheirRanges)
{
    auto draw = []
    {
        std::vector<float> out;
        for (int i = 0; i < 200; ++i)
        {
            float f = Random::Range(-2.0f, 3.0f);
            int n = Random::Range(4, 7);
            // The upper bound is excluded for integers, leaving 4, 5 and 6, while the float range
            // may return its upper end.
            EXPECT_GE(f, -2.0f);
            EXPECT_LE(f, 3.0f);
            EXPECT_GE(n, 4);
            EXPECT_LT(n, 7);
            out.push_back(f);
            out.push_back(static_cast<float>(n));
            out.push_back(Random::Value());
        }
        return out;
    };
    // Seeding restarts the whole sequence, so both runs must draw the same kinds of number in the
    // same order, which the shared lambda ensures.
    Random::Seed(99);
    std::vector<float> first = draw();
    Random::Seed(99);
    EXPECT_EQ(draw(), first);
    Random::Seed(100);
    EXPECT_NE(draw(), first);
    // With the upper bound excluded, 5 to 5 holds no number; an empty or reversed range gives its
    // first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 1.0f), 2.0f);
}
