// The mesh combiner: which objects fall into one group, what the merged meshes hold, and which
// objects go and which stay.
#include "animation/MeshCombiner.h"
#include "platform/render/MeshMerge.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Renderers.h"
#include "platform/scene/GameObject.h"

#include "test_engine.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace
{
using namespace ff;

// A game component with public settings, like a texture scroller on decoration.
class TestScroller : public Component
{
  public:
    float m_Speed = 1.0f;
    std::string m_Axis = "x";
    Ref<GameObject> m_Follow;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Speed", &TestScroller::m_Speed);
        b.Field("m_Axis", &TestScroller::m_Axis);
        b.Field("m_Follow", &TestScroller::m_Follow);
    }
};

// A unit square around the origin, one sub-mesh per entry of a_Parts (each the same square).
std::shared_ptr<Mesh> Square(int a_Parts = 1)
{
    auto m = std::make_shared<Mesh>();
    m->m_Positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->m_Colors.assign(4, glm::vec4(1, 0, 0, 1));
    for (int i = 0; i < a_Parts; ++i)
        m->m_SubMeshes.push_back(SubMesh{"", {0, 1, 2, 0, 2, 3}});
    return m;
}

class MeshCombinerTest : public fftest::EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ClassRegistry::Instance().Register<TestScroller>();
        m_Root = GameObject::Create("Decoration");
        m_Combiner = m_Root->AddComponent<MeshCombiner>();
        m_Flat = Material::Create("Unlit", "Flat");
    }

    GameObject* Piece(const char* a_Name, glm::vec3 a_At, GameObject* a_Parent = nullptr,
                      std::shared_ptr<Mesh> a_Mesh = Square())
    {
        GameObject* o = GameObject::Create(a_Name, a_Parent != nullptr ? a_Parent : m_Root);
        o->GetTransform().SetLocalPosition(a_At);
        o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(a_Mesh));
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(m_Flat);
        return o;
    }
    // The merged objects the combiner made, in order.
    std::vector<GameObject*> Merged() const
    {
        std::vector<GameObject*> out;
        for (GameObject* c : m_Root->Children())
            if (const MeshFilter* f = c->GetComponent<MeshFilter>();
                f != nullptr && f->SharedMesh() != nullptr &&
                f->SharedMesh()->m_Name.rfind("Combined ", 0) == 0)
                out.push_back(c);
        return out;
    }
    static const Mesh& MeshOf(const GameObject* a_Object)
    {
        return *a_Object->GetComponent<MeshFilter>()->SharedMesh();
    }

    GameObject* m_Root = nullptr;
    MeshCombiner* m_Combiner = nullptr;
    std::shared_ptr<Material> m_Flat;
};

TEST_F(MeshCombinerTest, TwoPlainCubesOfOneMaterialBecomeOneObjectAndTheSourcesGo)
{
    // The combiner stands away from the origin and scaled: the pieces land in its own space.
    m_Root->GetTransform().SetLocalPosition({10, 0, 0});
    m_Root->GetTransform().SetLocalScale({2, 2, 2});
    Ref<GameObject> a = Piece("A", {0, 0, 0});
    Ref<GameObject> b = Piece("B", {3, 1, 0});
    Frames(1);

    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(b.Get(), nullptr);
    const std::vector<GameObject*> merged = Merged();
    ASSERT_EQ(merged.size(), 1u);
    const Mesh& mesh = MeshOf(merged[0]);
    ASSERT_EQ(mesh.m_SubMeshes.size(), 1u);
    EXPECT_EQ(mesh.m_SubMeshes[0].m_Indices.size(), 12u);
    ASSERT_EQ(mesh.VertexCount(), 8u);
    EXPECT_EQ(mesh.m_Positions[0], glm::vec3(-0.5f, -0.5f, 0));
    EXPECT_EQ(mesh.m_Positions[4], glm::vec3(2.5f, 0.5f, 0));
    EXPECT_EQ(mesh.m_Colors.size(), 8u);
    EXPECT_EQ(merged[0]->GetComponent<MeshRenderer>()->SharedMaterial(), m_Flat);
    // Drawn where the pieces were: B's corner at world (10 + 2 x 3.5, 2 x 1.5).
    EXPECT_EQ(merged[0]->GetTransform().TransformPoint(mesh.m_Positions[6]), glm::vec3(17, 3, 0));

    // One draw instead of two.
    GameObject* cam = GameObject::Create("Cam");
    cam->GetTransform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    const RenderFrame frame = BuildRenderFrame(Engine());
    ASSERT_EQ(frame.m_Cameras.size(), 1u);
    EXPECT_EQ(frame.m_Cameras[0].m_Opaque.size(), 1u);
}

TEST_F(MeshCombinerTest, GameComponentSettingsDecideTheGroups)
{
    GameObject* target = GameObject::Create("Target");
    GameObject* other = GameObject::Create("Other");
    struct Case
    {
        float m_Speed;
        const char* m_Axis;
        GameObject* m_Follow;
    };
    // 0 and 1 alike; 2 differs in a number, 3 in a text, 4 in what it follows, 5 follows nothing.
    const std::vector<Case> cases = {{1.5f, "x", target}, {1.5f, "x", target}, {2.0f, "x", target},
                                     {1.5f, "y", target}, {1.5f, "x", other},  {1.5f, "x", nullptr}};
    for (size_t i = 0; i < cases.size(); ++i)
    {
        auto* s = Piece(("P" + std::to_string(i)).c_str(), {static_cast<float>(i), 0, 0})
                      ->AddComponent<TestScroller>();
        s->m_Speed = cases[i].m_Speed;
        s->m_Axis = cases[i].m_Axis;
        s->m_Follow = cases[i].m_Follow;
    }
    // And two without game components: a group of their own.
    Piece("Plain1", {0, 2, 0});
    Piece("Plain2", {1, 2, 0});
    Frames(1);

    const std::vector<GameObject*> merged = Merged();
    ASSERT_EQ(merged.size(), 6u);
    // Each merged object carries a copy of its group's component, settings and all.
    const std::vector<size_t> vertices = {8, 4, 4, 4, 4, 8};
    for (size_t g = 0; g < merged.size(); ++g)
    {
        EXPECT_EQ(MeshOf(merged[g]).VertexCount(), vertices[g]) << g;
        const auto* copy = merged[g]->GetComponent<TestScroller>();
        if (g == 5)
        {
            EXPECT_EQ(copy, nullptr);
            continue;
        }
        ASSERT_NE(copy, nullptr) << g;
        const Case& c = cases[g == 0 ? 0 : g + 1];
        EXPECT_EQ(copy->m_Speed, c.m_Speed) << g;
        EXPECT_EQ(copy->m_Axis, c.m_Axis) << g;
        EXPECT_EQ(copy->m_Follow.Get(), c.m_Follow) << g;
    }
}

TEST_F(MeshCombinerTest, FieldValuesHashByValueAndReferencesByIdentity)
{
    const ComponentClass& cls = ClassRegistry::Instance().ClassOf<TestScroller>();
    auto hashOf = [&](const char* a_Field, const TestScroller& a_Component)
    { return cls.FindField(a_Field)->ValueHash(a_Component); };
    GameObject* holder = GameObject::Create("Holder");
    auto* x = holder->AddComponent<TestScroller>();
    auto* y = holder->AddComponent<TestScroller>();
    GameObject* twinA = GameObject::Create("Twin");
    GameObject* twinB = GameObject::Create("Twin");

    x->m_Speed = 0.0f;
    y->m_Speed = -0.0f;
    EXPECT_EQ(hashOf("m_Speed", *x), hashOf("m_Speed", *y));
    y->m_Speed = 0.25f;
    EXPECT_NE(hashOf("m_Speed", *x), hashOf("m_Speed", *y));
    x->m_Axis = std::string("long text ") + "alike";
    y->m_Axis = "long text alike";
    EXPECT_EQ(hashOf("m_Axis", *x), hashOf("m_Axis", *y));
    // Two objects alike in every way but identity are two things; none is a fixed marker.
    x->m_Follow = twinA;
    y->m_Follow = twinB;
    EXPECT_NE(hashOf("m_Follow", *x), hashOf("m_Follow", *y));
    y->m_Follow = twinA;
    EXPECT_EQ(hashOf("m_Follow", *x), hashOf("m_Follow", *y));
    x->m_Follow = nullptr;
    EXPECT_EQ(hashOf("m_Follow", *x), kNoneHash);
}

TEST_F(MeshCombinerTest, WhatCannotBeMergedIsLeftAlone)
{
    Ref<GameObject> hidden = Piece("Hidden", {0, 0, 0});
    hidden.Get()->SetActive(false);
    Ref<GameObject> meshless = Piece("Meshless", {1, 0, 0}, nullptr, nullptr);
    Ref<GameObject> switchedOff = Piece("SwitchedOff", {2, 0, 0});
    switchedOff.Get()->GetComponent<MeshRenderer>()->SetEnabled(false);
    Ref<GameObject> merged = Piece("Merged", {3, 0, 0});
    Frames(2);

    EXPECT_EQ(merged.Get(), nullptr);
    for (const Ref<GameObject>& kept : {hidden, meshless, switchedOff})
    {
        ASSERT_NE(kept.Get(), nullptr);
        EXPECT_NE(kept.Get()->GetComponent<MeshRenderer>(), nullptr) << kept.Get()->Name();
    }
    ASSERT_EQ(Merged().size(), 1u);
    EXPECT_EQ(MeshOf(Merged()[0]).VertexCount(), 4u);
}

TEST_F(MeshCombinerTest, PiecesAreLaidAlongTheSortDirection)
{
    m_Combiner->ZSortDir = {0, 0, 1};
    const float zs[] = {5.0f, 1.0f, 3.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
        Piece("P", {static_cast<float>(i), 0, zs[i]}); // x tells the pieces apart
    Frames(1);
    ASSERT_EQ(Merged().size(), 1u);
    const Mesh& mesh = MeshOf(Merged()[0]);
    ASSERT_EQ(mesh.VertexCount(), 16u);
    std::vector<float> order;
    for (size_t piece = 0; piece < 4; ++piece)
        order.push_back(mesh.m_Positions[piece * 4].x + 0.5f);
    // By z; the two at z = 1 in the order met.
    EXPECT_EQ(order, (std::vector<float>{1, 3, 2, 0}));
}

TEST_F(MeshCombinerTest, EachSubMeshGoesWithItsOwnMaterialSlot)
{
    auto other = Material::Create("Unlit", "Other");
    auto mesh = Square(3);
    mesh->m_SubMeshes[1].m_Indices = {0, 1, 2};
    mesh->m_SubMeshes[2].m_Indices = {0, 2, 3};
    GameObject* o = Piece("Three", {0, 0, 0}, nullptr, mesh);
    // Slot 1 is empty: what it would draw is drawn by no one, before or after.
    o->GetComponent<MeshRenderer>()->SetSharedMaterials({m_Flat, nullptr, other});
    GameObject* p = Piece("Two", {4, 0, 0}, nullptr, Square(2));
    p->GetComponent<MeshRenderer>()->SetSharedMaterials({other}); // the last slot serves both sub-meshes
    Frames(1);

    const std::vector<GameObject*> merged = Merged();
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0]->GetComponent<MeshRenderer>()->SharedMaterials(),
              std::vector<std::shared_ptr<Material>>{m_Flat});
    EXPECT_EQ(MeshOf(merged[0]).m_SubMeshes[0].m_Indices.size(), 6u);
    EXPECT_EQ(merged[1]->GetComponent<MeshRenderer>()->SharedMaterials(),
              std::vector<std::shared_ptr<Material>>{other});
    // Three's third sub-mesh (one triangle) and both of Two's (two triangles each).
    EXPECT_EQ(MeshOf(merged[1]).m_SubMeshes[0].m_Indices.size(), 3u + 12u);
    EXPECT_EQ(MeshOf(merged[1]).VertexCount(), 3u + 8u);
}

TEST_F(MeshCombinerTest, ObjectsThatMustStayLoseOnlyTheirDrawing)
{
    // The combiner's own mesh, a merged parent above a merged child, and a merged parent above an
    // inactive child.
    m_Root->AddComponent<MeshFilter>()->SetSharedMesh(Square());
    m_Root->AddComponent<MeshRenderer>()->SetSharedMaterial(m_Flat);
    GameObject* parent = Piece("Parent", {1, 0, 0});
    Ref<GameObject> child = Piece("Child", {0, 1, 0}, parent);
    GameObject* holder = Piece("Holder", {3, 0, 0});
    Ref<GameObject> asleep = Piece("Asleep", {0, 1, 0}, holder);
    asleep.Get()->SetActive(false);
    Ref<GameObject> parentRef = parent, holderRef = holder;
    Frames(2);

    EXPECT_EQ(m_Root->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(parentRef.Get(), nullptr);
    EXPECT_EQ(child.Get(), nullptr);
    ASSERT_NE(holderRef.Get(), nullptr);
    EXPECT_EQ(holderRef.Get()->GetComponent<MeshRenderer>(), nullptr);
    ASSERT_NE(asleep.Get(), nullptr);
    EXPECT_NE(asleep.Get()->GetComponent<MeshRenderer>(), nullptr);

    // The combiner's own object is a group of its own (the combiner is one of its game components),
    // the three pieces another. The copies bring no children along, and the copy of the combiner's
    // object does not merge again.
    const std::vector<GameObject*> merged = Merged();
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(MeshOf(merged[0]).VertexCount(), 4u);
    EXPECT_EQ(MeshOf(merged[1]).VertexCount(), 12u);
    for (GameObject* m : merged)
        EXPECT_EQ(m->ChildCount(), 0u) << m->Name();
    Frames(2);
    EXPECT_EQ(Merged().size(), 2u);
    EXPECT_EQ(m_Root->GetComponentsInChildren<MeshRenderer>().size(), 2u);
}

TEST(MeshMerge, PlacesPiecesAndKeepsTheVertexListsAligned)
{
    // A piece without colours or normals after one that has both; only used vertices are taken.
    auto coloured = std::make_shared<Mesh>();
    coloured->m_Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {9, 9, 9}};
    coloured->m_Normals.assign(4, glm::vec3(0, 0, -1));
    coloured->m_Colors.assign(4, glm::vec4(0, 1, 0, 1));
    coloured->m_SubMeshes = {SubMesh{"", {0, 1, 2}}};
    auto bare = std::make_shared<Mesh>();
    bare->m_Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bare->m_SubMeshes = {SubMesh{"", {2, 1, 0, 0, 1, 7}}}; // the second triangle names no vertex

    // Turned a quarter about y and moved: -z faces -x.
    const glm::mat4 turn =
        glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, 0}), glm::radians(90.0f), glm::vec3(0, 1, 0));
    Mesh out;
    MergeInto(out, {{coloured, 0, glm::mat4(1.0f)}, {bare, 0, turn}, {nullptr, 0, turn}, {bare, 3, turn}});

    ASSERT_EQ(out.VertexCount(), 6u);
    ASSERT_EQ(out.m_Colors.size(), 6u);
    ASSERT_EQ(out.m_Normals.size(), 6u);
    EXPECT_TRUE(out.m_Uvs.empty());
    EXPECT_EQ(out.m_Colors[3], glm::vec4(1.0f));
    EXPECT_NEAR(out.m_Normals[3].x, -1.0f, 1e-5f);
    // bare's vertices in the order its triangle meets them: 2, 1, 0; its vertex 1 turned to -z.
    EXPECT_NEAR(out.m_Positions[3].y, 1.0f, 1e-5f);
    EXPECT_NEAR(out.m_Positions[4].x, 5.0f, 1e-5f);
    EXPECT_NEAR(out.m_Positions[4].z, -1.0f, 1e-5f);
    EXPECT_EQ(out.m_SubMeshes.size(), 1u);
    EXPECT_EQ(out.m_SubMeshes[0].m_Indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
}
} // namespace
