// CPU particles: emission by rate and bursts, cycles, motion under gravity, looks over life, and the
// quads they draw as.
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <gtest/gtest.h>

namespace ff
{
namespace
{
// The tests drive particle systems by hand in fixed steps of a sixtieth of a second, so counts,
// positions and looks can be worked out beforehand. Each system comes from Make, which leaves it
// stopped and empty; a test then sets its fields, starts it with Play or spawns with Emit, and
// advances it with Run. Fields are set before Play or Emit, because spawning reads them. The last
// test loads a system from a data node instead.
constexpr float kStep = 1.0f / 60.0f;

class ParticleTest : public ::testing::Test
{
  protected:
    // Makes a system that emits nothing by itself and whose particles outlive the tests: the rate
    // is 0 and the lifetime 100 seconds. A test that is about emission or ageing overrides these.
    ParticleSystem* Make(glm::vec3 a_At = {0, 0, 0})
    {
        GameObject* o = GameObject::Create("Fx");
        o->GetTransform().SetPosition(a_At);
        ParticleSystem* ps = o->AddComponent<ParticleSystem>();
        ps->m_StartLifetime = {100, 100};
        ps->m_RateOverTime = 0;
        ps->Stop(true); // tests start the systems themselves
        return ps;
    }
    static void Run(ParticleSystem* a_Ps, float a_Seconds)
    {
        // Rounded, not truncated: 0.25 s is 15 steps, but a float quotient just below 15 would
        // otherwise lose one.
        for (int i = 0, n = static_cast<int>(std::lround(a_Seconds / kStep)); i < n; ++i)
            a_Ps->Simulate(kStep);
    }

    Engine m_Engine;
};

TEST_F(ParticleTest, EmitsByRateAndBurstsEveryCycle)
{
    // Expected counts follow from a cycle of one second. In 2.25 s a looping system passes time 0
    // of its cycle three times and 0.5 twice, giving 3 x 10 + 2 x 3 = 36. Without looping, 10 a
    // second stops after the first second, so 3 s still give 5 + 10.
    struct Case
    {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        float seconds;
        int expected;
    } cases[] = {
        {"rate only", 30, {}, true, 2.0f, 60},
        {"burst at the start", 0, {{0.0f, 10}}, false, 0.5f, 10},
        {"bursts repeat each loop", 0, {{0.0f, 10}, {0.5f, 3}}, true, 2.25f, 3 * 10 + 2 * 3},
        {"no second cycle without looping", 10, {{0.0f, 5}}, false, 3.0f, 5 + 10},
    };
    for (const Case& c : cases)
    {
        // A new system for each case, so no particles or cycle time carry over.
        ParticleSystem* ps = Make();
        ps->m_Duration = 1.0f;
        ps->m_RateOverTime = c.rate;
        ps->m_Bursts = c.bursts;
        ps->m_Looping = c.looping;
        ps->Play();
        Run(ps, c.seconds);
        // One particle of slack, since rounding may put an emission on either side of the last
        // step.
        EXPECT_NEAR(ps->ParticleCount(), c.expected, 1) << c.what;
    }
}

TEST_F(ParticleTest, PlayingAndStoppingFollowTheCycleAndTheParticles)
{
    ParticleSystem* ps = Make();
    ps->m_Duration = 0.5f;
    ps->m_Looping = false;
    ps->m_StartLifetime = {1.0f, 1.0f};
    ps->m_Bursts = {{0.0f, 4}};
    EXPECT_TRUE(ps->IsStopped());
    ps->Play();
    Run(ps, 0.25f);
    EXPECT_TRUE(ps->IsEmitting());
    // Now at 0.75 s: past the half-second cycle, but short of the particles' one-second life.
    Run(ps, 0.5f);
    EXPECT_FALSE(ps->IsEmitting()) << "the cycle is over";
    EXPECT_TRUE(ps->IsPlaying()) << "its particles still live";
    Run(ps, 0.5f);
    EXPECT_EQ(ps->ParticleCount(), 0) << "they lived one second";
    // The system counts as stopped by itself once its cycle is over and the last particle has
    // died.
    EXPECT_TRUE(ps->IsStopped());

    ps->m_Looping = true;
    ps->Play();
    Run(ps, 0.1f);
    // An explicit Stop takes effect at once, even with live particles, unlike a cycle that runs
    // out, where IsPlaying stays true until they die.
    ps->Stop();
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_EQ(ps->ParticleCount(), 4) << "stopping keeps the live particles";
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, ParticlesFlyUpAndFallUnderGravity)
{
    ParticleSystem* ps = Make({1, 2, 0});
    // Start values are ranges; equal ends take the chance out of them. With no spread either, the
    // particle flies straight along the emitter's up axis.
    ps->m_StartSpeed = {4, 4};
    ps->m_SpreadAngle = 0;
    // Emit works without Play, and Simulate moves the particles of a system that was never
    // started.
    ps->Emit(1);
    ASSERT_EQ(ps->ParticleCount(), 1);
    Run(ps, 1.0f);
    EXPECT_NEAR(ps->Particles()[0].m_Position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(ps->Particles()[0].m_Position.y, 6.0f, 1e-3f) << "4 units a second upwards";

    ParticleSystem* falling = Make();
    falling->m_StartSpeed = {4, 4};
    falling->m_SpreadAngle = 0;
    falling->m_GravityModifier = 1.0f;
    falling->Emit(1);
    Run(falling, 1.0f);
    // y = v t - g t^2 / 2, within the first-order error of one step per frame.
    const float exact = 4.0f - 0.5f * 9.81f;
    EXPECT_NEAR(falling->Particles()[0].m_Position.y, exact, 9.81f * kStep);
    EXPECT_NEAR(falling->Particles()[0].m_Velocity.y, 4.0f - 9.81f, 1e-3f);
}

TEST_F(ParticleTest, EmitterPlacementAndSimulationSpace)
{
    ParticleSystem* ps = Make({5, 0, 0});
    ps->GetTransform().SetLocalEulerAngles({0, 0, -90}); // up turns to +x
    ps->m_StartSpeed = {1, 1};
    ps->m_SpreadAngle = 0;
    ps->m_ShapeRadius = 0.5f;
    ps->Emit(20);
    for (const Particle& p : ps->Particles())
    {
        EXPECT_LE(glm::length(p.m_Position - glm::vec3(5, 0, 0)), 0.5f + 1e-4f) << "inside the disc";
        EXPECT_NEAR(p.m_Velocity.x, 1.0f, 1e-4f);
        EXPECT_NEAR(p.m_Velocity.y, 0.0f, 1e-4f);
    }
    // World-space particles stay where they are when the emitter moves; local ones move with it.
    const glm::vec3 before = ps->Particles()[0].m_Position;
    ps->GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(ps->Particles()[0].m_Position, before);
    // World-space positions are stored in world coordinates already, so they are drawn with the
    // identity matrix. Clearing the flag makes the emitter's own matrix apply instead.
    EXPECT_EQ(ps->DrawMatrix(), glm::mat4(1.0f));
    ps->m_WorldSpace = false;
    EXPECT_EQ(ps->DrawMatrix(), ps->GetTransform().LocalToWorld());
}

TEST_F(ParticleTest, LooksChangeOverLifeAndTheMeshHasAQuadEach)
{
    ParticleSystem* ps = Make();
    ps->m_StartLifetime = {2, 2};
    ps->m_StartSize = {1, 1};
    ps->m_StartColor = Color{1, 0.5f, 1, 1};
    ps->m_ColorOverLifetimeStart = Color{1, 1, 1, 1};
    ps->m_ColorOverLifetimeEnd = Color{0, 1, 1, 0};
    ps->m_SizeOverLifetime = {1, 3};
    ps->m_MaxParticles = 3;
    ps->Emit(5);
    EXPECT_EQ(ps->ParticleCount(), 3) << "capped";
    // Half of the two-second life. Red is 1 x 0.5, green 0.5 x 1 and alpha 1 x 0.5, since the
    // start colour is multiplied by the colour over life. The size is 1 x 2, halfway from 1 to 3.
    Run(ps, 1.0f);
    // A reference into the system's own list, so no step or Emit may run while it is in use.
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(ps->ParticleColor(p).r, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->ParticleColor(p).g, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->ParticleColor(p).a, 0.5f, 1e-3f);
    EXPECT_NEAR(ps->ParticleSize(p), 2.0f, 1e-3f);

    const uint64_t before = ps->MeshStamp();
    const Mesh& m = ps->BuildMesh();
    EXPECT_GT(ps->MeshStamp(), before);
    // Three particles with four corners each make 12 vertices; two triangles each make 3 x 6 = 18
    // indices, all in one submesh.
    ASSERT_EQ(m.m_Positions.size(), 12u);
    ASSERT_EQ(m.m_SubMeshes.size(), 1u);
    EXPECT_EQ(m.m_SubMeshes[0].m_Indices.size(), 18u);
    const ff::Color expected = ps->ParticleColor(p);
    EXPECT_EQ(m.m_Colors[0], glm::vec4(expected.r, expected.g, expected.b, expected.a));
    EXPECT_NEAR(m.m_Positions[2].x - m.m_Positions[0].x, 2.0f, 1e-3f) << "quad as wide as the particle";
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles)
{
    // Opens up disc radius, spread and speed, so that the seed shows in the result. Each call
    // makes a new system and sets the seed before Emit.
    auto positions = [this](int a_Seed)
    {
        ParticleSystem* ps = Make();
        ps->m_Seed = a_Seed;
        ps->m_ShapeRadius = 1;
        ps->m_SpreadAngle = 360;
        ps->m_StartSpeed = {1, 3};
        ps->Emit(8);
        Run(ps, 0.5f);
        std::vector<glm::vec3> out;
        for (const Particle& p : ps->Particles())
            out.push_back(p.m_Position);
        return out;
    };
    // Exact equality is fair here, as both runs do the same float operations in the same order.
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

TEST_F(ParticleTest, LoadsFromATemplateNode)
{
    ClassRegistry::Instance().Register<ParticleSystem>("ParticleSystem");
    std::vector<std::string> errors;
    nlohmann::json node = {{"name", "Sparks"},
                           {"components",
                            {{{"type", "ParticleSystem"},
                              {"m_Looping", false},
                              {"m_Bursts", {{{"time", 0.25}, {"count", 12}}}},
                              {"m_StartColor", {1, 0, 0}}}}}};
    GameObject* o = Resources::Build(node, nullptr, errors);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* ps = o->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->m_Looping);
    // 0.25 has an exact binary form, so the loaded time can be compared without a tolerance.
    EXPECT_EQ(ps->m_Bursts, (std::vector<ParticleBurst>{{0.25f, 12}}));
    // The data gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(ps->m_StartColor, (Color{1, 0, 0, 1}));

    // A bare number stands where a burst object with time and count belongs. The error must name
    // the field.
    nlohmann::json bad = {{"name", "Bad"}, {"components", {{{"type", "ParticleSystem"}, {"m_Bursts", {3}}}}}};
    errors.clear();
    Resources::Build(bad, nullptr, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("m_Bursts"), std::string::npos) << errors[0];
}
} // namespace
} // namespace ff
