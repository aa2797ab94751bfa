// The board's looks: the mass mesh of ground and slots (outline only around the outside, rounded
// outer corners, filleted inner ones), every board template building without complaint, every piece
// of a level showing a mesh, and a portal going grey while its pair is occupied.
#include "test_engine.h"

#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "art/MassMesh.h"
#include "art/PieceLooks.h"
#include "grid/GridLogic.h"
#include "pieces/TeleporterSaturation.h"
#include "platform/render/Renderers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
using ff::Color;
using ff::GameObject;
using ff::Point2DI;

const Color kFill{0.5f, 0.3f, 0.1f, 1.0f};
const Color kOutline{0.1f, 0.05f, 0.0f, 1.0f};

// The colour a viewer sees at a point of the mesh: the triangle nearest the camera (smallest z)
// that covers it, or nothing.
std::optional<Color> SeenAt(const ff::Mesh& a_Mesh, glm::vec2 a_Point)
{
    std::optional<Color> seen;
    float nearest = 1e9f;
    for (const ff::SubMesh& sub : a_Mesh.m_SubMeshes)
        for (size_t i = 0; i + 2 < sub.m_Indices.size(); i += 3)
        {
            const glm::vec3 a = a_Mesh.m_Positions[sub.m_Indices[i]],
                            b = a_Mesh.m_Positions[sub.m_Indices[i + 1]],
                            c = a_Mesh.m_Positions[sub.m_Indices[i + 2]];
            auto side = [&](glm::vec3 p, glm::vec3 q)
            { return (q.x - p.x) * (a_Point.y - p.y) - (q.y - p.y) * (a_Point.x - p.x); };
            const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
            const bool inside = (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
            if (!inside || std::abs(d0) + std::abs(d1) + std::abs(d2) < 1e-9f) continue;
            if (a.z < nearest)
            {
                nearest = a.z;
                const glm::vec4 col = a_Mesh.m_Colors[sub.m_Indices[i]];
                seen = Color{col.r, col.g, col.b, col.a};
            }
        }
    return seen;
}

ff::Mesh PlainMass(const std::vector<Point2DI>& a_Cells)
{
    ff::Mesh mesh;
    ff::MeshBuilder b(mesh, 0.5f);
    ff::MassStyle style;
    style.m_OutlineColor = kOutline;
    style.m_Fill = [](glm::vec2) { return kFill; };
    ff::BuildMass(b, a_Cells, style);
    return mesh;
}

// An L of three cells: (0,0) (1,0) and (0,1) above the first.
const std::vector<Point2DI> kL{{0, 0}, {1, 0}, {0, 1}};

TEST(MassMesh, AnLHasFiveRoundedCornersAndOneFillet)
{
    const ff::MassCorners corners = ff::CountCorners(kL);
    EXPECT_EQ(corners.m_Outer, 5);
    EXPECT_EQ(corners.m_Inner, 1);
    const ff::MassCorners bar = ff::CountCorners({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(bar.m_Outer, 4);
    EXPECT_EQ(bar.m_Inner, 0);
}

TEST(MassMesh, WallsInsideTheMassShowNoOutline)
{
    const ff::Mesh mesh = PlainMass(kL);
    // On the walls between the cells and at the middle where they meet: fill, not outline.
    for (glm::vec2 p : {glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 0.5f), glm::vec2(0.5f, 0.2f),
                        glm::vec2(0.0f, 0.0f), glm::vec2(0.45f, 0.45f)})
    {
        auto seen = SeenAt(mesh, p);
        ASSERT_TRUE(seen.has_value()) << p.x << "," << p.y;
        EXPECT_EQ(*seen, kFill) << p.x << "," << p.y;
    }
}

TEST(MassMesh, TheOutlineRunsAroundTheOutsideAndTheCornersAreRound)
{
    const ff::Mesh mesh = PlainMass(kL);
    // Just outside each outer side: outline.
    for (glm::vec2 p : {glm::vec2(-0.53f, 0.0f), glm::vec2(0.0f, -0.53f), glm::vec2(1.53f, 0.0f),
                        glm::vec2(0.0f, 1.53f), glm::vec2(1.0f, 0.53f), glm::vec2(0.53f, 1.0f)})
    {
        auto seen = SeenAt(mesh, p);
        ASSERT_TRUE(seen.has_value()) << p.x << "," << p.y;
        EXPECT_EQ(*seen, kOutline) << p.x << "," << p.y;
    }
    // The very corner of a cell at an outer corner is cut away, outline and all.
    EXPECT_FALSE(SeenAt(mesh, {-0.49f, -0.49f}).has_value());
    EXPECT_FALSE(SeenAt(mesh, {1.49f, -0.49f}).has_value());
    EXPECT_FALSE(SeenAt(mesh, {-0.49f, 1.49f}).has_value());
    // The inner corner is filled in a little, in the empty cell beside it.
    auto fillet = SeenAt(mesh, {0.53f, 0.53f});
    ASSERT_TRUE(fillet.has_value());
    EXPECT_EQ(*fillet, kFill);
    // ... but only a little: the middle of that empty cell stays empty.
    EXPECT_FALSE(SeenAt(mesh, {1.0f, 1.0f}).has_value());
}

TEST(MassMesh, ACapSitsOnlyOnCellsWithOpenSkyAbove)
{
    ff::Mesh mesh;
    ff::MeshBuilder b(mesh, 0.5f);
    ff::MassStyle style;
    style.m_OutlineColor = kOutline;
    style.m_Fill = [](glm::vec2) { return kFill; };
    style.m_Cap = true;
    const Color cap{0.2f, 0.8f, 0.2f, 1.0f};
    style.m_CapColor = cap;
    ff::BuildMass(b, kL, style);
    // The tops of (0,1) and (1,0) are capped; the top of (0,0) is covered by (0,1).
    EXPECT_EQ(SeenAt(mesh, {0.0f, 1.4f}), std::optional<Color>(cap));
    EXPECT_EQ(SeenAt(mesh, {1.0f, 0.4f}), std::optional<Color>(cap));
    EXPECT_EQ(SeenAt(mesh, {0.0f, 0.4f}), std::optional<Color>(kFill));
}

// ---------------------------------------------------------------------------------------------------------
// Templates and a built level

class ArtTest : public fftest::EngineTest
{
  protected:
    void SetUp() override
    {
        fftest::EngineTest::SetUp();
        ff::SetLogCapture([this](std::string_view a_Line) { m_Log.emplace_back(a_Line); });
    }
    void TearDown() override
    {
        ff::SetLogCapture(nullptr);
        fftest::EngineTest::TearDown();
    }
    // What the art and the template loader report: unknown assets, missing materials, broken templates.
    std::vector<std::string> Complaints() const
    {
        std::vector<std::string> out;
        for (const std::string& line : m_Log)
            if (line.rfind("Art:", 0) == 0 || line.rfind("Resources:", 0) == 0 ||
                line.rfind("Template ", 0) == 0 || line.rfind("Render:", 0) == 0 ||
                line.find("unknown ") != std::string::npos)
                out.push_back(line);
        return out;
    }
    std::vector<std::string> m_Log;
};

TEST_F(ArtTest, EveryBoardTemplateBuildsWithoutComplaint)
{
    namespace fs = std::filesystem;
    const fs::path templates = fs::path(FRUITFALL_TEST_DATA) / "templates";
    std::vector<std::string> paths;
    for (const char* folder : {"Pieces", "Effects", "Level"})
        for (const auto& entry : fs::directory_iterator(templates / folder))
        {
            const std::string name = entry.path().stem().string();
            // The snake's looks are built and checked with the snake.
            if (entry.path().extension() == ".json" && name.rfind("Snake", 0) != 0)
                paths.push_back(std::string(folder) + "/" + name);
        }
    ASSERT_GT(paths.size(), 20u);
    GameObject* grid = GameObject::Create("GridLogic");
    grid->AddComponent<ff::GridLogic>();
    for (const std::string& path : paths)
    {
        std::vector<std::string> errors;
        GameObject* o = ff::Resources::Build({{"template", path}}, grid, errors);
        EXPECT_NE(o, nullptr) << path;
        EXPECT_TRUE(errors.empty()) << path << ": " << errors.front();
    }
    Frames(3);
    const auto complaints = Complaints();
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

TEST_F(ArtTest, EveryPieceOfALevelShowsAMesh)
{
    ff::LevelError error;
    auto level = ff::ParseLevel("title: Looks\n"
                                "map:\n"
                                "..........\n"
                                ".(..++.@..\n"
                                ".#..11.##.\n"
                                ".#*.1.#)..\n"
                                "###^^####.\n",
                                error);
    ASSERT_TRUE(level.has_value()) << error.Message;
    std::vector<std::string> problems;
    ASSERT_TRUE(ff::BuildLevelScene(*level, problems));
    ASSERT_TRUE(problems.empty()) << problems.front();
    Frames(2);
    GameObject* grid = Engine().Find("GridLogic");
    ASSERT_NE(grid, nullptr);
    int pieces = 0;
    for (GameObject* piece : grid->Children())
    {
        ++pieces;
        if (piece->Name() == "Ground") continue; // all ground is drawn together (static_batches_test)
        size_t vertices = 0;
        for (ff::MeshFilter* f : piece->GetComponentsInChildren<ff::MeshFilter>(true))
        {
            const auto* r = f->GetGameObject().GetComponent<ff::MeshRenderer>();
            if (f->SharedMesh() != nullptr && r != nullptr && r->SharedMaterial() != nullptr)
                vertices += f->SharedMesh()->VertexCount();
        }
        EXPECT_GT(vertices, 0u) << piece->Name() << " shows nothing";
    }
    EXPECT_GE(pieces, 10); // three ground masses, two portals, a slot, the goal, a box, a fruit, spikes
    // The backdrop stands behind, and the water below the death line spans the view.
    GameObject* backdrop = Engine().Find("LevelBackdrop");
    ASSERT_NE(backdrop, nullptr);
    for (const char* part : {"Scenery", "Clouds", "Water"})
        EXPECT_NE(backdrop->FindChild(part), nullptr) << part;
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(ArtTest, AMultiCellBoxIsOneMeshOverAllItsCells)
{
    auto mesh = ff::BoxLook::BuildBox({{0, 0}, {1, 0}});
    ASSERT_NE(mesh, nullptr);
    // Covered from one end to the other, the wall between the cells included.
    for (float x : {-0.4f, 0.0f, 0.5f, 1.0f, 1.4f})
        EXPECT_TRUE(SeenAt(*mesh, {x, 0.0f}).has_value()) << x;
    EXPECT_FALSE(SeenAt(*mesh, {0.5f, 0.7f}).has_value());
}

TEST_F(ArtTest, APortalTurnsGreyWhileItsPairIsOccupied)
{
    ff::LevelError error;
    auto level = ff::ParseLevel("title: Grey\nmap:\n......\n.R(.).\n######\n", error);
    ASSERT_TRUE(level.has_value()) << error.Message;
    std::vector<std::string> problems;
    ASSERT_TRUE(ff::BuildLevelScene(*level, problems));
    Frames(2);
    GameObject* portal = Engine().Find("GridLogic")->FindChild("Portal(");
    ASSERT_NE(portal, nullptr);
    GameObject* ring = portal->FindChild("Ring");
    ASSERT_NE(ring, nullptr);
    auto* renderer = ring->GetComponent<ff::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetMaterial(), nullptr);
    EXPECT_NEAR(renderer->GetMaterial()->GetFloat("_Sat"), 1.0f, 1e-3f);
    // The pair's state arrives as "Close"; the colour fades out over the next frames.
    ring->SendMessage("Close", {}, ff::SendOptions::DontRequireReceiver);
    Frames(90);
    EXPECT_LT(renderer->GetMaterial()->GetFloat("_Sat"), 0.3f);
    ring->SendMessage("Open", {}, ff::SendOptions::DontRequireReceiver);
    Frames(90);
    EXPECT_GT(renderer->GetMaterial()->GetFloat("_Sat"), 0.7f);
}
} // namespace
