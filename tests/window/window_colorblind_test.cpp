// The colour-blind look on a real frame: a level with six snakes and three portal pairs is drawn in a
// window, the frame turned to grey, and the snakes and the portal pairs compared there. In the ordinary
// look the snakes are plain, so in grey their bodies show one and the same shading; switched to the
// colour-blind look (at once, without a reload) every pair of snakes must look different in grey by
// the pattern on its body, and each portal pair must match itself and differ from the other pairs by
// its mark. FRUITFALL_SCREENSHOT_DIR keeps both frames, in colour and in grey, for a look.
#include "app/Game.h"
#include "app/LevelFile.h"
#include "app/LevelLoader.h"
#include "art/ColorBlindLooks.h"
#include "grid/GridLogic.h"
#include "persistence/SaveStateManager.h"
#include "pieces/Snake.h"
#include "pieces/SnakeColors.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/WindowApp.h"
#include "platform/ui/UIKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ff
{
namespace
{
// Snakes stand on ledges, all facing the same way, so that their middle parts have one pose; portal
// pairs and fruit in the rows above and below.
const char* kLevel = "title: Six snakes\n"
                     "goals: food\n"
                     "map:\n"
                     "..................\n"
                     ".(..[..{..*..*..*.\n"
                     "..................\n"
                     ".Rrr..Ggg..Bbb....\n"
                     ".####.####.####...\n"
                     ".Yyy..Mmm..Ccc....\n"
                     ".####.####.####...\n"
                     "..................\n"
                     ".)..]..}..*..*....\n"
                     "##################\n";

// A frame in grey (Rec. 709 weights on the stored values, as ImageMagick's grey conversion).
struct GreyFrame
{
    int w = 0, h = 0;
    std::vector<float> grey;
    float At(int a_X, int a_Y) const
    {
        a_X = std::clamp(a_X, 0, w - 1);
        a_Y = std::clamp(a_Y, 0, h - 1);
        return grey[static_cast<size_t>(a_Y) * static_cast<size_t>(w) + static_cast<size_t>(a_X)];
    }
    // Between pixel centres, blended (image coordinates, top row first).
    float Sample(float a_X, float a_Y) const
    {
        const float x = a_X - 0.5f, y = a_Y - 0.5f;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        const float top = At(x0, y0) * (1.0f - fx) + At(x0 + 1, y0) * fx;
        const float bottom = At(x0, y0 + 1) * (1.0f - fx) + At(x0 + 1, y0 + 1) * fx;
        return top * (1.0f - fy) + bottom * fy;
    }
};

GreyFrame ToGrey(const std::vector<uint8_t>& a_Rgba, int a_W, int a_H)
{
    GreyFrame g;
    g.w = a_W;
    g.h = a_H;
    g.grey.resize(static_cast<size_t>(a_W) * static_cast<size_t>(a_H));
    for (size_t i = 0; i < g.grey.size(); ++i)
        g.grey[i] = 0.2126f * a_Rgba[i * 4] + 0.7152f * a_Rgba[i * 4 + 1] + 0.0722f * a_Rgba[i * 4 + 2];
    return g;
}

// Grey samples of a rectangle around a world point, a_Half cells each way, on a grid of 25 x 25 places;
// a_Round keeps only the places inside the ellipse the rectangle bounds.
std::vector<float> Patch(const GreyFrame& a_Frame, const Camera& a_Camera, glm::vec3 a_Centre,
                         glm::vec2 a_Half, bool a_Round = false)
{
    std::vector<float> out;
    constexpr int kSteps = 24;
    for (int j = 0; j <= kSteps; ++j)
        for (int i = 0; i <= kSteps; ++i)
        {
            const glm::vec2 t(2.0f * i / kSteps - 1.0f, 2.0f * j / kSteps - 1.0f);
            if (a_Round && glm::dot(t, t) > 1.0f) continue;
            const glm::vec3 p = a_Centre + glm::vec3(a_Half * t, 0.0f);
            const glm::vec3 s = a_Camera.WorldToScreenPoint(p);
            out.push_back(a_Frame.Sample(s.x, static_cast<float>(a_Frame.h) - s.y));
        }
    return out;
}

float Mean(const std::vector<float>& a_V)
{
    float sum = 0.0f;
    for (float v : a_V)
        sum += v;
    return sum / static_cast<float>(a_V.size());
}

// How alike two patches are in their light and dark places: the correlation of their samples
// (1 the same picture up to brightness and contrast, 0 nothing in common).
float Likeness(const std::vector<float>& a_A, const std::vector<float>& a_B)
{
    const float ma = Mean(a_A), mb = Mean(a_B);
    float ab = 0.0f, aa = 0.0f, bb = 0.0f;
    for (size_t i = 0; i < a_A.size(); ++i)
    {
        ab += (a_A[i] - ma) * (a_B[i] - mb);
        aa += (a_A[i] - ma) * (a_A[i] - ma);
        bb += (a_B[i] - mb) * (a_B[i] - mb);
    }
    return aa > 0.0f && bb > 0.0f ? ab / std::sqrt(aa * bb) : 1.0f;
}

// The share of places where two patches of one layout disagree plainly (by more than a quarter of the
// grey scale): where a mark is light in one and dark in the other.
float Disagreement(const std::vector<float>& a_A, const std::vector<float>& a_B)
{
    int differ = 0;
    for (size_t i = 0; i < a_A.size(); ++i)
        if (std::fabs(a_A[i] - a_B[i]) > 64.0f) ++differ;
    return static_cast<float>(differ) / static_cast<float>(a_A.size());
}

class WindowColorBlind : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Input::Instance().Reset();
        UIKit::Reset();
        const std::string home = ::testing::TempDir() + "fruitfall-colorblind-home";
        std::filesystem::remove_all(home);
        PrepareGame(FRUITFALL_TEST_DATA, home);
        SaveStateManager::Instance().Reset();
        sdl::WindowOptions options;
        options.m_HighDpi = false;
        options.m_Hidden = true;
        options.m_Audio = false;
        options.m_Msaa = 0;
        options.m_PaceFrames = false;
        options.m_FixedDeltaTime = 1.0f / 60.0f;
        std::string error;
        if (!m_App.Create(options, error)) GTEST_SKIP() << "no OpenGL context here: " << error;
    }
    void TearDown() override
    {
        m_App.Destroy();
        SaveStateManager::Instance().Reset();
        UIKit::Reset();
        Input::Instance().Reset();
    }
    void Frames(int a_Count)
    {
        for (int i = 0; i < a_Count; ++i)
            m_App.RunFrame();
    }
    GreyFrame Shot(const std::string& a_Name)
    {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(m_App.ReadFrame(rgba, w, h));
        if (const char* keep = std::getenv("FRUITFALL_SCREENSHOT_DIR"))
        {
            const std::filesystem::path colour =
                std::filesystem::path(keep) / ("colorblind_" + a_Name + ".png");
            std::string error;
            EXPECT_TRUE(m_App.Screenshot(colour, error)) << error;
            const std::string grey =
                (std::filesystem::path(keep) / ("colorblind_" + a_Name + "_grey.png")).string();
            if (std::system("command -v convert >/dev/null 2>&1") == 0)
                std::system(("convert '" + colour.string() + "' -colorspace Gray '" + grey + "'").c_str());
        }
        return ToGrey(rgba, w, h);
    }

    Engine m_Engine;
    sdl::WindowApp m_App;
};

TEST_F(WindowColorBlind, SnakesAndPortalPairsStayApartInGrey)
{
    LevelError levelError;
    auto level = ParseLevel(kLevel, levelError);
    ASSERT_TRUE(level.has_value()) << levelError.Message;
    std::vector<std::string> problems;
    ASSERT_TRUE(BuildLevelScene(*level, problems));
    Frames(150); // the clouds part and the fruit are all in

    GameObject* cameraObject = m_Engine.Find("GameCamera");
    ASSERT_NE(cameraObject, nullptr);
    const Camera* camera = cameraObject->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    GameObject* grid = m_Engine.Find("GridLogic");
    ASSERT_NE(grid, nullptr);

    // The middle part of each snake, and the portals of each pair.
    std::vector<glm::vec3> bodies;
    std::vector<char> letters;
    std::map<int, std::vector<glm::vec3>> portals; // by pair: ( ) 0, [ ] 1, { } 2
    for (GameObject* piece : grid->Children())
    {
        if (const Snake* snake = piece->GetComponent<Snake>())
        {
            ASSERT_EQ(snake->m_BodyParts.size(), 3u);
            GameObject* middle = snake->m_BodyParts[1].Get();
            ASSERT_NE(middle, nullptr);
            bodies.push_back(middle->GetTransform().Position());
            const Color c = snake->m_SnakeColor;
            letters.push_back(SnakeLetterOf(c.r, c.g, c.b));
        }
        const std::string& name = piece->Name();
        if (name.rfind("Portal", 0) == 0)
        {
            const char bracket = name.back();
            const int pair = bracket == '(' || bracket == ')' ? 0 : bracket == '[' || bracket == ']' ? 1 : 2;
            portals[pair].push_back(piece->GetTransform().Position());
        }
    }
    ASSERT_EQ(portals.size(), 3u);
    ASSERT_EQ(bodies.size(), 6u);

    // Across the body's middle, clear of its outline: a band 0.8 cells long and 0.3 cells high.
    const glm::vec2 bodyHalf{0.4f, 0.15f};
    const glm::vec2 markHalf{0.24f, 0.24f}; // inside the mark's dark disc
    auto snakePatches = [&](const GreyFrame& a_Frame)
    {
        std::vector<std::vector<float>> out;
        for (const glm::vec3& b : bodies)
            out.push_back(Patch(a_Frame, *camera, b, bodyHalf));
        return out;
    };

    // The ordinary look: plain bodies, so in grey the shading alone shows, alike on every snake.
    const GreyFrame plain = Shot("off");
    const auto plainSnakes = snakePatches(plain);
    float leastAlike = 1.0f;
    for (size_t i = 0; i < plainSnakes.size(); ++i)
        for (size_t j = i + 1; j < plainSnakes.size(); ++j)
            leastAlike = std::min(leastAlike, Likeness(plainSnakes[i], plainSnakes[j]));
    EXPECT_GT(leastAlike, 0.8f) << "the plain bodies should share their shading (is the patch on the body?)";
    // Nor do the portal pairs differ in grey but by a little lightness: their middles look alike.
    for (int a = 1; a < 3; ++a)
        EXPECT_LT(Disagreement(Patch(plain, *camera, portals[0][0], markHalf, true),
                               Patch(plain, *camera, portals[a][0], markHalf, true)),
                  0.07f)
            << "the plain portals of pairs 0 and " << a;

    // Switched on while the level runs: the pieces on show change at once.
    SetColorBlindMode(true);
    Frames(3);
    const GreyFrame marked = Shot("on");
    const auto markedSnakes = snakePatches(marked);
    for (size_t i = 0; i < markedSnakes.size(); ++i)
        for (size_t j = i + 1; j < markedSnakes.size(); ++j)
        {
            const float alike = Likeness(markedSnakes[i], markedSnakes[j]);
            const float lightness = std::fabs(Mean(markedSnakes[i]) - Mean(markedSnakes[j]));
            EXPECT_LT(alike, 0.5f) << "in grey " << letters[i] << " and " << letters[j]
                                   << " wear alike patterns (likeness " << alike << ", lightness apart "
                                   << lightness << ")";
        }

    // Portal pairs: the two of a pair alike, any two pairs apart.
    std::map<int, std::vector<std::vector<float>>> markPatches;
    for (const auto& [pair, places] : portals)
    {
        ASSERT_EQ(places.size(), 2u);
        for (const glm::vec3& p : places)
            markPatches[pair].push_back(Patch(marked, *camera, p, markHalf, true));
    }
    for (int a = 0; a < 3; ++a)
    {
        EXPECT_LT(Disagreement(markPatches[a][0], markPatches[a][1]), 0.07f)
            << "the two portals of pair " << a;
        for (int b = 0; b < 3; ++b)
        {
            if (b == a) continue;
            EXPECT_GT(Disagreement(markPatches[a][0], markPatches[b][1]), 0.1f)
                << "pairs " << a << " and " << b << " show alike marks in grey";
        }
    }
}
} // namespace
} // namespace ff
