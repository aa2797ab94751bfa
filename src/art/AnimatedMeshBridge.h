// AnimatedMeshBridge: shows the mesh that the object's VertexAnimator deforms. Whenever the animator's
// mesh has moved on (its revision), the bridge copies the vertices into the MeshFilter's mesh, works
// out smooth normals for the new shape and shades the vertices darker where the surface turns away
// from the viewer, which draws the soft outline of a part; then it marks the filter changed so that
// the renderer uploads it again.
//
// It catches up after every frame's updates and also right after a "Pose" message, so that a part
// made in the middle of a frame is drawn in its pose in that very frame.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ff
{
class AnimatedMeshBridge : public Component
{
  public:
    float m_RimShade = 0.42f;                       // vertex shade at the silhouette (1: no outline)
    std::string m_UnshadedMaterial = "SnakeEyeMat"; // a sub-mesh left unshaded (the eye)

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_RimShade", &AnimatedMeshBridge::m_RimShade);
        b.Field("m_UnshadedMaterial", &AnimatedMeshBridge::m_UnshadedMaterial);
        b.Message("Pose", &AnimatedMeshBridge::OnPose);
    }

    void Start() override { Sync(); }
    void LateUpdate() override { Sync(); }
    void OnPose(std::string) { Sync(); }

    // Copies the animator's mesh when it changed since the last copy; true when it did.
    bool Sync();
    const std::shared_ptr<Mesh>& Shown() const { return m_Out; }

    // Smooth normals of a_Mesh's triangles, vertices of one weld group sharing theirs.
    static void ComputeNormals(Mesh& a_Mesh, const std::vector<std::uint32_t>& a_Weld);
    // One weld group number per vertex: vertices at the same place with the same u share one.
    static std::vector<std::uint32_t> WeldGroups(const Mesh& a_Mesh);
    // The same, worked out once for each shape met (meshes with the same places and u's).
    static std::vector<std::uint32_t> SharedWeldGroups(const Mesh& a_Mesh);
    // The outline shade of a surface with normal a_Normal (the viewer looks along +z).
    static float RimShade(const glm::vec3& a_Normal, float a_Rim);

  private:
    std::shared_ptr<Mesh> m_Out;
    std::vector<std::uint32_t> m_Weld;
    std::vector<bool> m_Unshaded;
    std::uint64_t m_SeenRevision = std::numeric_limits<std::uint64_t>::max();
};
} // namespace ff
