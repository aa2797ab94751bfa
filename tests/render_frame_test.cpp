// Gathering a frame from the scenes: which cameras and renderers draw, in which order, and the
// interface pass.
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Gui.h"

#include <gtest/gtest.h>

namespace ff
{
namespace
{
// One triangle in two sub-meshes of opposite winding, and a third sub-mesh without indices. The
// expected lists contain no "/2" entry, so the empty one must not produce a draw.
std::shared_ptr<Mesh> TwoPartMesh()
{
    auto m = std::make_shared<Mesh>();
    m->m_Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m->m_SubMeshes = {SubMesh{"a", {0, 1, 2}}, SubMesh{"b", {0, 2, 1}}, SubMesh{"c", {}}};
    return m;
}

class FrameTest : public ::testing::Test
{
  protected:
    // Places the camera ten units behind the origin, so an object at z has a view depth of z + 10.
    // m_Engine is a member and therefore exists before the objects are created here.
    void SetUp() override
    {
        m_CamObj = GameObject::Create("Cam");
        m_CamObj->GetTransform().SetPosition({0, 0, -10});
        m_Cam = m_CamObj->AddComponent<Camera>();
    }
    // Gives each object its own mesh and returns the renderer, so that a test can still disable it
    // or move it to another layer.
    MeshRenderer* AddMesh(const char* a_Name, glm::vec3 a_At,
                          std::vector<std::shared_ptr<Material>> a_Materials, int a_Order = 0)
    {
        GameObject* o = GameObject::Create(a_Name);
        o->GetTransform().SetPosition(a_At);
        o->AddComponent<MeshFilter>()->SetSharedMesh(TwoPartMesh());
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterials(std::move(a_Materials));
        r->SetSortingOrder(a_Order);
        return r;
    }
    // Turns draws into "object/sub-mesh" strings, so one comparison checks both which draws exist
    // and their order.
    static std::vector<std::string> Names(const std::vector<DrawItem>& a_Items)
    {
        std::vector<std::string> out;
        for (const DrawItem& i : a_Items)
            out.push_back(i.m_Renderer->GetGameObject().Name() + "/" + std::to_string(i.m_SubMesh));
        return out;
    }

    Engine m_Engine;
    GameObject* m_CamObj = nullptr;
    Camera* m_Cam = nullptr;
};

// Covers more, fewer, empty and no material slots against the same mesh. "Gap/0" and both parts of
// "None" must be absent, while "One/1" falls back to the last slot.
TEST_F(FrameTest, SubMeshesTakeTheirMaterialSlot)
{
    auto a = Material::Create("Lit", "A"), b = Material::Create("Lit", "B");
    AddMesh("Two", {0, 0, 0}, {a, b});
    AddMesh("One", {0, 0, 0}, {a});          // the last slot serves the rest
    AddMesh("Gap", {0, 0, 0}, {nullptr, b}); // an empty slot draws nothing
    AddMesh("None", {0, 0, 0}, {});
    RenderFrame f = BuildRenderFrame(m_Engine);
    ASSERT_EQ(f.m_Cameras.size(), 1u);
    const auto& items = f.m_Cameras[0].m_Opaque;
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Two/0", "Two/1", "One/0", "One/1", "Gap/1"}));
    // Item 1 is "Two/1" with its own second slot; item 3 is "One/1", which has to reuse the single
    // material of its object.
    EXPECT_EQ(items[1].m_Material, b.get());
    EXPECT_EQ(items[3].m_Material, a.get());
}

// View depths are 8 for Near, 11 for the sprite, 15 for Far and 19 for Front. Front would come
// first by distance, but its sorting order of 1 puts it last. The sprite lands between the meshes,
// so both kinds of renderer share one sorted list.
TEST_F(FrameTest, BlendedDrawsSortByOrderThenFarToNear)
{
    auto opaque = Material::Create("Lit");
    auto alpha = Material::Create("Sprite");
    AddMesh("Near", {0, 0, -2}, {alpha});
    AddMesh("Far", {0, 0, 5}, {alpha});
    AddMesh("Front", {0, 0, 9}, {alpha}, 1); // a higher sorting order comes last however far it is
    AddMesh("Solid", {0, 0, 0}, {opaque});
    GameObject* sprite = GameObject::Create("Sprite");
    sprite->GetTransform().SetPosition({0, 0, 1});
    sprite->AddComponent<SpriteRenderer>();

    RenderFrame f = BuildRenderFrame(m_Engine);
    const CameraPass& pass = f.m_Cameras[0];
    EXPECT_EQ(Names(pass.m_Opaque), (std::vector<std::string>{"Solid/0", "Solid/1"}));
    EXPECT_EQ(Names(pass.m_Blended), (std::vector<std::string>{"Far/0", "Far/1", "Sprite/0", "Near/0",
                                                               "Near/1", "Front/0", "Front/1"}));
    EXPECT_NEAR(pass.m_Blended[0].m_ViewDepth, 15.0f, 1e-4f);
}

// Four objects fail one condition each for the main camera: disabled, inactive, on a layer outside
// its mask, or without a mesh filter. The second camera must draw just the object on layer 5.
TEST_F(FrameTest, OnlyActiveEnabledRenderersOnDrawnLayersAppear)
{
    auto m = Material::Create("Lit");
    AddMesh("Shown", {0, 0, 0}, {m});
    AddMesh("Off", {0, 0, 0}, {m})->SetEnabled(false);
    MeshRenderer* hidden = AddMesh("Hidden", {0, 0, 0}, {m});
    hidden->GetGameObject().SetActive(false);
    MeshRenderer* ui = AddMesh("Ui", {0, 0, 0}, {m});
    ui->GetGameObject().SetLayer(5);
    GameObject* bare = GameObject::Create("NoFilter");
    bare->AddComponent<MeshRenderer>()->SetSharedMaterial(m);

    GameObject* uiCamObj = GameObject::Create("UiCam");
    Camera* uiCam = uiCamObj->AddComponent<Camera>();
    uiCam->m_Depth = 1;
    // A mask has one bit per layer, so 1 << 5 selects layer 5. The main camera takes the
    // complement below, which keeps the two passes from sharing an object.
    uiCam->m_CullingMask = 1 << 5;
    uiCam->m_ClearFlags = CameraClear::DepthOnly;
    m_Cam->m_CullingMask = ~(1 << 5);

    RenderFrame f = BuildRenderFrame(m_Engine);
    ASSERT_EQ(f.m_Cameras.size(), 2u);
    EXPECT_EQ(f.m_Cameras[0].m_Camera, m_Cam) << "by depth";
    EXPECT_EQ(Names(f.m_Cameras[0].m_Opaque), (std::vector<std::string>{"Shown/0", "Shown/1"}));
    EXPECT_EQ(Names(f.m_Cameras[1].m_Opaque), (std::vector<std::string>{"Ui/0", "Ui/1"}));
    EXPECT_EQ(f.m_Cameras[1].m_Clear, CameraClear::DepthOnly);
}

// Sprites and particles need no mesh filter. A sprite stretches the shared unit quad through its
// world matrix, while particles bring a mesh with four corners each.
TEST_F(FrameTest, SpritesAndParticlesDrawAsQuads)
{
    GameObject* s = GameObject::Create("Sprite");
    s->GetTransform().SetPosition({2, 1, 0});
    auto* sprite = s->AddComponent<SpriteRenderer>();
    sprite->m_Size = {4, 2};
    sprite->m_Pivot = {0, 0}; // the object's position is the bottom-left corner
    sprite->m_Color = Color{1, 0, 0, 1};
    sprite->m_Sprite = Texture::Create(2, 2);

    GameObject* fx = GameObject::Create("Fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Stops and clears the system first, so that Emit(3) leaves exactly three particles to count.
    ps->Stop(true);
    ps->Emit(3);
    GameObject* idle = GameObject::Create("Idle");
    idle->AddComponent<ParticleSystem>()->Stop(true); // no particles: nothing to draw

    RenderFrame f = BuildRenderFrame(m_Engine);
    const auto& items = f.m_Cameras[0].m_Blended;
    ASSERT_EQ(items.size(), 2u);
    // Finds each draw by its renderer, because the test makes no claim about the order of the two.
    const DrawItem& quad = items[0].m_Renderer == sprite ? items[0] : items[1];
    const DrawItem& dots = items[0].m_Renderer == sprite ? items[1] : items[0];
    EXPECT_EQ(quad.m_Mesh, &UnitQuadMesh());
    EXPECT_EQ(quad.m_MainTexture, sprite->m_Sprite.get());
    EXPECT_EQ(quad.m_ColorFactor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(quad.m_Material, SpriteRenderer::DefaultMaterial().get());
    // Opposite corners of the unit quad. With the pivot at (0, 0), position (2, 1) and size (4,
    // 2), they land on (2, 1) and (6, 3).
    glm::vec4 lo = quad.m_World * glm::vec4(0, 0, 0, 1), hi = quad.m_World * glm::vec4(1, 1, 0, 1);
    EXPECT_NEAR(lo.x, 2, 1e-5f);
    EXPECT_NEAR(lo.y, 1, 1e-5f);
    EXPECT_NEAR(hi.x, 6, 1e-5f);
    EXPECT_NEAR(hi.y, 3, 1e-5f);

    // Three particles with four corners each.
    EXPECT_EQ(dots.m_Mesh->m_Positions.size(), 12u);
    EXPECT_EQ(dots.m_MainTexture, Texture::SoftDot().get());
    EXPECT_EQ(dots.m_Material, ParticleSystem::DefaultMaterial().get());

    sprite->m_FlipX = true;
    RenderFrame flipped = BuildRenderFrame(m_Engine);
    const DrawItem& fq = flipped.m_Cameras[0].m_Blended[0].m_Renderer == sprite
                             ? flipped.m_Cameras[0].m_Blended[0]
                             : flipped.m_Cameras[0].m_Blended[1];
    // After the flip the quad's x = 0 corner lies at 6, the former right edge, so the picture is
    // mirrored while the covered area stays the same.
    glm::vec4 left = fq.m_World * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(left.x, 6, 1e-5f) << "mirrored in place";
}

// Draws what the test asks for in the interface pass.
class GuiProbe : public Component
{
  public:
    void OnGUI() override
    {
        // The colour is set after the label on purpose: the label takes whatever colour was
        // current before, which shows whether state carries over from one component to the next.
        Gui::SetDepth(m_Depth);
        Gui::Label(Rect{0, 0, 10, 10}, m_Text);
        Gui::SetColor(Color{0, 1, 0, 1});
        Gui::DrawTexture(Rect{1, 2, 3, 4}, nullptr);
    }
    // A larger depth comes earlier in the command list, so a smaller one is drawn on top.
    int m_Depth = 0;
    std::string m_Text;
};

// Two probes issue two commands each. The back one, at depth 10, must precede the front one at -1,
// and the green it leaves behind must reach the front label.
TEST_F(FrameTest, InterfaceCommandsGoByDepthAndStateResetsEachPass)
{
    auto* back = m_CamObj->AddComponent<GuiProbe>();
    back->m_Depth = 10;
    back->m_Text = "back";
    auto* front = m_CamObj->AddComponent<GuiProbe>();
    front->m_Depth = -1;
    front->m_Text = "front";

    std::vector<GuiCommand> cmds = CollectInterface(m_Engine);
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].m_Text, "back");
    EXPECT_EQ(cmds[1].m_Kind, GuiCommand::Kind::Texture);
    EXPECT_EQ(cmds[1].m_Color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(cmds[2].m_Text, "front");
    EXPECT_EQ(cmds[2].m_Color, (Color{0, 1, 0, 1})) << "the colour holds within the pass";
    EXPECT_EQ(cmds[3].m_Rect, (Rect{1, 2, 3, 4}));

    // With both probes disabled the next pass is empty, yet it must still reset the colour that
    // the previous pass left green.
    back->SetEnabled(false);
    front->SetEnabled(false);
    cmds = CollectInterface(m_Engine);
    EXPECT_TRUE(cmds.empty());
    EXPECT_EQ(Gui::GetColor(), (Color{1, 1, 1, 1})) << "a new pass starts white";

    // A label issued outside a pass must not be kept and turn up in the next one.
    Gui::Label(Rect{}, "outside a pass");
    EXPECT_FALSE(Gui::InPass());
    EXPECT_TRUE(CollectInterface(m_Engine).empty());
}

TEST(GuiMeasure, EstimatesWithoutABackendAndAsksOneWhenSet)
{
    GuiStyle s;
    s.m_FontSize = 10;
    // Width follows the longest line and height the number of lines: 4 * 10 * 0.6 = 24 and 2 * 10
    // * 1.17 = 23.4.
    glm::vec2 size = Gui::CalcSize("abcd\nxy", s);
    EXPECT_FLOAT_EQ(size.x, 4 * 10 * 0.6f);
    EXPECT_FLOAT_EQ(size.y, 2 * 10 * 1.17f);
    // The escapes spell a word of five bytes but three characters, so it must be as wide as "ete".
    EXPECT_EQ(Gui::CalcSize("\xc3\xa9t\xc3\xa9", s).x, Gui::CalcSize("ete", s).x)
        << "counts characters, not bytes";
    Gui::SetTextMeasure([](std::string_view t, const GuiStyle&)
                        { return glm::vec2(static_cast<float>(t.size()), 1); });
    EXPECT_EQ(Gui::CalcSize("abc", s), glm::vec2(3, 1));
    // The measure function outlives the test, so it is removed here to give later tests the
    // estimate again.
    Gui::SetTextMeasure(nullptr);
}

TEST(ScreenRequests, AreKeptUntilTheBackendTakesThem)
{
    EXPECT_FALSE(Screen::TakeRequest().m_Resolution.has_value());
    Screen::SetResolution(1024, 768, true);
    // The refused call must change nothing: the width of 1024 and the full-screen flag of the call
    // before are still what the backend receives.
    Screen::SetResolution(0, 768, false); // refused
    ScreenRequest r = Screen::TakeRequest();
    ASSERT_TRUE(r.m_Resolution.has_value());
    EXPECT_EQ(r.m_Resolution->m_Width, 1024);
    EXPECT_EQ(r.m_FullScreen, true);
    EXPECT_FALSE(Screen::TakeRequest().m_FullScreen.has_value()) << "taken once";

    Screen::SetSize(640, 480);
    Screen::SetSize(0, 0); // a minimised window keeps its size
    EXPECT_EQ(Screen::Width(), 640);
    EXPECT_FLOAT_EQ(Screen::Aspect(), 640.0f / 480.0f);
    // The screen size is shared by all tests in the process, so it is put back to the value that
    // the camera tests restore as well.
    Screen::SetSize(1280, 720);
}
} // namespace
} // namespace ff
