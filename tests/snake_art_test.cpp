// The snake's looks: the gradient textures behind the stripes and the selection shade, the patterns of
// the colour-blind look, the bridge that shows the animated part meshes, the snake templates, and a
// snake in a level wearing its colour, closing its eyes while asleep and carrying its beak on the side
// it names; the colour-blind look dressing a level's snake, fruit and portals at once and after undo.
#include "test_engine.h"

#include "animation/VertexAnimator.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "art/AnimatedMeshBridge.h"
#include "art/BoardArt.h"
#include "art/ColorBlindLooks.h"
#include "art/PieceLooks.h"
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
    // In both looks; the colour-blind one keeps its colours further apart.
    for (const auto& [colorBlind, apart] : {std::pair{false, 8.0f}, std::pair{true, 10.0f}})
    {
        SCOPED_TRACE(colorBlind ? "colour-blind look" : "ordinary look");
        std::set<const ff::Texture*> seen;
        std::vector<float> lightness;
        for (const ff::SnakeColorEntry& entry : ff::SnakeColors())
        {
            SCOPED_TRACE(std::string("colour ") + entry.Letter);
            std::shared_ptr<ff::Texture> tex = ff::SnakeGradientFor(LevelColor(entry), colorBlind);
            ASSERT_NE(tex, nullptr);
            EXPECT_TRUE(seen.insert(tex.get()).second) << "two colours share a gradient";
            EXPECT_NE(tex, ff::SnakeGradientFor(LevelColor(entry), !colorBlind))
                << "the looks share a gradient";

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
                EXPECT_GE(std::fabs(lightness[i] - lightness[j]), apart)
                    << ff::SnakeColors()[i].Letter << " and " << ff::SnakeColors()[j].Letter
                    << " are told apart by hue alone";
    }
}

TEST(SnakePatterns, EverySnakeWearsAPatternOfItsOwnThatShowsAndJoinsAtThePartEnds)
{
    // The pattern tile: half a cell along the body, the body's visible height across.
    constexpr int kAlong = 40, kAcross = 24;
    auto sample = [](ff::SnakePattern a_Pattern)
    {
        std::vector<float> covered;
        for (int j = 0; j < kAcross; ++j)
            for (int i = 0; i < kAlong; ++i)
                covered.push_back(ff::PatternCoverage(
                    a_Pattern, {0.5f * (i + 0.5f) / kAlong, -0.28f + 0.56f * (j + 0.5f) / kAcross}));
        return covered;
    };
    std::set<ff::SnakePattern> worn;
    for (const ff::SnakeColorEntry& entry : ff::SnakeColors())
        worn.insert(ff::SnakePatternForLetter(entry.Letter));
    EXPECT_EQ(worn.size(), 6u) << "two snakes wear one pattern";

    for (ff::SnakePattern p : worn)
    {
        SCOPED_TRACE(static_cast<int>(p));
        const std::vector<float> covered = sample(p);
        float share = 0.0f;
        for (float c : covered)
            share += c;
        share /= static_cast<float>(covered.size());
        EXPECT_GT(share, 0.08f) << "too little of the pattern shows";
        EXPECT_LT(share, 0.6f) << "the pattern hides the colour";
        // A part's end meets the next part's start: the tile must repeat along the body.
        for (int j = 0; j < kAcross; ++j)
        {
            const float y = -0.28f + 0.56f * (j + 0.5f) / kAcross;
            EXPECT_EQ(ff::PatternCoverage(p, {0.0f, y}), ff::PatternCoverage(p, {0.5f, y})) << "at y " << y;
        }
    }
    for (ff::SnakePattern a : worn)
        for (ff::SnakePattern b : worn)
        {
            if (!(a < b)) continue;
            const std::vector<float> ca = sample(a), cb = sample(b);
            int differ = 0;
            for (size_t i = 0; i < ca.size(); ++i)
                if (ca[i] != cb[i]) ++differ;
            EXPECT_GT(differ, static_cast<int>(ca.size()) / 5)
                << "patterns " << static_cast<int>(a) << " and " << static_cast<int>(b) << " look alike";
        }
}

TEST(SnakePatterns, TheTextureRepeatsTheTileWithMarksOnNothing)
{
    const auto tex = ff::MakeSnakePatternTexture('R', true);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->Wrap(), ff::TextureWrap::Repeat);
    const int w = tex->Width(), h = tex->Height();
    int marked = 0, bare = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const Color c = tex->GetPixel(x, y);
            if (c.a < 0.02f) ++bare;
            if (c.a > 0.3f)
            {
                ++marked;
                EXPECT_GT(c.r, 0.8f) << "light marks are light";
            }
        }
    EXPECT_GT(marked, w * h / 10);
    EXPECT_GT(bare, w * h / 4);
    // Two tiles each way: the left half repeats in the right half, the lower half in the upper.
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
        {
            EXPECT_NEAR(tex->GetPixel(x, y).a, tex->GetPixel(x + w / 2, y).a, 1e-2f);
            EXPECT_NEAR(tex->GetPixel(x, y).a, tex->GetPixel(x, y + h / 2).a, 1e-2f);
        }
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

namespace
{
// The colour-blind look switched while a level runs: the snake's skin, the fruit and the portals change
// in the same frame, pieces made again by a restart come back in that look, and the snake's colour, by
// which the game knows it, never changes.
TEST_F(SnakeInLevelTest, TheColourBlindLookDressesTheLevelAtOnceAndAfterARestart)
{
    Load("*.(.).\n.bbB..\n######\n");
    const Color identity = m_Snake->m_SnakeColor;
    GameObject* grid = Engine().Find("GridLogic");
    auto fruitLook = [&]() -> ff::FruitLook* { return grid->GetComponentInChildren<ff::FruitLook>(); };
    auto look = [&]
    {
        struct Seen
        {
            int m_Patterned = 0; // snake parts whose skin wears the snake's pattern
            bool m_EyePatterned = false;
            bool m_ColorBlindGradient = false;
            bool m_MarkedFruit = false;
            int m_Marks = 0; // portals showing their pair's mark
        } seen;
        auto snakes = grid->GetComponentsInChildren<ff::Snake>();
        EXPECT_EQ(snakes.size(), 1u);
        m_Snake = snakes.front();
        EXPECT_EQ(m_Snake->m_SnakeColor, identity);
        for (size_t k = 0; k < 3; ++k)
            if (Mat(k)->GetTexture("_PatternTex") != nullptr &&
                Mat(k)->GetTexture("_PatternTex") == ff::SnakePatternTexture('B'))
                ++seen.m_Patterned;
        seen.m_EyePatterned = Mat(0, 1)->GetTexture("_PatternTex") != nullptr;
        seen.m_ColorBlindGradient =
            Mat(1)->GetTexture("_GradientTex") == ff::SnakeGradientFor(identity, true);
        ff::FruitLook* fruit = fruitLook();
        EXPECT_NE(fruit, nullptr);
        if (fruit != nullptr)
        {
            const auto shown = fruit->GetGameObject().GetComponent<ff::MeshFilter>()->SharedMesh();
            seen.m_MarkedFruit = shown != nullptr && shown == ff::MarkedFruitMesh(fruit->ShownVariant());
        }
        for (GameObject* piece : grid->Children())
            if (GameObject* mark = piece->FindChild(ff::PortalLook::kMarkName))
                if (mark->ActiveSelf() && mark->GetComponent<ff::MeshFilter>()->SharedMesh() ==
                                              ff::PortalMarkMesh(ff::PortalColorIndex(piece->Name())))
                    ++seen.m_Marks;
        return seen;
    };

    auto before = look();
    EXPECT_EQ(before.m_Patterned, 0);
    EXPECT_FALSE(before.m_ColorBlindGradient);
    EXPECT_FALSE(before.m_MarkedFruit);
    EXPECT_EQ(before.m_Marks, 0);

    ff::SetColorBlindMode(true); // no frame in between
    auto on = look();
    EXPECT_EQ(on.m_Patterned, 3);
    EXPECT_FALSE(on.m_EyePatterned) << "the pattern covers the eye";
    EXPECT_TRUE(on.m_ColorBlindGradient);
    EXPECT_TRUE(on.m_MarkedFruit);
    EXPECT_EQ(on.m_Marks, 2);

    // A move, then back to the start: every piece is made again from its template.
    ASSERT_TRUE(m_Snake->Move({1, 0, 0}));
    Frames(60);
    auto* logic = grid->GetComponent<ff::GridLogic>();
    ASSERT_GE(logic->CurrentStep(), 1);
    logic->SetCurrentStep(0);
    Frames(3);
    auto restarted = look();
    EXPECT_EQ(restarted.m_Patterned, 3);
    EXPECT_TRUE(restarted.m_ColorBlindGradient);
    EXPECT_TRUE(restarted.m_MarkedFruit);
    EXPECT_EQ(restarted.m_Marks, 2);

    ff::SetColorBlindMode(false);
    auto off = look();
    EXPECT_EQ(off.m_Patterned, 0);
    EXPECT_FALSE(off.m_ColorBlindGradient);
    EXPECT_FALSE(off.m_MarkedFruit);
    EXPECT_EQ(off.m_Marks, 0);

    // A level loaded with the look chosen wears it from the start.
    ff::SetColorBlindMode(true);
    Engine().CurrentScene().Clear();
    Engine().FlushDestroyQueue();
    Load("*.(.).\n.bbB..\n######\n");
    grid = Engine().Find("GridLogic");
    auto loaded = look();
    EXPECT_EQ(loaded.m_Patterned, 3);
    EXPECT_TRUE(loaded.m_MarkedFruit);
    EXPECT_EQ(loaded.m_Marks, 2);
}
} // namespace
