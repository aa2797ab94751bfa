// The snake's looks: the gradient textures behind the stripes and the selection shade, the bridge that
// shows the animated part meshes, the snake templates, and a snake in a level wearing its colour,
// closing its eyes while asleep and carrying its beak on the side it names.
#include "test_engine.h"

#include "animation/VertexAnimator.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "art/AnimatedMeshBridge.h"
#include "art/SnakeArt.h"
#include "art/SnakeArtComponents.h"
#include "grid/GridLogic.h"
#include "pieces/Snake.h"
#include "pieces/SnakeBody.h"
#include "platform/render/Renderers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
using ff::Color;
using ff::GameObject;

// Perceived lightness (CIE L*, 0..100) of an sRGB colour.
float Lightness(const Color& a_C)
{
    auto lin = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const float y = 0.2126f * lin(a_C.r) + 0.7152f * lin(a_C.g) + 0.0722f * lin(a_C.b);
    return y > 0.008856f ? 116.0f * std::cbrt(y) - 16.0f : 903.3f * y;
}

Color LevelColor(const ff::SnakeColorEntry& a_E)
{
    return {a_E.R, a_E.G, a_E.B, 1.0f};
}

// The texel a texture coordinate falls in.
Color Texel(const ff::Texture& a_T, glm::vec2 a_Uv)
{
    return a_T.GetPixel(static_cast<int>(a_Uv.x * a_T.Width()), static_cast<int>(a_Uv.y * a_T.Height()));
}

class SnakeArtTest : public fftest::EngineTest
{
};

TEST_F(SnakeArtTest, EveryLevelColourHasItsOwnStripedGradientAndTheColoursDifferInLightness)
{
    std::set<const ff::Texture*> seen;
    std::vector<float> lightness;
    for (const ff::SnakeColorEntry& entry : ff::SnakeColors())
    {
        SCOPED_TRACE(std::string("colour ") + entry.Letter);
        std::shared_ptr<ff::Texture> tex = ff::SnakeGradientFor(LevelColor(entry));
        ASSERT_NE(tex, nullptr);
        EXPECT_TRUE(seen.insert(tex.get()).second) << "two colours share a gradient";

        // Where the part code looks: even parts, odd parts, resting and selected.
        GameObject* part = GameObject::Create("Part");
        auto* body = part->AddComponent<ff::SnakeBody>();
        body->m_GradientWidth = tex->Width();
        body->m_GradientHeight = tex->Height();
        body->Setup();
        body->SetColor(0);
        const Color even = Texel(*tex, body->m_UV);
        body->SetColor(1);
        const Color odd = Texel(*tex, body->m_UV);
        body->UpdateSelected(1.0f);
        const Color oddSelected = Texel(*tex, body->m_UV);
        body->SetColor(2);
        const Color evenSelected = Texel(*tex, body->m_UV);

        EXPECT_GE(std::fabs(Lightness(even) - Lightness(odd)), 5.0f) << "the stripes do not show";
        EXPECT_GE(Lightness(evenSelected) - Lightness(even), 4.0f) << "selection does not brighten";
        EXPECT_GE(Lightness(oddSelected) - Lightness(odd), 4.0f) << "selection does not brighten";
        lightness.push_back(Lightness(even));
    }
    ASSERT_EQ(lightness.size(), 6u);
    for (size_t i = 0; i < lightness.size(); ++i)
        for (size_t j = i + 1; j < lightness.size(); ++j)
            EXPECT_GE(std::fabs(lightness[i] - lightness[j]), 8.0f)
                << ff::SnakeColors()[i].Letter << " and " << ff::SnakeColors()[j].Letter
                << " are told apart by hue alone";
}

TEST_F(SnakeArtTest, BridgeUploadsTheAnimatedMeshOnlyWhenItChanged)
{
    GameObject* part = GameObject::Create("Part");
    auto* animator = part->AddComponent<ff::VertexAnimator>();
    auto* filter = part->AddComponent<ff::MeshFilter>();
    auto* bridge = part->AddComponent<ff::AnimatedMeshBridge>();

    ff::Mesh& mesh = animator->GetMesh();
    // One triangle facing the viewer (counter-clockwise seen from -z) and one turned edge-on.
    mesh.m_Positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 0, 1}};
    mesh.m_Uvs.assign(6, glm::vec2(0.0f));
    mesh.m_SubMeshes = {ff::SubMesh{"SnakeBodyMat", {0, 1, 2, 3, 4, 5}}};
    ++mesh.m_Revision;

    ASSERT_TRUE(bridge->Sync());
    ASSERT_NE(filter->SharedMesh(), nullptr);
    EXPECT_EQ(filter->SharedMesh()->m_Positions, mesh.m_Positions);
    const glm::vec3 n = filter->SharedMesh()->m_Normals[0];
    EXPECT_NEAR(n.z, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(filter->SharedMesh()->m_Colors[0].r, 1.0f) << "a face turned to the viewer is unshaded";
    EXPECT_NEAR(filter->SharedMesh()->m_Colors[3].r, bridge->m_RimShade, 1e-5f)
        << "an edge-on face is outline";
    const uint64_t stamp = filter->ChangeStamp();

    EXPECT_FALSE(bridge->Sync());
    EXPECT_EQ(filter->ChangeStamp(), stamp) << "uploaded again without a change";

    mesh.m_Positions[0] = {0.0f, -0.5f, 0.0f};
    ++mesh.m_Revision;
    EXPECT_TRUE(bridge->Sync());
    EXPECT_NE(filter->ChangeStamp(), stamp);
    EXPECT_EQ(filter->SharedMesh()->m_Positions[0], glm::vec3(0.0f, -0.5f, 0.0f));
}

TEST_F(SnakeArtTest, EverySnakeTemplateBuildsWithoutErrors)
{
    for (const char* path :
         {"Pieces/Snake", "Pieces/SnakeHead", "Pieces/SnakeBody", "Pieces/SnakeTail", "Pieces/SnakeParts",
          "Effects/SnakeMove", "Effects/SnakeInvalidMove", "Effects/SnakeLanding",
          "Effects/SnakeLandingSound", "Effects/SnakeSegmentDeath", "Effects/SnakeSpiked",
          "Effects/SnakeFellOff", "Effects/SnakeWakeUp", "Effects/SnakeSleep"})
    {
        std::vector<std::string> errors;
        GameObject* built = ff::Resources::Build({{"template", path}}, nullptr, errors);
        EXPECT_NE(built, nullptr) << path;
        EXPECT_TRUE(errors.empty()) << path << ": " << (errors.empty() ? "" : errors.front());
    }
}

// A level with one snake of three parts, facing right, asleep until selected.
class SnakeInLevelTest : public fftest::EngineTest
{
  protected:
    void Load(const std::string& a_Map)
    {
        ff::LevelError error;
        auto level = ff::ParseLevel("title: T\ngoals: food\ndeath: 0\nmap:\n" + a_Map, error);
        ASSERT_TRUE(level.has_value()) << error.Message;
        std::vector<std::string> problems;
        ASSERT_TRUE(ff::BuildLevelScene(*level, problems));
        Frames(3);
        GameObject* grid = Engine().Find("GridLogic");
        ASSERT_NE(grid, nullptr);
        auto snakes = grid->GetComponentsInChildren<ff::Snake>();
        ASSERT_EQ(snakes.size(), 1u);
        m_Snake = snakes.front();
        ASSERT_EQ(m_Snake->m_BodyParts.size(), 3u);
    }
    GameObject* Part(size_t a_K) const { return m_Snake->m_BodyParts[a_K].Get(); }
    ff::Material* Mat(size_t a_K, size_t a_Slot = 0) const
    {
        return Part(a_K)->GetComponent<ff::MeshRenderer>()->GetMaterial(a_Slot);
    }
    ff::Snake* m_Snake = nullptr;
};

TEST_F(SnakeInLevelTest, PartsWearTheirSnakesGradientInAlternatingStripes)
{
    Load("......\n.bbB..\n######\n");
    std::shared_ptr<ff::Texture> blue = ff::SnakeGradientFor(m_Snake->m_SnakeColor);
    ASSERT_NE(blue, nullptr);
    for (size_t k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        ASSERT_NE(Part(k)->GetComponent<ff::MeshFilter>()->SharedMesh(), nullptr) << "the part draws nothing";
        EXPECT_GT(Part(k)->GetComponent<ff::MeshFilter>()->SharedMesh()->VertexCount(), 0u);
        EXPECT_EQ(Mat(k)->GetTexture("_GradientTex"), blue);
    }
    const glm::vec4 head = Mat(0)->GetVector("_ColorIdx");
    const glm::vec4 middle = Mat(1)->GetVector("_ColorIdx");
    const glm::vec4 tail = Mat(2)->GetVector("_ColorIdx");
    EXPECT_FLOAT_EQ(head.y, tail.y);
    EXPECT_NE(Texel(*blue, head), Texel(*blue, middle)) << "neighbouring parts share a stripe";
    // The eye material of the head shares the head's colour coordinate and the eye offset.
    EXPECT_EQ(Mat(0, 1)->GetVector("_ColorIdx"), head);
    EXPECT_TRUE(Mat(0, 1)->HasVector("_UVmatrix"));
}

TEST_F(SnakeInLevelTest, TheLidIsShutWhileAsleepAndOpensWhenTheSnakeIsSelected)
{
    Load("......\n.bbB..\n######\n");
    auto* rig = Part(0)->GetComponent<ff::SnakeHeadRig>();
    ASSERT_NE(rig, nullptr);
    m_Snake->LostSelected(); // asleep, whatever the camera chose
    Frames(60);
    EXPECT_FLOAT_EQ(rig->LidClosed(), 1.0f);
    const std::shared_ptr<ff::Texture> blue = ff::SnakeGradientFor(m_Snake->m_SnakeColor);
    const Color resting = Texel(*blue, Mat(0)->GetVector("_ColorIdx"));

    m_Snake->GotSelected();
    Frames(90);
    EXPECT_LT(rig->LidClosed(), 0.2f);
    const Color selected = Texel(*blue, Mat(0)->GetVector("_ColorIdx"));
    EXPECT_GT(Lightness(selected), Lightness(resting)) << "the selected snake is not brighter";
}

TEST_F(SnakeInLevelTest, TheBeakPointsWhereTheSnakeSaysAndStaysOnTheHead)
{
    Load("......\n.bbB..\n######\n");
    GameObject* head = Part(0);
    GameObject* beak = head->FindChild("Beak");
    ASSERT_NE(beak, nullptr);
    GameObject* shape = beak->FindChild("BeakShape");
    ASSERT_NE(shape, nullptr);
    auto worldDir = [&] { return glm::vec3(shape->GetTransform().LocalToWorld() * glm::vec4(1, 0, 0, 0)); };

    // Facing right with the beak ahead: the beak points right, in front of the head's middle.
    m_Snake->m_BeakDirection = ff::Point2DI(1, 0);
    Frames(2);
    EXPECT_GT(worldDir().x, 0.9f * glm::length(worldDir()));
    EXPECT_GT(beak->GetTransform().Position().x, head->GetTransform().Position().x);

    // "To its left": up, for a head that faces right.
    m_Snake->m_BeakDirection = ff::Point2DI(0, 1);
    Frames(2);
    EXPECT_GT(worldDir().y, 0.9f * glm::length(worldDir()));
    EXPECT_GT(beak->GetTransform().Position().y, head->GetTransform().Position().y);
}
} // namespace

namespace
{
// A snake that climbs up from lying on the ground stands on the tip of its tail, on the ground: the
// tail does not curl toward the cell it left, half a cell up.
TEST_F(SnakeInLevelTest, ASnakeStandingOnItsTailTouchesTheGround)
{
    Load("......\n......\n......\n.bbB..\n######\n");
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(m_Snake->Move({0, 1, 0}));
        Frames(40);
    }
    ASSERT_EQ(m_Snake->GetShape().back(), ff::Point2DI(0, -2)) << "the tail stands two cells below the head";
    GameObject* tail = Part(2);
    const auto mesh = tail->GetComponent<ff::MeshFilter>()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    float lowest = 1e9f;
    for (const glm::vec3& p : mesh->m_Positions)
        lowest = std::min(lowest, (tail->GetTransform().LocalToWorld() * glm::vec4(p, 1.0f)).y);
    // The tail's cell is row 1; its floor (the ground's top) is at 0.5.
    EXPECT_NEAR(lowest, 0.5f, 0.1f);
}
} // namespace

namespace
{
// The eye texture has its glint in its upper half; whichever way the head faces, the top of the eye
// on screen must show the top of the texture.
TEST_F(SnakeInLevelTest, TheEyesGlintStaysAtTheTopWhicheverWayTheHeadFaces)
{
    const struct
    {
        const char* m_Map;
        const char* m_Facing;
    } cases[] = {{"......\n.bbB..\n######\n", "right"}, {"......\n.Bbb..\n######\n", "left"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Facing);
        Load(c.m_Map);
        Frames(2);
        GameObject* head = Part(0);
        const auto mesh = head->GetComponent<ff::MeshFilter>()->SharedMesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_GE(mesh->m_SubMeshes.size(), 2u) << "the head has no eye";
        const glm::vec4 uv = Mat(0, 1)->GetVector("_UVmatrix");
        // The eye's highest and lowest points on screen, and the texture's v sampled there.
        float topY = -1e9f, bottomY = 1e9f, topV = 0.0f, bottomV = 0.0f;
        for (std::uint32_t i : mesh->m_SubMeshes[1].m_Indices)
        {
            const float y = (head->GetTransform().LocalToWorld() * glm::vec4(mesh->m_Positions[i], 1.0f)).y;
            const float v = mesh->m_Uvs[i].y * uv.w + uv.y;
            if (y > topY) topY = y, topV = v;
            if (y < bottomY) bottomY = y, bottomV = v;
        }
        EXPECT_GT(topV, bottomV) << "the eye stands on its head";
        Engine().CurrentScene().Clear();
        Engine().FlushDestroyQueue();
    }
}
} // namespace
