// Cost of one rendered frame at 1280 x 720, offscreen: a 40 x 25 board of quads, a few meshes and a
// particle effect. Skips (with a message) where no OpenGL context can be made.
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderers.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/WindowApp.h"

#include "offscreen_window.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace
{
// Both benchmarks share one scene, built on the first request and kept until the process ends, so
// window creation and the warm-up frames stay outside the timed loops. One benchmark times whole
// window frames on it, the other only the gathering of draw lists. If the window cannot be
// created, the scene stays empty and both skip with the stored error.
constexpr int kBoardWidth = 40;
constexpr int kBoardHeight = 25;

// A disc of a_Segments triangles, shaded like a round piece.
std::shared_ptr<ff::Mesh> Disc(int a_Segments)
{
    auto m = std::make_shared<ff::Mesh>();
    m->m_Positions.emplace_back(0, 0, 0);
    m->m_Normals.emplace_back(0, 0, -1);
    // The rim runs to a_Segments inclusive, so its last vertex repeats the first position and the
    // triangles need no wrap-around. With 48 segments there are 50 vertices, centre included, and
    // the last triangle is {0, 48, 49}.
    for (int i = 0; i <= a_Segments; ++i)
    {
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(a_Segments);
        m->m_Positions.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a), 0.0f);
        // Rim normals lean outward while the centre one points along -z, towards the camera, so
        // the shading changes from middle to edge.
        m->m_Normals.emplace_back(std::cos(a), std::sin(a), -0.5f);
    }
    m->m_SubMeshes.resize(1);
    for (uint32_t i = 1; i <= static_cast<uint32_t>(a_Segments); ++i)
        m->m_SubMeshes[0].m_Indices.insert(m->m_SubMeshes[0].m_Indices.end(), {0u, i, i + 1});
    return m;
}

struct Scene
{
    ff::Engine Engine;
    ff::sdl::WindowApp App;
    std::string Error;
    bool Ok = false;

    Scene()
    {
        const ff::sdl::WindowOptions o = fftest::OffscreenBenchWindow();
        Ok = App.Create(o, Error);
        if (!Ok) return;

        ff::GameObject* cam = ff::GameObject::Create("Camera");
        // Cells are centred on whole coordinates 0..39 and 0..24, which puts the middle of the
        // board at (19.5, 12).
        cam->GetTransform().SetPosition({kBoardWidth / 2.0f - 0.5f, kBoardHeight / 2.0f - 0.5f, -10});
        cam->AddComponent<ff::Camera>()->m_OrthographicSize = kBoardHeight / 2.0f + 1.0f;

        // All 1000 cells share this one texture and differ only in position and tint.
        auto tile = ff::Texture::Create(16, 16, ff::Color{1, 1, 1, 1});
        for (int y = 0; y < kBoardHeight; ++y)
            for (int x = 0; x < kBoardWidth; ++x)
            {
                ff::GameObject* cell = ff::GameObject::Create("Cell");
                cell->GetTransform().SetPosition({static_cast<float>(x), static_cast<float>(y), 1});
                auto* s = cell->AddComponent<ff::SpriteRenderer>();
                s->m_Sprite = tile;
                s->m_Size = {0.95f, 0.95f};
                // Red repeats every 10 columns and blue every 8 rows, giving 80 different tints.
                s->m_Color = ff::Color{0.3f + 0.02f * static_cast<float>(x % 10), 0.5f,
                                       0.3f + 0.03f * static_cast<float>(y % 8), 1};
            }
        auto lit = ff::Material::Create("Lit", "Fruit");
        lit->SetColor(ff::Color{0.9f, 0.2f, 0.2f, 1});
        auto disc = Disc(48);
        for (int i = 0; i < 8; ++i)
        {
            ff::GameObject* fruit = ff::GameObject::Create("Fruit");
            fruit->GetTransform().SetPosition({4.0f + 4.0f * static_cast<float>(i), 12, 0});
            fruit->AddComponent<ff::MeshFilter>()->SetSharedMesh(disc);
            fruit->AddComponent<ff::MeshRenderer>()->SetSharedMaterial(lit);
        }
        ff::GameObject* fx = ff::GameObject::Create("Fx");
        fx->GetTransform().SetPosition({20, 5, -1});
        auto* ps = fx->AddComponent<ff::ParticleSystem>();
        // At 100 particles a second, each living 2 seconds, the effect levels off near 200; the
        // 120 warm-up frames of 1/60 s span just those 2 seconds.
        ps->m_RateOverTime = 100;
        ps->m_StartLifetime = {2, 2};
        ps->m_SpreadAngle = 360;
        for (int i = 0; i < 120; ++i)
            App.RunFrame(); // fill the effect and warm the caches
        // FRUITFALL_SCREENSHOT=path.png shows what is measured.
        if (const char* shot = std::getenv("FRUITFALL_SCREENSHOT");
            shot != nullptr && !App.Screenshot(shot, Error))
            std::fprintf(stderr, "screenshot: %s\n", Error.c_str());
    }
};

// A failed window is not tried again: later callers get the same scene with Ok false.
Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void RenderedFrame(benchmark::State& a_State)
{
    Scene& s = TheScene();
    if (!s.Ok)
    {
        a_State.SkipWithError(("no OpenGL context: " + s.Error).c_str());
        return;
    }
    for (auto _ : a_State)
        s.App.RunFrame();
}
BENCHMARK(RenderedFrame)->Unit(benchmark::kMillisecond);

// The CPU part alone: walking the scene and sorting the draw lists.
void GatherFrame(benchmark::State& a_State)
{
    Scene& s = TheScene();
    if (!s.Ok)
    {
        a_State.SkipWithError(("no OpenGL context: " + s.Error).c_str());
        return;
    }
    // No engine frame runs between iterations, so each one gathers the same unchanged scene.
    for (auto _ : a_State)
    {
        ff::RenderFrame f = ff::BuildRenderFrame(s.Engine);
        benchmark::DoNotOptimize(f.m_Cameras.data());
    }
}
BENCHMARK(GatherFrame)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
