// Looks that are re-created at every undo share what depends only on their shape: one crate mesh per
// box shape, one set of weld groups per part shape. Sharing must give what building anew gives.
#include "art/AnimatedMeshBridge.h"
#include "art/PieceLooks.h"

#include <gtest/gtest.h>

TEST(ArtSharing, CratesOfOneShapeShareAMeshThatMatchesAFreshBuild)
{
    const std::vector<ff::Point2DI> bar = {{0, 0}, {1, 0}}, ell = {{0, 0}, {1, 0}, {0, 1}};
    auto shared = ff::BoxLook::SharedCrate(bar);
    EXPECT_EQ(ff::BoxLook::SharedCrate(bar), shared);
    EXPECT_NE(ff::BoxLook::SharedCrate(ell), shared);
    EXPECT_NE(ff::BoxLook::SharedCrate({{0, 0}, {0, 1}}), shared); // same size, other shape
    auto fresh = ff::BoxLook::BuildBox(bar);
    EXPECT_EQ(shared->m_Positions, fresh->m_Positions);
    EXPECT_EQ(shared->m_Colors, fresh->m_Colors);
    ASSERT_EQ(shared->m_SubMeshes.size(), fresh->m_SubMeshes.size());
    for (size_t i = 0; i < fresh->m_SubMeshes.size(); ++i)
        EXPECT_EQ(shared->m_SubMeshes[i].m_Indices, fresh->m_SubMeshes[i].m_Indices);
}

TEST(ArtSharing, WeldGroupsFollowTheShapeTheyWereWorkedOutFor)
{
    // Two triangles meeting along an edge; the second one's copies of the edge weld to the first's.
    ff::Mesh mesh;
    mesh.m_Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh.m_Uvs.assign(6, glm::vec2(0.0f));
    mesh.m_SubMeshes = {{"M", {0, 1, 2, 3, 5, 4}}};
    const auto welded = ff::AnimatedMeshBridge::SharedWeldGroups(mesh);
    EXPECT_EQ(welded, ff::AnimatedMeshBridge::WeldGroups(mesh));
    EXPECT_EQ(welded[1], welded[3]);
    EXPECT_EQ(ff::AnimatedMeshBridge::SharedWeldGroups(mesh), welded);

    // Another shape with the same vertex count: its own groups, not the cached ones.
    ff::Mesh apart = mesh;
    apart.m_Positions[3] = {2, 0, 0};
    const auto separate = ff::AnimatedMeshBridge::SharedWeldGroups(apart);
    EXPECT_EQ(separate, ff::AnimatedMeshBridge::WeldGroups(apart));
    EXPECT_NE(separate[1], separate[3]);
    // The seam's u keeps vertices apart too.
    ff::Mesh seam = mesh;
    seam.m_Uvs[3].x = 1.0f;
    const auto seamWeld = ff::AnimatedMeshBridge::SharedWeldGroups(seam);
    EXPECT_NE(seamWeld[3], seamWeld[1]);
}
