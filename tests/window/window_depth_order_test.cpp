// Opaque draws may be drawn in another order than listed, to spare the shading of hidden backdrop
// pixels; the picture must stay what the listed order draws: nearer things in front, and among things
// at one depth the one listed later.
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderers.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/WindowApp.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace ff;

constexpr int kSize = 100; // pixels; the view is 5 units across

void Square(const char* a_Name, glm::vec3 a_At, float a_Half, Color a_Color)
{
    auto m = std::make_shared<Mesh>();
    m->m_Positions = {{-a_Half, -a_Half, 0}, {a_Half, -a_Half, 0}, {a_Half, a_Half, 0}, {-a_Half, a_Half, 0}};
    m->m_Colors.assign(4, glm::vec4(a_Color.r, a_Color.g, a_Color.b, 1.0f));
    m->m_SubMeshes = {SubMesh{"", {0, 1, 2, 0, 2, 3}}};
    GameObject* o = GameObject::Create(a_Name);
    o->GetTransform().SetPosition(a_At);
    o->AddComponent<MeshFilter>()->SetSharedMesh(m);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit"));
}
} // namespace

TEST(DepthOrder, OpaqueDrawsShowAsTheirListedOrderDraws)
{
    Engine engine;
    sdl::WindowOptions options = fftest::HiddenWindow(kSize, kSize);
    options.m_Audio = false;
    sdl::WindowApp app;
    std::string error;
    if (!app.Create(options, error)) GTEST_SKIP() << "no OpenGL context here: " << error;
    Camera* camera = fftest::MainCameraAtOrigin(2.5f, Color{0, 0, 0, 1});

    // Listed first, drawn behind: a wall over the whole view and a hill in front of it.
    Square("Wall", {0, 0, 50}, 3.0f, Color{0, 0, 1, 1});
    Square("Hill", {-1.5f, 0, 20}, 0.8f, Color{0, 1, 0, 1});
    // Two at the same depth, overlapping: the later one shows where they meet.
    Square("Board", {0.5f, 0, 0}, 0.6f, Color{1, 0, 0, 1});
    Square("Twin", {1.5f, 0, 0}, 0.6f, Color{1, 1, 0, 1});
    // A piece behind the hill, listed after it: the hill still covers it.
    Square("Behind", {-1.5f, 0, 30}, 0.4f, Color{1, 0, 1, 1});
    app.RunFrame();

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(app.ReadFrame(rgba, w, h));
    ASSERT_EQ(w, kSize);
    auto colourAt = [&](float a_X)
    {
        const glm::vec3 s = camera->WorldToScreenPoint({a_X, 0, 0});
        const size_t x = static_cast<size_t>(s.x), y = static_cast<size_t>(h - 1 - static_cast<int>(s.y));
        const uint8_t* p = &rgba[(y * static_cast<size_t>(w) + x) * 4];
        return (p[0] > 128 ? 4 : 0) | (p[1] > 128 ? 2 : 0) | (p[2] > 128 ? 1 : 0);
    };
    struct Probe
    {
        float m_X;
        int m_Rgb; // red 4, green 2, blue 1
        const char* m_What;
    };
    const Probe probes[] = {{-2.45f, 1, "the wall"},
                            {-1.5f, 2, "the hill over what is behind it"},
                            {0.2f, 4, "the board"},
                            {1.0f, 6, "the later of two at one depth"},
                            {2.0f, 6, "the twin alone"}};
    for (const Probe& p : probes)
        EXPECT_EQ(colourAt(p.m_X), p.m_Rgb) << p.m_What << " at x = " << p.m_X;
}
