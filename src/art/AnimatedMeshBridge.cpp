/*
 * Turns an animator's current mesh into a shaded copy on the MeshFilter, with fresh normals and a
 * grey rim shade as vertex colours. Sync rebuilds the copy, its weld groups and its unshaded marks
 * when the copy no longer fits, and otherwise takes over positions only. Weld groups join vertices
 * that share a place and u, so that ComputeNormals can sum faces across a seam. They are cached by
 * mesh content and shared between bridges.
 */
#include "art/AnimatedMeshBridge.h"

#include "animation/VertexAnimator.h"
#include "platform/render/Renderers.h"
#include "platform/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace ff
{
// Returns true only when the copy was rewritten; a missing component, an empty source or an
// unchanged revision leaves it as it is.
bool AnimatedMeshBridge::Sync()
{
    auto* animator = GetComponent<VertexAnimator>();
    auto* filter = GetComponent<MeshFilter>();
    if (animator == nullptr || filter == nullptr) return false;
    const Mesh& source = animator->GetMesh();
    if (source.VertexCount() == 0) return false;
    // Also true when the filter was given another mesh. A source with an unchanged vertex count
    // must keep its triangles and uvs, because later passes copy only its positions.
    const bool fresh =
        m_Out == nullptr || m_Out->VertexCount() != source.VertexCount() || filter->SharedMesh() != m_Out;
    if (!fresh && source.m_Revision == m_SeenRevision) return false;

    if (fresh)
    {
        m_Out = std::make_shared<Mesh>(source);
        // Taken from the pose at this moment and kept while only positions change, so vertices
        // that meet or part during the animation keep their groups.
        m_Weld = SharedWeldGroups(*m_Out);
        m_Unshaded.assign(m_Out->VertexCount(), false);
        for (const SubMesh& sub : m_Out->m_SubMeshes)
            if (!m_UnshadedMaterial.empty() && sub.m_Material == m_UnshadedMaterial)
                for (std::uint32_t i : sub.m_Indices)
                    m_Unshaded[i] = true;
        filter->SetSharedMesh(m_Out);
    }
    else
        m_Out->m_Positions = source.m_Positions;

    // Has to run before the loop below, which shades by the new normals.
    ComputeNormals(*m_Out, m_Weld);
    m_Out->m_Colors.resize(m_Out->VertexCount());
    for (size_t i = 0; i < m_Out->VertexCount(); ++i)
    {
        const float shade = m_Unshaded[i] ? 1.0f : RimShade(m_Out->m_Normals[i], m_RimShade);
        m_Out->m_Colors[i] = glm::vec4(shade, shade, shade, 1.0f);
    }
    m_SeenRevision = source.m_Revision;
    // The copy was changed in place behind the same pointer, so the revision and the mark are what
    // tell of the change.
    ++m_Out->m_Revision;
    filter->MarkMeshChanged();
    return true;
}

std::vector<std::uint32_t> AnimatedMeshBridge::WeldGroups(const Mesh& a_Mesh)
{
    // Places are compared on a fine grid, so that the doubled seam of a tube closes without a crease.
    auto key = [](float a_V) { return static_cast<long>(std::lround(a_V * 4096.0f)); };
    // Groups are numbered from 0 in the order first met: places A, B, A give 0, 1, 0. On the grid
    // 0.5 and 0.50001 both become 2048 and weld.
    std::map<std::tuple<long, long, long, long>, std::uint32_t> groups;
    std::vector<std::uint32_t> out(a_Mesh.VertexCount());
    for (size_t i = 0; i < a_Mesh.VertexCount(); ++i)
    {
        const glm::vec3& p = a_Mesh.m_Positions[i];
        // Vertices at one place with different u stay in separate groups and keep their crease. A
        // missing uv counts as 0.
        const float u = i < a_Mesh.m_Uvs.size() ? a_Mesh.m_Uvs[i].x : 0.0f;
        auto [it, added] = groups.try_emplace({key(p.x), key(p.y), key(p.z), key(u)},
                                              static_cast<std::uint32_t>(groups.size()));
        out[i] = it->second;
    }
    return out;
}

namespace
{
float UOf(const Mesh& a_Mesh, size_t a_Vertex)
{
    return a_Vertex < a_Mesh.m_Uvs.size() ? a_Mesh.m_Uvs[a_Vertex].x : 0.0f;
}

// What the weld groups depend on: every vertex's place and u.
struct WeldEntry
{
    std::vector<glm::vec3> m_Positions;
    std::vector<float> m_Us;
    std::vector<std::uint32_t> m_Weld;

    bool Matches(const Mesh& a_Mesh) const
    {
        // Compared exactly, because equal hashes alone do not prove equal meshes.
        if (m_Positions != a_Mesh.m_Positions) return false;
        for (size_t i = 0; i < m_Us.size(); ++i)
            if (m_Us[i] != UOf(a_Mesh, i)) return false;
        return true;
    }
};

std::uint64_t WeldHashOf(const Mesh& a_Mesh)
{
    // Works on raw bytes, so 0.0 and -0.0 hash differently although they compare equal; that costs
    // a second entry, not a wrong result.
    std::uint64_t h = 1469598103934665603ull; // FNV-1a over the bytes
    auto feed = [&h](const void* a_Data, size_t a_Bytes)
    {
        const auto* p = static_cast<const unsigned char*>(a_Data);
        for (size_t i = 0; i < a_Bytes; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    feed(a_Mesh.m_Positions.data(), a_Mesh.m_Positions.size() * sizeof(glm::vec3));
    for (size_t i = 0; i < a_Mesh.VertexCount(); ++i)
    {
        const float u = UOf(a_Mesh, i);
        feed(&u, sizeof u);
    }
    return h;
}
} // namespace

// The hash only picks candidates, and the multimap lets different meshes with the same hash stand
// side by side. Callers get a copy, so emptying the cache does not touch groups already handed
// out.
std::vector<std::uint32_t> AnimatedMeshBridge::SharedWeldGroups(const Mesh& a_Mesh)
{
    // A snake's parts start from a few poses of a few models, and every undo re-creates them all.
    static std::multimap<std::uint64_t, WeldEntry> cache;
    constexpr size_t kMaxEntries = 512;
    const std::uint64_t hash = WeldHashOf(a_Mesh);
    for (auto [it, end] = cache.equal_range(hash); it != end; ++it)
        if (it->second.Matches(a_Mesh)) return it->second.m_Weld;
    // Emptied as a whole before the insertion, so it holds at most 512 entries.
    if (cache.size() >= kMaxEntries) cache.clear();
    WeldEntry entry{a_Mesh.m_Positions, std::vector<float>(a_Mesh.VertexCount()), WeldGroups(a_Mesh)};
    for (size_t i = 0; i < a_Mesh.VertexCount(); ++i)
        entry.m_Us[i] = UOf(a_Mesh, i);
    // Copied out before the entry is moved into the cache, since a moved-from vector no longer has
    // dependable contents.
    std::vector<std::uint32_t> weld = entry.m_Weld;
    cache.emplace(hash, std::move(entry));
    return weld;
}

void AnimatedMeshBridge::ComputeNormals(Mesh& a_Mesh, const std::vector<std::uint32_t>& a_Weld)
{
    const size_t n = a_Mesh.VertexCount();
    // A weld list of another length is ignored, and each vertex then sums only the triangles that
    // name it.
    const bool welded = a_Weld.size() == n;
    size_t groups = 0;
    for (std::uint32_t g : a_Weld)
        groups = std::max<size_t>(groups, g + 1);
    std::vector<glm::vec3> sum(welded ? groups : n, glm::vec3(0.0f));
    auto slot = [&](std::uint32_t a_Vertex) -> glm::vec3&
    { return sum[welded ? a_Weld[a_Vertex] : a_Vertex]; };
    // The bound t + 2 leaves out an incomplete triangle at the end of the indices.
    for (const SubMesh& sub : a_Mesh.m_SubMeshes)
        for (size_t t = 0; t + 2 < sub.m_Indices.size(); t += 3)
        {
            const std::uint32_t a = sub.m_Indices[t], b = sub.m_Indices[t + 1], c = sub.m_Indices[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            const glm::vec3& pa = a_Mesh.m_Positions[a];
            // Not normalised: larger triangles weigh more.
            const glm::vec3 face = glm::cross(a_Mesh.m_Positions[b] - pa, a_Mesh.m_Positions[c] - pa);
            slot(a) += face;
            slot(b) += face;
            slot(c) += face;
        }
    a_Mesh.m_Normals.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        const glm::vec3 s = slot(static_cast<std::uint32_t>(i));
        const float len = glm::length(s);
        // A vertex without triangles, or whose faces cancel out, would divide by zero; it gets a
        // normal towards the viewer instead, which RimShade leaves at full brightness.
        a_Mesh.m_Normals[i] = len > 1e-9f ? s / len : glm::vec3(0.0f, 0.0f, -1.0f);
    }
}

float AnimatedMeshBridge::RimShade(const glm::vec3& a_Normal, float a_Rim)
{
    // Facing the viewer means a normal along -z.
    const float facing = std::clamp(-a_Normal.z, 0.0f, 1.0f);
    // Up to a facing of 0.05 the shade is a_Rim, from 0.6 on it is 1, with a smooth step between.
    // A facing of 0.325 gives t = 0.5 and smooth = 0.5, so a rim of 0.4 yields 0.7.
    const float t = std::clamp((facing - 0.05f) / 0.55f, 0.0f, 1.0f);
    const float smooth = t * t * (3.0f - 2.0f * t);
    return a_Rim + (1.0f - a_Rim) * smooth;
}
} // namespace ff
