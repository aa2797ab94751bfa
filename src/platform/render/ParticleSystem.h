// ParticleSystem: simple CPU particles drawn as textured quads in the emitter's xy plane.
//
// While it plays, the system emits m_RateOverTime particles a second and the bursts of m_Bursts at
// their times within each cycle of m_Duration seconds; a looping system starts a new cycle when one
// ends, a system that does not loop stops emitting. Each particle starts at a random point of a disc of
// m_ShapeRadius around the emitter, moving along the emitter's up (+y) turned by a random angle within
// m_SpreadAngle degrees (360: any direction), with a lifetime, speed and size drawn from the [min, max]
// pairs. Every step it falls by m_GravityModifier x 9.81 units/s² (world -y), slows by m_Damping per
// second, and takes its colour (start colour x the colour-over-life blend) and size (start size x the
// size-over-life blend) from its age over its lifetime.
//
// A system is a Renderer: slot 0 is its material (a built-in "Particle" material when none), drawn
// with m_Texture (a soft dot when none) unless the material has a main texture of its own.
//
// Random numbers come from the system's own generator (seeded with m_Seed, or from the object's
// creation order when 0), so effects never disturb the game's random sequence.
#pragma once

#include "platform/render/Renderers.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace ff
{
struct ParticleBurst
{
    float m_Time = 0.0f; // seconds into the cycle, in [0, duration)
    int m_Count = 0;
    bool operator==(const ParticleBurst&) const = default;
};
void to_json(nlohmann::json& a_Json, const ParticleBurst& a_Burst);
void from_json(const nlohmann::json& a_Json, ParticleBurst& a_Burst); // {"time": t, "count": n}

struct Particle
{
    glm::vec3 m_Position{0.0f}; // world, or the emitter's local space when m_WorldSpace is off
    glm::vec3 m_Velocity{0.0f};
    float m_Age = 0.0f;
    float m_Lifetime = 1.0f;
    float m_StartSize = 1.0f;
    Color m_StartColor{1, 1, 1, 1};

    float NormalizedAge() const { return m_Lifetime > 0.0f ? m_Age / m_Lifetime : 1.0f; }
};

class ParticleSystem : public Renderer
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        Renderer::Describe(b);
        b.Field("m_Duration", &ParticleSystem::m_Duration);
        b.Field("m_Looping", &ParticleSystem::m_Looping);
        b.Field("m_PlayOnAwake", &ParticleSystem::m_PlayOnAwake);
        b.Field("m_StartLifetime", &ParticleSystem::m_StartLifetime);
        b.Field("m_StartSpeed", &ParticleSystem::m_StartSpeed);
        b.Field("m_StartSize", &ParticleSystem::m_StartSize);
        b.Field("m_StartColor", &ParticleSystem::m_StartColor);
        b.Field("m_GravityModifier", &ParticleSystem::m_GravityModifier);
        b.Field("m_Damping", &ParticleSystem::m_Damping);
        b.Field("m_RateOverTime", &ParticleSystem::m_RateOverTime);
        b.Field("m_Bursts", &ParticleSystem::m_Bursts);
        b.Field("m_MaxParticles", &ParticleSystem::m_MaxParticles);
        b.Field("m_ShapeRadius", &ParticleSystem::m_ShapeRadius);
        b.Field("m_SpreadAngle", &ParticleSystem::m_SpreadAngle);
        b.Field("m_WorldSpace", &ParticleSystem::m_WorldSpace);
        b.Field("m_ColorOverLifetimeStart", &ParticleSystem::m_ColorOverLifetimeStart);
        b.Field("m_ColorOverLifetimeEnd", &ParticleSystem::m_ColorOverLifetimeEnd);
        b.Field("m_SizeOverLifetime", &ParticleSystem::m_SizeOverLifetime);
        b.Field("m_Texture", &ParticleSystem::m_Texture);
        b.Field("m_Seed", &ParticleSystem::m_Seed);
    }

    // ---- settings (level data)
    float m_Duration = 5.0f;
    bool m_Looping = true;
    bool m_PlayOnAwake = true;
    glm::vec2 m_StartLifetime{1.0f, 1.0f}; // seconds, [min, max]
    glm::vec2 m_StartSpeed{1.0f, 1.0f};    // units a second, [min, max]
    glm::vec2 m_StartSize{0.2f, 0.2f};     // units, [min, max]
    Color m_StartColor{1, 1, 1, 1};
    float m_GravityModifier = 0.0f;
    float m_Damping = 0.0f;
    float m_RateOverTime = 10.0f;
    std::vector<ParticleBurst> m_Bursts;
    int m_MaxParticles = 1000;
    float m_ShapeRadius = 0.0f;
    float m_SpreadAngle = 30.0f;
    bool m_WorldSpace = true;
    Color m_ColorOverLifetimeStart{1, 1, 1, 1};
    Color m_ColorOverLifetimeEnd{1, 1, 1, 1};
    glm::vec2 m_SizeOverLifetime{1.0f, 1.0f}; // size factor at birth and at death
    std::shared_ptr<Texture> m_Texture;
    int m_Seed = 0;

    // ---- playing
    void Play();                     // starts a new cycle (keeps the live particles)
    void Stop(bool a_Clear = false); // stops emitting; with a_Clear the live particles end at once
    void Clear();                    // ends every live particle at once
    void Emit(int a_Count);          // emits now, whether playing or not
    void Simulate(float a_Seconds);  // ages, moves and emits over that time (Update does it each frame)
    bool IsEmitting() const { return m_Emitting; }
    // Emitting, or done with its cycle on its own while particles still live; false after Stop().
    bool IsPlaying() const { return m_Emitting || (m_Finishing && !m_Particles.empty()); }
    bool IsStopped() const { return !IsPlaying(); }
    bool IsAlive() const { return m_Emitting || !m_Particles.empty(); }
    float CycleTime() const { return m_Time; }

    // ---- the particles
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& Particles() const { return m_Particles; }
    Color ParticleColor(const Particle& a_Particle) const;
    float ParticleSize(const Particle& a_Particle) const;

    // ---- drawing
    // The quads of the live particles (rebuilt on each call), in the space that DrawMatrix() maps to
    // the world; vertex colours carry each particle's colour.
    const Mesh& BuildMesh();
    glm::mat4 DrawMatrix() const;
    uint64_t MeshStamp() const { return m_MeshStamp; }
    std::shared_ptr<Texture> DrawTexture() const;
    static const std::shared_ptr<Material>& DefaultMaterial();

    void Awake() override;
    void Update() override;

  private:
    void SeedIfNeeded();
    float NextRandom(); // [0, 1)
    float RandomIn(const glm::vec2& a_Range);
    void EmitOne();

    std::vector<Particle> m_Particles;
    Mesh m_Mesh;
    uint64_t m_MeshStamp = 0;
    uint64_t m_RngState = 0;
    bool m_Seeded = false;
    bool m_Emitting = false;
    bool m_Finishing = false; // the cycle ended on its own (not stopped)
    float m_Time = 0.0f;
    float m_EmitAccumulator = 0.0f;
};
} // namespace ff
