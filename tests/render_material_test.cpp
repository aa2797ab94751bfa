// Materials, textures and the drawing components' own copies of shared materials and meshes.
#include "platform/files/ImageFile.h"
#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderers.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ff
{
namespace
{
// These tests pin down what the drawing code relies on: how materials store parameters, how
// textures hold pixels, what WritePng accepts, and when a component swaps a shared asset for a
// copy of its own. The material, texture and PNG tests build their values directly. The
// RendererTest cases need an engine, because they attach components to game objects. The last of
// them goes through data: registered names become pointers when a node is built, and names again
// when a field is saved.
TEST(Material, StartsWithTheDefaultsEveryShaderReads)
{
    Material m("Snake", "Body");
    EXPECT_EQ(m.GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(m.GetColor("_TintColor"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(m.GetFloat("_Sat"), 1.0f);
    EXPECT_EQ(m.GetFloat("_Val"), 1.0f);
    EXPECT_EQ(m.GetVector("_UVmatrix"), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(m.Blend(), BlendMode::Opaque);
    EXPECT_EQ(Material("Sprite").Blend(), BlendMode::Alpha);
    EXPECT_EQ(Material("Particle").Blend(), BlendMode::Alpha);
    // Missing parameters read as nothing.
    EXPECT_EQ(m.GetVector("_ColorIdx"), glm::vec4(0.0f));
    EXPECT_EQ(m.GetFloat("_Nothing"), 0.0f);
    EXPECT_EQ(m.GetTexture("_GradientTex"), nullptr);
}

TEST(Material, ColoursAndVectorsShareOneStoreByNameAndNumber)
{
    Material m;
    // Vector x, y, z, w come back as colour r, g, b, a, and the same holds in the other direction.
    m.SetVector("_ColorIdx", {0.25f, 0.75f, 0, 0});
    EXPECT_EQ(m.GetColor("_ColorIdx"), (Color{0.25f, 0.75f, 0, 0}));
    m.SetColor("_UVmatrix", Color{-1, 2, 0.5f, 0.5f});
    EXPECT_EQ(m.GetVector("_UVmatrix"), glm::vec4(-1, 2, 0.5f, 0.5f));

    EXPECT_EQ(Material::PropertyId("_Color"), Material::kMainColor);
    const int id = Material::PropertyId("_TintColor");
    EXPECT_EQ(Material::PropertyId("_TintColor"), id) << "the same number all run";
    EXPECT_EQ(Material::PropertyName(id), "_TintColor");
    // Written by number and read through GetColor without a name, which shows that the default
    // parameter is the one numbered kMainColor.
    m.SetColor(Material::kMainColor, Color{0, 0, 0, 0.5f});
    EXPECT_EQ(m.GetColor().a, 0.5f);

    auto tex = Texture::Create(4, 1);
    m.SetTexture("_GradientTex", tex);
    EXPECT_EQ(m.GetTexture("_GradientTex"), tex);
    EXPECT_TRUE(m.HasTexture("_GradientTex"));
    // Setting null counts as having no texture, so HasTexture does not report an empty entry.
    m.SetTexture("_GradientTex", nullptr);
    EXPECT_FALSE(m.HasTexture("_GradientTex"));
}

TEST(Material, CloneIsIndependentAndNamedAsAnInstance)
{
    Material m("Lit", "SnakeEyeMat");
    m.SetFloat("_Sat", 0.2f);
    auto copy = m.Clone();
    EXPECT_EQ(copy->Name(), "SnakeEyeMat (Instance)");
    EXPECT_EQ(copy->Shader(), "Lit");
    EXPECT_EQ(copy->GetFloat("_Sat"), 0.2f);
    copy->SetFloat("_Sat", 0.9f);
    EXPECT_EQ(m.GetFloat("_Sat"), 0.2f);
}

TEST(Texture, PixelsFillsAndRevisions)
{
    std::vector<std::string> log;
    SetLogCapture([&](std::string_view l) { log.emplace_back(l); });
    Texture t(4, 2, Color{0, 0, 1, 1});
    EXPECT_EQ(t.Width(), 4);
    // Four bytes per pixel: 4 x 2 pixels take 32 bytes.
    EXPECT_EQ(t.Rgba().size(), 4u * 2u * 4u);
    EXPECT_EQ(t.GetPixel(3, 1), (Color{0, 0, 1, 1}));

    const uint64_t r0 = t.Revision();
    t.SetPixel(1, 0, Color{1, 0, 0, 0.5f});
    EXPECT_GT(t.Revision(), r0);
    // Row 0 comes first, so pixel (1, 0) starts at byte 4 with red and ends at byte 7 with alpha.
    // Half alpha is 0.5 x 255 = 127.5.
    EXPECT_EQ(t.Rgba()[4], 255);
    EXPECT_EQ(t.Rgba()[7], 128) << "half alpha rounds to 128";
    t.SetPixel(9, 9, Color{1, 1, 1, 1}); // ignored
    EXPECT_EQ(t.GetPixel(9, 9), Color{});
    // The last two arguments are an end corner, not a width and height: a width of 2 from -5 would
    // stop at -3 and paint nothing. The end is exclusive, which is why pixel (2, 1) below stays
    // blue.
    t.FillRect(-5, 1, 2, 99, Color{0, 1, 0, 1}); // clipped to x 0..1, row 1
    EXPECT_EQ(t.GetPixel(0, 1), (Color{0, 1, 0, 1}));
    EXPECT_EQ(t.GetPixel(2, 1), (Color{0, 0, 1, 1}));
    EXPECT_EQ(t.GetPixel(0, 0), (Color{0, 0, 1, 1}));

    Texture copy = t;
    EXPECT_NE(copy.Id(), t.Id()) << "a copy is a texture of its own";
    EXPECT_EQ(copy.GetPixel(0, 1), t.GetPixel(0, 1));

    EXPECT_TRUE(log.empty());
    // Both sides are raised to 1, so even a bad size gives a texture with a pixel to read.
    Texture bad(0, -3);
    EXPECT_EQ(bad.Width(), 1);
    EXPECT_EQ(bad.Height(), 1);
    EXPECT_EQ(Texture::FromRgba(2, 2, std::vector<uint8_t>(15)), nullptr);
    // The log was still empty before the bad size and the short buffer, so the two lines belong to
    // them. Out-of-range pixels and clipped fills further up stay silent.
    EXPECT_EQ(log.size(), 2u);
    ASSERT_NE(Texture::FromRgba(2, 2, std::vector<uint8_t>(16, 7)), nullptr);
    SetLogCapture(nullptr);
}

TEST(Texture, BuiltInTextures)
{
    EXPECT_EQ(Texture::White()->GetPixel(0, 0), (Color{1, 1, 1, 1}));
    const auto& dot = Texture::SoftDot();
    EXPECT_EQ(dot->GetPixel(16, 16).a, 1.0f);
    EXPECT_EQ(dot->GetPixel(0, 0).a, 0.0f);
    // Pixel (16, 3) lies 13 pixels from the centre, between the full middle and the empty corner.
    EXPECT_GT(dot->GetPixel(16, 3).a, 0.0f);
    EXPECT_LT(dot->GetPixel(16, 3).a, 1.0f) << "a soft edge";
}

TEST(PngFile, WritesOnlyWhatMatchesItsSize)
{
    const auto path = std::filesystem::temp_directory_path() / "fruitfall_png_test.png";
    std::string error;
    EXPECT_FALSE(WritePng(path, 2, 2, std::vector<uint8_t>(15), error));
    // The message has to name the byte count that was expected: 2 x 2 x 4 = 16.
    EXPECT_NE(error.find("16"), std::string::npos) << error;
    ASSERT_TRUE(WritePng(path, 2, 2, std::vector<uint8_t>(16, 200), error)) << error;
    std::ifstream f(path, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    // A PNG signature starts with a non-text byte, so the letters are read from the second byte
    // on.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    // Closed before the removal, since some systems refuse to delete a file that is still open.
    f.close();
    std::filesystem::remove(path);
    // The buffer has the right size here, so only the missing directory can make the write fail.
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 2, 2, std::vector<uint8_t>(16), error));
}

// Gives each test a fresh engine. The asset registry is static and outlives the fixture, so
// TearDown empties it; otherwise names registered by one test would still resolve in the next.
class RendererTest : public ::testing::Test
{
  protected:
    void TearDown() override { RenderAssets::Clear(); }
    Engine m_Engine;
};

TEST_F(RendererTest, OwnMaterialCopiesLeaveTheSharedOneAlone)
{
    auto shared = Material::Create("Lit", "Box");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);

    // The first call clones the shared material and puts the clone in the renderer's slot. Later
    // calls return that clone, and SharedMaterial returns it too.
    Material* own = ra->GetMaterial();
    ASSERT_NE(own, nullptr);
    own->SetColor("_TintColor", Color{1, 0, 0, 1});
    EXPECT_EQ(ra->GetMaterial(), own) << "made once";
    EXPECT_EQ(own->Name(), "Box (Instance)");
    EXPECT_EQ(shared->GetColor("_TintColor"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(rb->SharedMaterial(), shared);
    EXPECT_EQ(ra->SharedMaterial().get(), own) << "the renderer now draws its copy";
    EXPECT_EQ(ra->GetMaterial(3), nullptr);

    // Holding the old copy keeps its address in use. Without this the new copy could be allocated
    // at the same place, and comparing the pointers would prove nothing.
    std::shared_ptr<Material> old = ra->SharedMaterial();
    // The empty slot stays in the list, so GetMaterials returns two entries and makes no copy for
    // the null one.
    ra->SetSharedMaterials({shared, nullptr});
    EXPECT_NE(ra->GetMaterial(0), old.get()) << "new materials, new copies";
    EXPECT_EQ(shared->GetColor("_TintColor"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(ra->GetMaterials().size(), 2u);
    EXPECT_EQ(ra->GetMaterials()[1], nullptr);
}

TEST_F(RendererTest, OwnMeshCopyAndChangeStamps)
{
    auto shared = std::make_shared<Mesh>();
    shared->m_Positions = {{0, 0, 0}};
    GameObject* o = GameObject::Create("O");
    auto* f = o->AddComponent<MeshFilter>();
    f->SetSharedMesh(shared);
    const uint64_t s0 = f->ChangeStamp();
    Mesh* own = f->GetMesh();
    EXPECT_NE(own, shared.get());
    EXPECT_GT(f->ChangeStamp(), s0);
    // A plain write into the vector, which the filter cannot notice. After such an edit
    // MarkMeshChanged has to be called to raise the stamp.
    own->m_Positions[0].x = 5;
    EXPECT_EQ(shared->m_Positions[0].x, 0.0f);
    EXPECT_EQ(f->GetMesh(), own);
    const uint64_t s1 = f->ChangeStamp();
    f->MarkMeshChanged();
    EXPECT_GT(f->ChangeStamp(), s1);
}

TEST_F(RendererTest, AssetsAreNamedInData)
{
    // Build finds component classes by the "type" string, so they are registered before the node
    // is built.
    ClassRegistry::Instance().Register<MeshFilter>("MeshFilter");
    ClassRegistry::Instance().Register<MeshRenderer>("MeshRenderer");
    auto mesh = std::make_shared<Mesh>();
    auto body = Material::Create("Snake", "SnakeBody");
    RenderAssets::RegisterMesh("Snake/Body", mesh);
    RenderAssets::RegisterMaterial("SnakeBody", body);

    std::vector<std::string> errors;
    nlohmann::json node = {
        {"name", "Part"},
        {"components",
         {{{"type", "MeshFilter"}, {"m_Mesh", "Snake/Body"}},
          {{"type", "MeshRenderer"}, {"m_Materials", {"SnakeBody", nullptr}}, {"m_SortingOrder", 3}}}}};
    GameObject* o = Resources::Build(node, nullptr, errors);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(o->GetComponent<MeshFilter>()->SharedMesh(), mesh);
    auto* r = o->GetComponent<MeshRenderer>();
    ASSERT_EQ(r->MaterialCount(), 2u);
    EXPECT_EQ(r->SharedMaterials()[0], body);
    // A null in the data keeps its place in the list, so the materials after it would not move to
    // another slot.
    EXPECT_EQ(r->SharedMaterials()[1], nullptr);
    EXPECT_EQ(r->SortingOrder(), 3);
    // Written back as names, and copied objects share the same assets.
    const FieldInfo* field = r->Class().FindField("m_Materials");
    ASSERT_NE(field, nullptr);
    // Saving turns the pointer back into its registered name and the empty slot back into null,
    // matching the list that was loaded.
    EXPECT_EQ(field->Save(*r), nlohmann::json({"SnakeBody", nullptr}));
    GameObject* copy = Resources::Instantiate(*o);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->SharedMaterials()[0], body);

    errors.clear();
    nlohmann::json unknown = {{"name", "X"},
                              {"components", {{{"type", "MeshRenderer"}, {"m_Materials", {"Nope"}}}}}};
    Resources::Build(unknown, nullptr, errors);
    // An unknown name is reported through the error list, which was emptied first so that the
    // count covers this build alone.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unknown material 'Nope'"), std::string::npos) << errors[0];
}
} // namespace
} // namespace ff
