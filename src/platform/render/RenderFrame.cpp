/*
 * Turns the engine's scenes into sorted draw lists, one pair per camera, and hands them to a
 * backend. The scenes are walked once by CollectObject into a list of Drawables that no camera has
 * influenced yet; BuildRenderFrame then copies the visible ones into each camera's opaque or
 * blended list, fills in their depth and sorts. Items mostly hold plain pointers to meshes,
 * materials and renderers, so these must outlive the draw.
 */
#include "platform/render/RenderFrame.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace ff
{
const Mesh& UnitQuadMesh()
{
    // Built on the first call and then shared by all sprites; the white vertex colours leave the
    // tint to each item's colour factor.
    static const Mesh quad = []
    {
        Mesh m;
        m.m_Positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        m.m_Normals.assign(4, glm::vec3(0, 0, -1));
        m.m_Uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m.m_Colors.assign(4, glm::vec4(1.0f));
        m.m_SubMeshes = {SubMesh{"", {0, 1, 2, 0, 2, 3}}};
        return m;
    }();
    return quad;
}

namespace
{
// One drawable of the scene with everything but the camera-dependent parts.
struct Drawable
{
    // The layer and origin stay beside the item because each camera needs them to filter it and to
    // work out its depth.
    DrawItem Item;
    int Layer = 0;
    glm::vec3 Origin{0.0f};
};

void AddMeshItems(std::vector<Drawable>& a_Out, const Renderer& a_Renderer, const Mesh& a_Mesh,
                  const std::shared_ptr<const Mesh>& a_Shared, uint64_t a_Stamp, const glm::mat4& a_World,
                  int a_Layer, glm::vec3 a_Origin, uint32_t& a_Order)
{
    const auto& materials = a_Renderer.SharedMaterials();
    // A renderer without material slots draws nothing here; particle systems in that state are
    // handled by the caller.
    if (materials.empty()) return;
    for (size_t s = 0; s < a_Mesh.m_SubMeshes.size(); ++s)
    {
        // The last material serves all further sub-meshes: with two materials, sub-meshes 0, 1, 2
        // use 0, 1, 1.
        const Material* m = materials[std::min(s, materials.size() - 1)].get();
        if (m == nullptr || a_Mesh.m_SubMeshes[s].m_Indices.empty()) continue;
        Drawable d;
        d.Item.m_Mesh = &a_Mesh;
        d.Item.m_SharedMesh = a_Shared;
        d.Item.m_MeshStamp = a_Stamp;
        d.Item.m_SubMesh = s;
        d.Item.m_Material = m;
        d.Item.m_World = a_World;
        d.Item.m_SortingOrder = a_Renderer.SortingOrder();
        // The counter runs through the whole walk, so each item gets its own number and sorting
        // ties are always settled.
        d.Item.m_SceneOrder = a_Order++;
        d.Item.m_Renderer = &a_Renderer;
        d.Layer = a_Layer;
        d.Origin = a_Origin;
        a_Out.push_back(d);
    }
}

void CollectObject(GameObject& a_Object, std::vector<Drawable>& a_Out, uint32_t& a_Order)
{
    // Returning before the children hides the whole subtree, so checking each object's own flag is
    // enough.
    if (!a_Object.ActiveSelf()) return;
    const Transform& t = a_Object.GetTransform();
    for (Component* c : a_Object.Components())
    {
        auto* r = dynamic_cast<Renderer*>(c);
        if (r == nullptr || !r->IsEnabled()) continue;
        if (auto* ps = dynamic_cast<ParticleSystem*>(r))
        {
            if (ps->ParticleCount() == 0) continue;
            // The mesh belongs to the system and is rebuilt once per frame here, however many
            // cameras show it; the items point into it until the next build.
            const Mesh& mesh = ps->BuildMesh();
            const size_t first = a_Out.size();
            // Only a system with no slots gets the default material. An empty slot goes through
            // AddMeshItems, which skips it.
            if (ps->MaterialCount() == 0)
            {
                Drawable d;
                d.Item.m_Mesh = &mesh;
                d.Item.m_MeshStamp = ps->MeshStamp();
                d.Item.m_Material = ParticleSystem::DefaultMaterial().get();
                d.Item.m_World = ps->DrawMatrix();
                d.Item.m_SortingOrder = ps->SortingOrder();
                d.Item.m_SceneOrder = a_Order++;
                d.Item.m_Renderer = ps;
                d.Layer = a_Object.Layer();
                d.Origin = t.Position();
                a_Out.push_back(d);
            }
            else
                AddMeshItems(a_Out, *ps, mesh, nullptr, ps->MeshStamp(), ps->DrawMatrix(), a_Object.Layer(),
                             t.Position(), a_Order);
            // Starting at first limits this to the items just added by this system. Their
            // materials are not null, since AddMeshItems leaves those out.
            for (size_t i = first; i < a_Out.size(); ++i)
                if (a_Out[i].Item.m_Material->MainTexture() == nullptr)
                    a_Out[i].Item.m_MainTexture = ps->DrawTexture().get();
        }
        else if (auto* sprite = dynamic_cast<SpriteRenderer*>(r))
        {
            glm::vec3 size{sprite->m_Size.x * (sprite->m_FlipX ? -1.0f : 1.0f),
                           sprite->m_Size.y * (sprite->m_FlipY ? -1.0f : 1.0f), 1.0f};
            // Read from the bottom up: centre the unit quad, scale it, shift it by the pivot, then
            // place it with the object. Size (2, 1) with pivot (0, 0) shifts by (1, 0.5) and
            // covers 0 to 2 by 0 to 1. Because the quad is centred before the negative scale, a
            // flip mirrors the picture without moving its rectangle.
            glm::mat4 world =
                t.LocalToWorld() *
                glm::translate(glm::mat4(1.0f),
                               glm::vec3((glm::vec2(0.5f) - sprite->m_Pivot) * sprite->m_Size, 0)) *
                glm::scale(glm::mat4(1.0f), size) *
                glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f, -0.5f, 0));
            Drawable d;
            d.Item.m_Mesh = &UnitQuadMesh();
            // The quad never changes, so its stamp can stay constant.
            d.Item.m_MeshStamp = 0;
            const Material* m = sprite->SharedMaterial().get();
            d.Item.m_Material = m != nullptr ? m : SpriteRenderer::DefaultMaterial().get();
            d.Item.m_MainTexture = sprite->m_Sprite.get();
            d.Item.m_ColorFactor = sprite->m_Color;
            d.Item.m_World = world;
            d.Item.m_SortingOrder = sprite->SortingOrder();
            d.Item.m_SceneOrder = a_Order++;
            d.Item.m_Renderer = sprite;
            d.Layer = a_Object.Layer();
            d.Origin = t.Position();
            a_Out.push_back(d);
        }
        else if (dynamic_cast<MeshRenderer*>(r) != nullptr)
        {
            const MeshFilter* filter = a_Object.GetComponent<MeshFilter>();
            // A mesh renderer takes its mesh from the filter on the same object and adds nothing
            // without one.
            if (filter == nullptr || filter->SharedMesh() == nullptr) continue;
            AddMeshItems(a_Out, *r, *filter->SharedMesh(), filter->SharedMesh(), filter->ChangeStamp(),
                         t.LocalToWorld(), a_Object.Layer(), t.Position(), a_Order);
        }
    }
    // Children come after the object's own components, so at equal sorting order and depth they
    // draw over their parent.
    for (size_t i = 0; i < a_Object.ChildCount(); ++i)
        CollectObject(*a_Object.Child(i), a_Out, a_Order);
}
} // namespace

RenderFrame BuildRenderFrame(Engine& a_Engine)
{
    RenderFrame frame;
    frame.m_Width = Screen::Width();
    frame.m_Height = Screen::Height();

    std::vector<Drawable> drawables;
    uint32_t order = 0;
    // The order counter carries on into the persistent scene, which places its items after the
    // current scene's when nothing else separates them.
    for (Scene* scene : {&a_Engine.CurrentScene(), &a_Engine.PersistentScene()})
        for (size_t i = 0; i < scene->RootCount(); ++i)
            CollectObject(*scene->Root(i), drawables, order);

    for (Camera* cam : Camera::AllCameras())
    {
        CameraPass pass;
        pass.m_Camera = cam;
        pass.m_View = cam->ViewMatrix();
        pass.m_Projection = cam->ProjectionMatrix();
        pass.m_PixelRect = cam->PixelRect();
        pass.m_Clear = cam->m_ClearFlags;
        pass.m_Background = cam->m_BackgroundColor;
        for (const Drawable& d : drawables)
        {
            if (!cam->DrawsLayer(d.Layer)) continue;
            // Copied because the depth differs from camera to camera.
            DrawItem item = d.Item;
            // The camera looks along -z in view space, so a point at z = -5 has depth 5.
            // Sub-meshes of one object share its origin and so tie on depth.
            item.m_ViewDepth = -(pass.m_View * glm::vec4(d.Origin, 1.0f)).z;
            (item.m_Material->Blend() == BlendMode::Opaque ? pass.m_Opaque : pass.m_Blended).push_back(item);
        }
        std::stable_sort(pass.m_Opaque.begin(), pass.m_Opaque.end(),
                         [](const DrawItem& a, const DrawItem& b)
                         {
                             return a.m_SortingOrder != b.m_SortingOrder ? a.m_SortingOrder < b.m_SortingOrder
                                                                         : a.m_SceneOrder < b.m_SceneOrder;
                         });
        std::stable_sort(pass.m_Blended.begin(), pass.m_Blended.end(),
                         [](const DrawItem& a, const DrawItem& b)
                         {
                             if (a.m_SortingOrder != b.m_SortingOrder)
                                 return a.m_SortingOrder < b.m_SortingOrder;
                             // Far items go first so that nearer ones blend over them: at equal
                             // sorting order, depth 10 is drawn before depth 4.
                             if (a.m_ViewDepth != b.m_ViewDepth) return a.m_ViewDepth > b.m_ViewDepth;
                             return a.m_SceneOrder < b.m_SceneOrder;
                         });
        frame.m_Cameras.push_back(std::move(pass));
    }
    return frame;
}

std::vector<GuiCommand> CollectInterface(Engine& a_Engine)
{
    // The interface code must run between these two calls, as EndPass returns the commands of the
    // pass opened here.
    Gui::BeginPass();
    a_Engine.RenderInterfacePass();
    return Gui::EndPass();
}

void RenderEngineFrame(Engine& a_Engine, RenderBackend& a_Backend)
{
    // World matrices are copied before the interface code runs, so an object it moves appears at
    // its new place in the next frame.
    RenderFrame frame = BuildRenderFrame(a_Engine);
    frame.m_Interface = CollectInterface(a_Engine);
    a_Backend.Draw(frame);
}
} // namespace ff
