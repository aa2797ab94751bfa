/*
 * Drives a private copy of a mesh from sampled vertex positions. Setup picks the animation group
 * and loads the mesh. Play and Queue then turn names into pointers into that group through Find
 * and line them up in m_PlayingQueue. Each frame Update hands the elapsed time to Advance, which
 * moves the clock of the front entry, and SetTime blends two samples into the mesh and raises its
 * revision. Names can be found only once Setup or SetAnimations has supplied a group.
 */
#include "animation/VertexAnimator.h"

#include "platform/files/MeshFile.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace ff
{
namespace
{
// Mesh files are read once and copied into each animator's own instance.
const Mesh* SharedMesh(const std::string& a_Path)
{
    static std::map<std::string, std::unique_ptr<Mesh>> s_Meshes;
    if (auto it = s_Meshes.find(a_Path); it != s_Meshes.end()) return it->second.get();
    std::string error;
    std::optional<Mesh> mesh = LoadMeshJson(Resources::DataDir() / a_Path, &error);
    if (!mesh) EngineLog("VertexAnimator: mesh " + a_Path + " cannot be used: " + error);
    // The slot is made even when loading failed. Its null pointer makes later requests for the
    // same path return null at once, so a bad file is read and logged only once.
    auto& slot = s_Meshes[a_Path];
    if (mesh) slot = std::make_unique<Mesh>(std::move(*mesh));
    return slot.get();
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Set-up

void VertexAnimator::Awake()
{
    EnsureMesh();
}

void VertexAnimator::Setup()
{
    m_Anims = VertexAnimationCache::Instance().GetAnimations(m_AnimFolder);
    // The path may have been filled in or changed since Awake; if not, this returns without
    // touching the mesh.
    EnsureMesh();
}

void VertexAnimator::EnsureMesh()
{
    if (m_MeshPath.empty() || m_MeshPath == m_LoadedMeshPath) return;
    // Noted before the load, so a path that fails is not tried again on the next call, and the
    // mesh keeps what it had.
    m_LoadedMeshPath = m_MeshPath;
    if (const Mesh* shared = SharedMesh(m_MeshPath))
    {
        // The assignment below would bring in the shared mesh's own revision. Carrying on from
        // this instance's number keeps it rising across a change of mesh: at revision 7 the new
        // mesh gets 8.
        const std::uint64_t revision = m_Mesh.m_Revision;
        m_Mesh = *shared;
        m_Mesh.m_Revision = revision + 1;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Playing

const PointCacheFile* VertexAnimator::Find(std::string_view a_Anim, std::string& a_Error) const
{
    if (m_Anims == nullptr)
    {
        a_Error = "there are no animations for the group \"" + m_AnimFolder + "\"";
        return nullptr;
    }
    auto it = m_Anims->find(std::string(a_Anim));
    if (it == m_Anims->end())
    {
        a_Error = "the group \"" + m_AnimFolder + "\" has no animation of that name";
        return nullptr;
    }
    return &it->second;
}

void VertexAnimator::Play(std::string_view a_Anim, PlayMode a_Mode, float a_Speed)
{
    // Cleared before the name is looked up, so an unknown name stops what was playing. PoseAnim
    // looks up first and leaves the queue alone on failure.
    m_PlayingQueue.clear();
    Queue(a_Anim, a_Mode, a_Speed);
}

void VertexAnimator::Queue(std::string_view a_Anim, PlayMode a_Mode, float a_Speed)
{
    std::string error;
    const PointCacheFile* anim = Find(a_Anim, error);
    if (anim == nullptr)
    {
        Utility::Log("Couldn't play animation: " + std::string(a_Anim) + "\n error was: " + error);
        return;
    }
    // The entry keeps the address of the animation, not a copy, so the group must outlive the
    // queue. The mesh does not change until the next Advance.
    m_PlayingQueue.emplace_back(a_Mode, *anim, a_Speed);
}

void VertexAnimator::PoseAnim(std::string_view a_Anim, float a_Time)
{
    std::string error;
    const PointCacheFile* anim = Find(a_Anim, error);
    if (anim == nullptr)
    {
        Utility::Log("Couldn't pose animation: " + std::string(a_Anim) + "\n error was: " + error);
        return;
    }
    // Without this, the next Advance would overwrite the pose with the playing animation.
    m_PlayingQueue.clear();
    SetTime(*anim, a_Time);
}

bool VertexAnimator::IsResolved()
{
    // Only the front entry counts: a busy animation waiting behind an idle one does not hold the
    // step until its turn comes.
    return m_PlayingQueue.empty() || m_PlayingQueue.front().PCF->m_IsIdle;
}

// ---------------------------------------------------------------------------------------------------------
// Lengths and poses

float VertexAnimator::GetLengthOf(const PointCacheFile& a_Anim)
{
    // With a sample rate of 1, 60 samples at 1/30 s last 2 s. Sample 59 is reached at 59/30 s and
    // is held for the remaining 1/30 s.
    return a_Anim.m_InverseFps * (a_Anim.m_SampleRate * static_cast<float>(a_Anim.SampleCount()));
}

float VertexAnimator::GetLength(std::string_view a_Anim)
{
    std::string error;
    const PointCacheFile* anim = Find(a_Anim, error);
    if (anim == nullptr)
    {
        Utility::Log(error);
        return 0.0f;
    }
    return GetLengthOf(*anim);
}

void VertexAnimator::SetTime(const PointCacheFile& a_Anim, float a_Time)
{
    const std::size_t samples = a_Anim.SampleCount();
    if (samples == 0) return; // an animation that failed to load has no pose to show
    const std::size_t points = a_Anim.PointCount();
    // An animator without a mesh file still gets positions to write to, one for each point.
    if (m_Mesh.VertexCount() == 0) m_Mesh.m_Positions.resize(points);
    // Both the copy and the blend write one position per point, so the counts must match or they
    // would run past the end of an array.
    if (m_Mesh.VertexCount() != points)
    {
        if (!m_ReportedMismatch)
            EngineLog("VertexAnimator on '" + GetGameObject().Name() + "': the mesh has " +
                      std::to_string(m_Mesh.VertexCount()) + " vertices, the animation " +
                      std::to_string(points) + " points; the mesh is left as it is");
        m_ReportedMismatch = true;
        return;
    }
    // Held inside the animation, so that a bad time or speed can never index outside the samples.
    float t = std::min(a_Time, GetLengthOf(a_Anim));
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
    if (!(t >= 0.0f)) t = 0.0f;
    const float f = t / a_Anim.m_InverseFps;
    const std::size_t last = samples - 1;
    // For example t = 0.05 s at 1/30 s gives f = 1.5: samples 1 and 2, weight 0.5 each. At the
    // full length f equals the sample count, one past the end, so both indices fall back to the
    // last sample.
    const std::size_t i0 = std::min(static_cast<std::size_t>(std::floor(f)), last);
    const std::size_t i1 = std::min(static_cast<std::size_t>(std::ceil(f)), last);
    const auto& a = a_Anim.m_VertexCoords[i0];
    if (i0 == i1)
        std::copy(a.begin(), a.end(), m_Mesh.m_Positions.begin());
    else
    {
        const auto& b = a_Anim.m_VertexCoords[i1];
        const float w = f - static_cast<float>(i0);
        for (std::size_t k = 0; k < points; ++k)
            m_Mesh.m_Positions[k] = a[k] * (1.0f - w) + b[k] * w;
    }
    ++m_Mesh.m_Revision;
}

// ---------------------------------------------------------------------------------------------------------
// Time

void VertexAnimator::Advance(float a_DeltaTime)
{
    if (m_PlayingQueue.empty()) return;
    PlayData& d = m_PlayingQueue.front();
    const float length = GetLengthOf(*d.PCF);
    bool complete = false;
    if (!(length > 0.0f))
        complete = true; // nothing to show: done at once, in either mode, rather than busy forever
    else
    {
        float t = d.Time + a_DeltaTime * d.Speed;
        // An infinite step or speed would turn into NaN in fmod and stay in d.Time for good.
        if (!std::isfinite(t)) t = 0.0f;
        if (d.PM == PlayMode::Loop)
        {
            t = std::fmod(t, length);
            // fmod keeps the sign, so playing backwards gives negative times: -0.5 in a 2 s loop
            // becomes 1.5.
            if (t < 0.0f) t += length;
        }
        else
            t = std::clamp(t, 0.0f, length);
        d.Time = t;
        SetTime(*d.PCF, t);
        // The exact comparison works because clamp returns length itself once t passes it. Time
        // beyond the end is dropped; the next entry starts from 0 in the next call.
        complete = d.Time == length;
    }
    if (!complete) return;
    // d refers into the vector and is no longer valid after the erase, so the pointer is taken out
    // first.
    const PointCacheFile* done = d.PCF;
    // Leave the queue before telling anyone, so that a listener that plays or queues the next
    // animation keeps it.
    m_PlayingQueue.erase(m_PlayingQueue.begin());
    // An entry holds no name, so the name is found by comparing addresses within the current
    // group. If the group was swapped after queuing, nothing matches and no event is raised.
    if (m_AnyAnimationCompleted.HasHandlers() && m_Anims != nullptr)
        for (const auto& [name, anim] : *m_Anims)
            if (&anim == done)
            {
                m_AnyAnimationCompleted.Invoke(name);
                break;
            }
}

void VertexAnimator::Update()
{
    Advance(Time::DeltaTime());
}
} // namespace ff
