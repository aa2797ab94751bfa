// Smooth edges switched while the window runs: a square turned on its corner is drawn with
// anti-aliasing off, on and off again, and the frame's colours along its slanted edges tell: without
// smoothing every pixel is either the square's or the background's, with it the edges blend.
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderers.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/WindowApp.h"
#include "window_test_support.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace ff
{
namespace
{
constexpr int kFrameWidth = 200;
constexpr int kFrameHeight = 200;

std::shared_ptr<Mesh> WhiteSquare()
{
    auto m = std::make_shared<Mesh>();
    m->m_Positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->m_Colors.assign(4, glm::vec4(1.0f));
    m->m_SubMeshes = {SubMesh{"", {0, 1, 2, 0, 2, 3}}};
    return m;
}

// Pixels whose red is neither the background's (0) nor the square's (255).
int BlendedPixels(const std::vector<uint8_t>& a_Rgba)
{
    int blended = 0;
    for (size_t i = 0; i + 3 < a_Rgba.size(); i += 4)
        if (a_Rgba[i] > 8 && a_Rgba[i] < 247) ++blended;
    return blended;
}

TEST(WindowSmoothing, TurningSmoothEdgesOnAndOffShowsInTheNextFrame)
{
    Input::Instance().Reset();
    Engine engine;
    sdl::WindowApp app;
    std::string error;
    if (!app.Create(fftest::HiddenWindow(kFrameWidth, kFrameHeight), error))
        GTEST_SKIP() << "no OpenGL context here: " << error;

    fftest::MainCameraAtOrigin(2.0f, Color{0, 0, 0, 1});
    GameObject* square = GameObject::Create("Square");
    square->GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
    square->AddComponent<MeshFilter>()->SetSharedMesh(WhiteSquare());
    square->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit"));

    auto blendedAfterAFrame = [&]
    {
        app.RunFrame();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(app.ReadFrame(rgba, w, h));
        EXPECT_EQ(w, kFrameWidth);
        EXPECT_EQ(h, kFrameHeight);
        return BlendedPixels(rgba);
    };

    EXPECT_EQ(blendedAfterAFrame(), 0) << "hard edges without smoothing";
    QualitySettings::SetAntiAliasing(4);
    const int smoothed = blendedAfterAFrame();
    // The square's four edges are about 4 x 100 pixels long: most of their pixels blend.
    EXPECT_GT(smoothed, 200) << "smoothing shows at once";
    EXPECT_EQ(blendedAfterAFrame(), smoothed) << "the same picture frame after frame";
    QualitySettings::SetAntiAliasing(0);
    EXPECT_EQ(blendedAfterAFrame(), 0) << "hard edges again when smoothing is off";
    app.Destroy();
}
} // namespace
} // namespace ff
