// VertexAnimator: plays point-cache animations (VertexAnimationCache) on the mesh of its own object
// by overwriting the mesh's vertex positions every frame. Each snake body part carries one.
//
// It keeps a queue of animations; the first entry is the one playing, and it leaves the queue in the
// frame it reaches its end (the final pose stays on the mesh). It tells the grid's step cycle whether
// it is still busy (IIsResolved: an idle animation never holds the step) and raises
// m_AnyAnimationCompleted with the animation's name when a queued animation has run to its end.
//
// Per frame step, on the first entry d of length L (seconds): t = d.Time + delta x d.Speed, wrapped
// (Loop) or held at L (ToEnd); the mesh shows the animation at t; when t equals L the entry is done.
// The mesh shows time t as frame f = t x 30: samples floor(f) and ceil(f) (both held at the last
// sample) blended linearly.
//
// Fields (level data): "m_AnimFolder", the animation group of this model in the store ("Head"), and
// "m_MeshPath", the mesh file under the data folder ("Meshes/SnakeHead.json") that this animator
// deforms; the object's renderer draws GetMesh().
#pragma once

#include "animation/VertexAnimationCache.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/IIsResolved.h"

#include <string>
#include <string_view>
#include <vector>

namespace ff
{
class VertexAnimator : public Component, public IIsResolved
{
  public:
    enum class PlayMode
    {
        ToEnd = 0, // play once and stop on the last frame
        Loop = 1,  // wrap around forever
    };

    struct PlayData
    {
        PlayMode PM;
        const PointCacheFile* PCF; // shared with the store, never changed
        float Speed;
        float Time = 0.0f; // seconds into the animation
        PlayData(PlayMode a_PM, const PointCacheFile& a_PCF, float a_Speed)
            : PM(a_PM), PCF(&a_PCF), Speed(a_Speed)
        {
        }
    };

    using AnimationEvent = Event<const std::string&>; // (a_Animaton)

    // ---- fields
    std::string m_AnimFolder;
    std::string m_MeshPath;
    const VertexAnimationCache::AnimationMap* m_Anims = nullptr; // this model's group; none before Setup
    std::vector<PlayData> m_PlayingQueue;
    AnimationEvent m_AnyAnimationCompleted;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_AnimFolder", &VertexAnimator::m_AnimFolder);
        b.Field("m_MeshPath", &VertexAnimator::m_MeshPath);
        b.Message("Setup", &VertexAnimator::Setup);
    }

    // ---- set-up
    // Takes this model's group from the store (the first call anywhere builds the store) and loads the mesh.
    void Setup();
    // Uses a group of animations other than the store's (tests, tools); nullptr: none.
    void SetAnimations(const VertexAnimationCache::AnimationMap* a_Anims) { m_Anims = a_Anims; }

    // ---- playing
    // Empties the queue, then queues a_Anim: it starts on the next frame step from time 0.
    void Play(std::string_view a_Anim, PlayMode a_Mode, float a_Speed);
    // Appends a_Anim; a name the group does not have queues nothing and says so on the diagnostic log.
    void Queue(std::string_view a_Anim, PlayMode a_Mode, float a_Speed);
    // Empties the queue and shows a_Anim at a_Time at once (a missing name changes nothing).
    void PoseAnim(std::string_view a_Anim, float a_Time);
    bool Playing() const { return !m_PlayingQueue.empty(); }
    bool IsResolved() override;

    // ---- lengths and poses
    // Seconds: 1/30 x sample rate x samples.
    static float GetLengthOf(const PointCacheFile& a_Anim);
    // The length of a named animation; 0 when the group does not have it.
    float GetLength(std::string_view a_Anim);
    // Shows a_Anim at a_Time (held between 0 and its length) on the mesh.
    void SetTime(const PointCacheFile& a_Anim, float a_Time);

    // ---- the mesh this animator deforms (the object's own instance)
    const Mesh& GetMesh() const { return m_Mesh; }
    Mesh& GetMesh() { return m_Mesh; }

    // ---- time
    // One frame step of a_DeltaTime seconds (see the top of this file); Update does it every frame.
    void Advance(float a_DeltaTime);
    void Awake() override;
    void Update() override;

  private:
    const PointCacheFile* Find(std::string_view a_Anim, std::string& a_Error) const;
    void EnsureMesh();

    Mesh m_Mesh;
    std::string m_LoadedMeshPath;
    bool m_ReportedMismatch = false;
};
} // namespace ff
