/*
 * Runs a particle effect on the CPU and turns it into a mesh. Update hands the frame time to
 * Simulate, which first moves and removes live particles, then adds new ones through Emit and
 * EmitOne. Both halves work on m_Particles, which BuildMesh later reads to write one quad per
 * particle. Every random value advances one generator state, so with a fixed seed the order of the
 * draws in EmitOne decides how the effect looks.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/render/QualitySettings.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ff
{
namespace
{
constexpr float kGravity = 9.81f;

Color Lerp(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Multiply(const Color& a, const Color& b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

void to_json(nlohmann::json& a_Json, const ParticleBurst& a_Burst)
{
    a_Json = nlohmann::json{{"time", a_Burst.m_Time}, {"count", a_Burst.m_Count}};
}

void from_json(const nlohmann::json& a_Json, ParticleBurst& a_Burst)
{
    // The missing keys below fall back to 0, but value() works on objects only, so other JSON is
    // refused here with a message that shows the expected form.
    if (!a_Json.is_object())
        throw nlohmann::json::type_error::create(302, "a burst is {\"time\": seconds, \"count\": n}",
                                                 &a_Json);
    a_Burst.m_Time = a_Json.value("time", 0.0f);
    a_Burst.m_Count = a_Json.value("count", 0);
}

// ---------------------------------------------------------------------------------------------------------
// Random numbers: splitmix64, the system's own

void ParticleSystem::SeedIfNeeded()
{
    // Seeding happens once, at the first draw: changing m_Seed later has no effect, and Play()
    // does not restart the sequence.
    if (m_Seeded) return;
    m_Seeded = true;
    m_RngState = m_Seed != 0 ? static_cast<uint64_t>(m_Seed)
                             : static_cast<uint64_t>(GetInstanceID()) * 0x9E3779B97F4A7C15ull;
}

float ParticleSystem::NextRandom()
{
    SeedIfNeeded();
    uint64_t z = (m_RngState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is
    // never reached.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

float ParticleSystem::RandomIn(const glm::vec2& a_Range)
{
    return a_Range.x + (a_Range.y - a_Range.x) * NextRandom();
}

// ---------------------------------------------------------------------------------------------------------
// Playing

void ParticleSystem::Awake()
{
    if (m_PlayOnAwake) Play();
}

void ParticleSystem::Update()
{
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play()
{
    // The cycle restarts from 0 and the fraction of a particle still owed is dropped.
    m_Emitting = true;
    m_Finishing = false;
    m_Time = 0.0f;
    m_EmitAccumulator = 0.0f;
}

void ParticleSystem::Stop(bool a_Clear)
{
    m_Emitting = false;
    m_Finishing = false;
    if (a_Clear) Clear();
}

void ParticleSystem::Clear()
{
    m_Particles.clear();
}

void ParticleSystem::Emit(int a_Count)
{
    for (int i = 0; i < a_Count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne()
{
    // At the cap the particle is dropped before any random draw, so the generator does not advance
    // for it. A negative cap counts as 0.
    if (static_cast<int>(m_Particles.size()) >= std::max(0, m_MaxParticles)) return;
    Particle p;
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    // A point of the disc (uniform over its area) and a direction within the spread around +y.
    const float r = m_ShapeRadius * std::sqrt(NextRandom());
    const float phi = twoPi * NextRandom();
    // The spread is the full width of the fan: 30 degrees gives angles from -15 to +15 around +y.
    const float spread = std::clamp(m_SpreadAngle, 0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
    const float angle = (NextRandom() - 0.5f) * spread;
    glm::vec3 offset{r * std::cos(phi), r * std::sin(phi), 0.0f};
    glm::vec3 direction{-std::sin(angle), std::cos(angle), 0.0f};
    const float speed = RandomIn(m_StartSpeed);
    if (m_WorldSpace)
    {
        // World-space particles take the emitter's placement once, at birth, and do not follow it
        // afterwards. The velocity gets the rotation only, so scale does not change the speed.
        const Transform& t = GetTransform();
        p.m_Position = t.TransformPoint(offset);
        p.m_Velocity = t.Rotation() * direction * speed;
    }
    else
    {
        p.m_Position = offset;
        p.m_Velocity = direction * speed;
    }
    // The floor keeps the lifetime above zero, which the division in NormalizedAge relies on.
    p.m_Lifetime = std::max(1e-4f, RandomIn(m_StartLifetime));
    p.m_StartSize = RandomIn(m_StartSize);
    p.m_StartColor = m_StartColor;
    m_Particles.push_back(p);
}

void ParticleSystem::Simulate(float a_Seconds)
{
    const float dt = std::max(0.0f, a_Seconds);

    // ---- the live particles age and move
    glm::vec3 gravity{0.0f, -kGravity * m_GravityModifier, 0.0f};
    // Local particles are turned by DrawMatrix() when drawn, so gravity is turned back first to
    // still point down in the world.
    if (!m_WorldSpace) gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    // This form stays within (0, 1] however long the step, so damping cannot reverse a velocity:
    // damping 2 over 0.5 s gives 1 / (1 + 1) = 0.5.
    const float damping = 1.0f / (1.0f + std::max(0.0f, m_Damping) * dt);
    for (Particle& p : m_Particles)
    {
        p.m_Age += dt;
        p.m_Velocity = (p.m_Velocity + gravity * dt) * damping;
        p.m_Position += p.m_Velocity * dt;
    }
    // Removal comes before emission so that dead particles free their places under m_MaxParticles.
    // New ones first move in the next step.
    std::erase_if(m_Particles, [](const Particle& p) { return p.m_Age >= p.m_Lifetime; });

    // ---- emission over [m_Time, m_Time + dt) of the cycle
    if (!m_Emitting) return;
    const float duration = std::max(1e-3f, m_Duration);
    float from = m_Time;
    float left = dt;
    // Each pass covers the time up to the cycle's end or the step's end. With a 5 s cycle at 4.9
    // and a step of 0.3, the first pass covers 4.9 to 5, the second 0 to 0.2. The guard bounds the
    // passes when cycles are very short.
    for (int guard = 0; guard < 1000; ++guard)
    {
        const float to = std::min(duration, from + left);
        // The half-open interval fires a burst once per cycle: one exactly at the end of a step
        // waits for the next step. A burst at or past the duration does not fire.
        for (const ParticleBurst& b : m_Bursts)
            if (b.m_Time >= from && b.m_Time < to) Emit(b.m_Count);
        m_EmitAccumulator += std::max(0.0f, m_RateOverTime) * QualitySettings::ParticleScale() * (to - from);
        // Whole particles are emitted and the fraction is carried over: at 10 a second and full
        // scale, a 0.25 s step gives 2.5, so 2 now and 0.5 kept for the next step.
        const int whole = static_cast<int>(m_EmitAccumulator);
        m_EmitAccumulator -= static_cast<float>(whole);
        Emit(whole);
        left -= to - from;
        from = to;
        if (from < duration) break;
        // The cycle is over.
        if (!m_Looping)
        {
            m_Emitting = false;
            // Keeps IsPlaying() true until the last live particle is gone.
            m_Finishing = true;
            break;
        }
        from = 0.0f;
        if (left <= 0.0f) break;
    }
    m_Time = m_Emitting ? from : duration;
}

// ---------------------------------------------------------------------------------------------------------
// Looks over life

Color ParticleSystem::ParticleColor(const Particle& a_Particle) const
{
    const float t = std::clamp(a_Particle.NormalizedAge(), 0.0f, 1.0f);
    return Multiply(a_Particle.m_StartColor, Lerp(m_ColorOverLifetimeStart, m_ColorOverLifetimeEnd, t));
}

float ParticleSystem::ParticleSize(const Particle& a_Particle) const
{
    const float t = std::clamp(a_Particle.NormalizedAge(), 0.0f, 1.0f);
    // A start size of 0.2 with factors 1 to 0 gives 0.1 at half the lifetime.
    return a_Particle.m_StartSize *
           (m_SizeOverLifetime.x + (m_SizeOverLifetime.y - m_SizeOverLifetime.x) * t);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

const Mesh& ParticleSystem::BuildMesh()
{
    m_Mesh.m_Positions.clear();
    m_Mesh.m_Normals.clear();
    m_Mesh.m_Uvs.clear();
    m_Mesh.m_Colors.clear();
    m_Mesh.m_SubMeshes.resize(1);
    std::vector<uint32_t>& idx = m_Mesh.m_SubMeshes[0].m_Indices;
    idx.clear();
    static const glm::vec2 kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const Particle& p : m_Particles)
    {
        const float size = ParticleSize(p);
        const Color c = ParticleColor(p);
        const auto base = static_cast<uint32_t>(m_Mesh.m_Positions.size());
        for (const glm::vec2& k : kCorners)
        {
            m_Mesh.m_Positions.push_back(p.m_Position + glm::vec3(k * size, 0.0f));
            m_Mesh.m_Normals.emplace_back(0.0f, 0.0f, -1.0f);
            m_Mesh.m_Uvs.push_back(k + glm::vec2(0.5f));
            m_Mesh.m_Colors.emplace_back(c.r, c.g, c.b, c.a);
        }
        // Two triangles share the quad's four vertices; the second particle has base 4 and gets 4,
        // 5, 6 and 4, 6, 7.
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The same Mesh object is refilled each time, so its address cannot reveal a change; the new
    // stamp does.
    m_MeshStamp = NextMeshChangeStamp();
    return m_Mesh;
}

glm::mat4 ParticleSystem::DrawMatrix() const
{
    return m_WorldSpace ? glm::mat4(1.0f) : GetTransform().LocalToWorld();
}

std::shared_ptr<Texture> ParticleSystem::DrawTexture() const
{
    return m_Texture != nullptr ? m_Texture : Texture::SoftDot();
}

const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial()
{
    static const std::shared_ptr<Material> material = Material::Create("Particle", "Default Particle");
    return material;
}
} // namespace ff
