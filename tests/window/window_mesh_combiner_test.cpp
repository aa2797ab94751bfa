// Merged meshes draw the picture their sources drew: placements (moved, turned, mirrored, scaled under
// a placed combiner), materials per sub-mesh, and among pieces at one depth the one met later on top.
#include "animation/MeshCombiner.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderers.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/WindowApp.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace ff;

constexpr int kViewPixels = 120; // pixels; the view is 6 units across

// A triangle and a square side by side, as two sub-meshes, in vertex colours.
std::shared_ptr<Mesh> Shape(Color a_Color)
{
    auto m = std::make_shared<Mesh>();
    m->m_Positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.0f, 0.5f, 0}, {0.6f, -0.3f, 0},
                      {1.0f, -0.3f, 0},  {1.0f, 0.3f, 0},  {0.6f, 0.3f, 0}};
    m->m_Colors.assign(7, glm::vec4(a_Color.r, a_Color.g, a_Color.b, 1.0f));
    m->m_SubMeshes = {SubMesh{"", {0, 1, 2}}, SubMesh{"", {3, 4, 5, 3, 5, 6}}};
    return m;
}
} // namespace

TEST(MergedMeshes, DrawThePictureTheirSourcesDrew)
{
    Engine engine;
    sdl::WindowOptions options = fftest::HiddenWindow(kViewPixels, kViewPixels);
    options.m_Audio = false;
    sdl::WindowApp app;
    std::string error;
    if (!app.Create(options, error)) GTEST_SKIP() << "no OpenGL context here: " << error;
    fftest::MainCameraAtOrigin(3.0f, Color{0, 0, 0, 1});

    // The combiner stands moved, turned and scaled; it waits until the first picture is taken.
    GameObject* root = GameObject::Create("Decoration");
    root->GetTransform().SetLocalPosition({0.3f, -0.2f, 1.0f});
    root->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
    root->GetTransform().SetLocalScale({1.2f, 0.9f, 1.0f});
    MeshCombiner* combiner = root->AddComponent<MeshCombiner>();
    combiner->SetEnabled(false);

    auto red = Material::Create("Unlit", "Red");
    red->SetColor(Color{1, 0.2f, 0.2f, 1});
    auto blue = Material::Create("Unlit", "Blue");
    blue->SetColor(Color{0.3f, 0.4f, 1, 1});
    struct Piece
    {
        glm::vec3 m_At;
        float m_Turn; // degrees about z
        glm::vec3 m_Scale;
        Color m_Color;
        bool m_TwoMaterials;
    };
    const Piece pieces[] = {
        {{-1.5f, 1.0f, 0.0f}, 0.0f, {1, 1, 1}, Color{1, 1, 1, 1}, false},
        {{-1.2f, 1.1f, 0.0f}, 35.0f, {1, 1, 1}, Color{0, 1, 0, 1}, true}, // over the first: one depth, later
        {{1.0f, -1.0f, 0.5f}, 0.0f, {-1.5f, 1, 1}, Color{1, 1, 0, 1}, true}, // mirrored
        {{0.8f, -0.8f, 0.2f}, -60.0f, {0.7f, 1.4f, 1}, Color{0, 1, 1, 1}, false},
        {{-1.0f, -1.2f, 2.0f}, 90.0f, {2, 2, 1}, Color{1, 0, 1, 1}, true},
    };
    for (const Piece& p : pieces)
    {
        GameObject* o = GameObject::Create("Piece", root);
        o->GetTransform().SetLocalPosition(p.m_At);
        o->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(p.m_Turn), glm::vec3(0, 0, 1)));
        o->GetTransform().SetLocalScale(p.m_Scale);
        o->AddComponent<MeshFilter>()->SetSharedMesh(Shape(p.m_Color));
        auto* r = o->AddComponent<MeshRenderer>();
        if (p.m_TwoMaterials)
            r->SetSharedMaterials({red, blue});
        else
            r->SetSharedMaterial(red);
    }

    auto picture = [&]
    {
        app.RunFrame();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(app.ReadFrame(rgba, w, h));
        return rgba;
    };
    const std::vector<uint8_t> before = picture();
    combiner->SetEnabled(true);
    picture(); // merges; the sources go at the end of that frame
    const std::vector<uint8_t> after = picture();

    // Merged: two objects (one per material) instead of five.
    EXPECT_EQ(root->GetComponentsInChildren<MeshRenderer>().size(), 2u);
    ASSERT_EQ(before.size(), after.size());
    size_t differing = 0, lit = 0;
    for (size_t i = 0; i < before.size(); i += 4)
    {
        differing += before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2];
        lit += before[i] != 0 || before[i + 1] != 0 || before[i + 2] != 0;
    }
    EXPECT_GT(lit, before.size() / 4 / 10); // the pieces fill a good part of the view
    EXPECT_EQ(differing, 0u);
}
