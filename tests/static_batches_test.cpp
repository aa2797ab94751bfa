// What a level draws in few draws: all ground in one mesh, and the backdrop's still layers (sky and
// hills) merged by its combiner, while what moves keeps objects of its own.
#include "test_engine.h"

#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "art/GroundLook.h"
#include "grid/GridLogic.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderers.h"
#include "platform/scene/GameObject.h"

#include <map>
#include <string>
#include <vector>

namespace
{
using ff::GameObject;

// Whether some triangle of the mesh covers the point (in the mesh's xy plane).
bool Covers(const ff::Mesh& a_Mesh, glm::vec2 a_Point)
{
    for (const ff::SubMesh& sub : a_Mesh.m_SubMeshes)
        for (size_t i = 0; i + 2 < sub.m_Indices.size(); i += 3)
        {
            const glm::vec3 a = a_Mesh.m_Positions[sub.m_Indices[i]],
                            b = a_Mesh.m_Positions[sub.m_Indices[i + 1]],
                            c = a_Mesh.m_Positions[sub.m_Indices[i + 2]];
            auto side = [&](glm::vec3 p, glm::vec3 q)
            { return (q.x - p.x) * (a_Point.y - p.y) - (q.y - p.y) * (a_Point.x - p.x); };
            const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
            if ((d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0)) return true;
        }
    return false;
}

class StaticBatchesTest : public fftest::EngineTest
{
  protected:
    void Load(const char* a_Map)
    {
        ff::LevelError error;
        auto level = ff::ParseLevel(std::string("title: Batches\nmap:\n") + a_Map, error);
        ASSERT_TRUE(level.has_value()) << error.Message;
        m_Level = *level;
        std::vector<std::string> problems;
        ASSERT_TRUE(ff::BuildLevelScene(*level, problems));
        ASSERT_TRUE(problems.empty()) << problems.front();
        Frames(2);
    }
    std::vector<GameObject*> Roots(const std::string& a_Name)
    {
        std::vector<GameObject*> out;
        ff::Scene& scene = Engine().CurrentScene();
        for (size_t i = 0; i < scene.RootCount(); ++i)
            if (scene.Root(i)->Name() == a_Name) out.push_back(scene.Root(i));
        return out;
    }

    ff::LevelDescription m_Level;
};

// Three masses of ground (one on the bottom row, reaching into the water) and a snake on them.
constexpr const char* kThreeMasses = "....##.#\n"
                                     "#..Rrr..\n"
                                     "########\n";

TEST_F(StaticBatchesTest, AllGroundIsOneMeshOverEveryMassAndUndoLeavesIt)
{
    Load(kThreeMasses);
    const std::vector<GameObject*> batches = Roots(ff::kStaticGroundName);
    ASSERT_EQ(batches.size(), 1u);
    const ff::Mesh& mesh = *batches[0]->GetComponent<ff::MeshFilter>()->SharedMesh();
    ASSERT_NE(batches[0]->GetComponent<ff::MeshRenderer>(), nullptr);
    for (int y = 0; y < m_Level.Height; ++y)
        for (int x = 0; x < m_Level.Width; ++x)
        {
            const char cell =
                m_Level.Map[static_cast<size_t>(m_Level.Height - 1 - y)][static_cast<size_t>(x)];
            // Off the cell's middle, where the quarters of a cell meet.
            EXPECT_EQ(Covers(mesh, {static_cast<float>(x) + 0.2f, static_cast<float>(y) + 0.15f}),
                      cell == '#')
                << "cell " << x << "," << y;
        }
    // The ground pieces stay pieces, drawing nothing of their own.
    int grounds = 0;
    for (GameObject* piece : Engine().Find("GridLogic")->Children())
        if (piece->Name() == "Ground")
        {
            ++grounds;
            EXPECT_EQ(piece->GetComponent<ff::MeshRenderer>(), nullptr);
        }
    EXPECT_EQ(grounds, 3);

    // A restart re-creates the recorded pieces only: the ground and its mesh stay as they are.
    const size_t vertices = mesh.VertexCount();
    Engine().Find("GridLogic")->GetComponent<ff::GridLogic>()->SetCurrentStep(0);
    Frames(3);
    ASSERT_EQ(Roots(ff::kStaticGroundName).size(), 1u);
    EXPECT_EQ(Roots(ff::kStaticGroundName)[0]->GetComponent<ff::MeshFilter>()->SharedMesh()->VertexCount(),
              vertices);
}

TEST_F(StaticBatchesTest, TheBackdropsStillLayersAreOneDrawWhatMovesStaysApart)
{
    Load(kThreeMasses);
    GameObject* backdrop = Engine().Find("LevelBackdrop");
    ASSERT_NE(backdrop, nullptr);
    GameObject* scenery = backdrop->FindChild("Scenery");
    ASSERT_NE(scenery, nullptr);

    // What each part of the backdrop draws in a frame.
    std::map<std::string, int> draws;
    const ff::RenderFrame frame = ff::BuildRenderFrame(Engine());
    for (const ff::CameraPass& pass : frame.m_Cameras)
        for (const auto* list : {&pass.m_Opaque, &pass.m_Blended})
            for (const ff::DrawItem& item : *list)
            {
                const GameObject* o = &item.m_Renderer->GetGameObject();
                while (o->Parent() != nullptr && o->Parent() != backdrop)
                    o = o->Parent();
                if (o->Parent() == backdrop) ++draws[o->Name()];
            }
    EXPECT_EQ(draws["Scenery"], 1);
    EXPECT_EQ(draws["Water"], 2); // the water and its rolling waves
    EXPECT_GE(draws["Clouds"], 4);

    // The merged sky and hills are laid nearest first: the near hills, then the far ones, the sky last.
    ASSERT_EQ(scenery->ChildCount(), 1u);
    const ff::Mesh& merged = *scenery->Child(0)->GetComponent<ff::MeshFilter>()->SharedMesh();
    ASSERT_GT(merged.VertexCount(), 0u);
    EXPECT_LT(merged.m_Positions.front().z, merged.m_Positions.back().z);
    EXPECT_NEAR(merged.m_Positions.back().z, 90.0f, 0.1f);

    // The clouds still drift.
    GameObject* cloud = backdrop->FindChild("Clouds")->Child(0);
    const float x = cloud->GetTransform().LocalPosition().x;
    Frames(30);
    EXPECT_GT(cloud->GetTransform().LocalPosition().x, x);
}
} // namespace
