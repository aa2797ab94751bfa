/*
 * Keeps the visible parts of a snake in step with its state in the game. SnakePaint walks down
 * from a part and puts the snake's colours into the materials it finds; SnakeHeadRig reads the
 * head's deformed mesh each frame and moves beak, eye and lid after it. SnakeSelectionGlow sends a
 * rising shade to the parts while the snake is selected, and StayUpright holds an object level
 * beside its parent. Painting and the head rig reach the Snake through the same lookup and cope
 * with finding none.
 */
#include "art/SnakeArtComponents.h"

#include "animation/VertexAnimator.h"
#include "art/ColorBlindLooks.h"
#include "art/SnakeArt.h"
#include "pieces/Snake.h"
#include "pieces/SnakeBody.h"
#include "pieces/SnakeHead.h"
#include "platform/anim/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace ff
{
namespace
{
// Gives nullptr both when no snake object is found for the part and when that object has no Snake
// component, so callers have to check.
const Snake* OwningSnake(GameObject& a_Part)
{
    GameObject* snake = SnakeHead::LocateSnake(&a_Part);
    return snake != nullptr ? snake->GetComponent<Snake>() : nullptr;
}

// A text shorter than the prefix compares as different, so it needs no length check of its own.
bool StartsWith(const std::string& a_Text, const std::string& a_Prefix)
{
    return a_Text.compare(0, a_Prefix.size(), a_Prefix) == 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// SnakePaint

void SnakePaint::Paint()
{
    // A part without a snake is painted as if the snake were white. The colour-blind mode is read
    // once below, so that gradient, palette and pattern come from the same set.
    const Snake* snake = OwningSnake(GetGameObject());
    const Color colour = snake != nullptr ? snake->m_SnakeColor : Color{1, 1, 1, 1};
    const bool colorBlind = ColorBlindModeOn();
    std::shared_ptr<Texture> gradient = SnakeGradientFor(colour, colorBlind);
    const SnakePalette& palette = SnakePaletteFor(colour, colorBlind);
    // The pattern goes on the body's skin only, not on the eye or its lid.
    std::shared_ptr<Texture> pattern = colorBlind ? SnakePatternTexture(palette.m_Letter) : nullptr;
    const SnakeBody* body = GetComponent<SnakeBody>();

    // A stack in place of recursion: it visits this object and all its descendants, children being
    // added as their parent is taken off.
    std::vector<GameObject*> todo{&GetGameObject()};
    while (!todo.empty())
    {
        GameObject* o = todo.back();
        todo.pop_back();
        for (GameObject* child : o->Children())
            todo.push_back(child);
        for (Renderer* r : o->GetComponents<Renderer>())
        {
            // Particle systems are renderers too, but keep the materials they have.
            if (dynamic_cast<ParticleSystem*>(r) != nullptr) continue;
            for (size_t i = 0; i < r->MaterialCount(); ++i)
            {
                // Held by value, so the shared material lives on through the GetMaterial call and
                // its name can still be read afterwards.
                const std::shared_ptr<Material> shared = r->SharedMaterials()[i];
                if (shared == nullptr) continue;
                if (shared->Shader() == "Snake")
                {
                    Material* m = r->GetMaterial(i);
                    if (gradient != nullptr) m->SetTexture("_GradientTex", gradient);
                    // Only a SnakeBody on the object being painted supplies m_UV; for other parts
                    // _ColorIdx is left as it is.
                    if (body != nullptr) m->SetVector("_ColorIdx", body->m_UV);
                    // The call is made even when pattern is null, as it is outside the
                    // colour-blind look, whereas a null gradient is skipped.
                    if (StartsWith(shared->Name(), "SnakeBody")) m->SetTexture("_PatternTex", pattern);
                }
                else if (StartsWith(shared->Name(), "SnakeBeak"))
                    r->GetMaterial(i)->SetColor(palette.m_Beak);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// SnakeHeadRig

bool SnakeHeadRig::Index(const Mesh& a_Mesh)
{
    // Cleared first, so that a mesh refused by any check below leaves the rig unindexed and Sync
    // tries again the next time.
    m_Indexed = false;
    m_IndexedCount = a_Mesh.VertexCount();
    if (a_Mesh.m_SubMeshes.size() < 2 || a_Mesh.m_Uvs.size() != a_Mesh.VertexCount()) return false;
    const SubMesh& tube = a_Mesh.m_SubMeshes[0];
    const SubMesh& eye = a_Mesh.m_SubMeshes[1];
    if (tube.m_Indices.empty() || eye.m_Indices.empty()) return false;
    m_EyeCentre = eye.m_Indices[0]; // the eye is a fan about its middle
    // One pass finds two things: the tube vertex with the largest u, taken as the tip, and the
    // smallest distance in u from any tube vertex to m_BallCentreU.
    float tipU = -1.0f, nearest = 1e9f;
    for (std::uint32_t i : tube.m_Indices)
    {
        const float u = a_Mesh.m_Uvs[i].x;
        if (u > tipU)
        {
            tipU = u;
            m_Tip = i;
        }
        nearest = std::min(nearest, std::fabs(u - m_BallCentreU));
    }
    // Goes over vertices, not indices, because triangles share vertices and a repeated one would
    // pull the average in Sync to its side. The search in the tube's indices keeps out eye
    // vertices that happen to have the same u.
    m_CentreRing.clear();
    for (std::uint32_t i = 0; i < a_Mesh.VertexCount(); ++i)
        if (std::fabs(a_Mesh.m_Uvs[i].x - m_BallCentreU) <= nearest + 1e-4f &&
            std::find(tube.m_Indices.begin(), tube.m_Indices.end(), i) != tube.m_Indices.end())
            m_CentreRing.push_back(i);
    if (m_CentreRing.empty()) return false;
    // Measured in u but compared with distances between positions in Sync, so u has to run along
    // the head in the mesh's own units. The lower limit prevents a division by zero there.
    m_RestReach = std::max(1e-3f, tipU - a_Mesh.m_Uvs[m_CentreRing.front()].x);
    m_Indexed = true;
    return true;
}

void SnakeHeadRig::Sync(float a_DeltaTime)
{
    auto* animator = GetComponent<VertexAnimator>();
    if (animator == nullptr) return;
    const Mesh& mesh = animator->GetMesh();
    if (mesh.VertexCount() == 0) return;
    // Indexing is costly and is repeated only when the vertex count changes; as long as the count
    // stays, the stored indices are taken to fit.
    if (!m_Indexed || m_IndexedCount != mesh.VertexCount())
        if (!Index(mesh)) return;

    // The average of the ring is the middle of the head's ball, wherever the animation has moved
    // it.
    glm::vec3 centre(0.0f);
    for (std::uint32_t i : m_CentreRing)
        centre += mesh.m_Positions[i];
    centre /= static_cast<float>(m_CentreRing.size());
    const glm::vec3 tip = mesh.m_Positions[m_Tip];
    const glm::vec3 eye = mesh.m_Positions[m_EyeCentre];
    const glm::vec2 ahead(tip.x - centre.x, tip.y - centre.y);
    const float reach = glm::length(ahead);
    // How far the head has grown out: a rest reach of 0.3 and a present reach of 0.15 give 0.5,
    // and beak and eye shrink to half. The cap stops a stretched head from blowing them up.
    const float scale = std::clamp(reach / m_RestReach, 0.0f, 1.5f);
    // When the tip lies on the centre there is no direction to take, so the head counts as facing
    // +x instead of dividing by zero.
    const glm::vec2 dir = reach > 1e-5f ? ahead / reach : glm::vec2(1.0f, 0.0f);
    const float heading = std::atan2(dir.y, dir.x);

    float beakTurn = 0.0f;
    if (const Snake* snake = OwningSnake(GetGameObject()))
    {
        const Point2DI d = snake->m_BeakDirection;
        // This direction is relative to the head, as it is added to the heading: (0, 1) turns the
        // beak a quarter turn from where the head points. (0, 0) leaves it straight ahead.
        if (d.X != 0 || d.Y != 0) beakTurn = std::atan2(static_cast<float>(d.Y), static_cast<float>(d.X));
    }
    const glm::vec3 zAxis(0.0f, 0.0f, 1.0f);
    GameObject& self = GetGameObject();
    if (GameObject* beak = self.FindChild("Beak"))
    {
        const glm::vec2 out(std::cos(heading + beakTurn), std::sin(heading + beakTurn));
        const glm::vec2 root = glm::vec2(centre.x, centre.y) + out * (m_BeakReach * scale);
        beak->GetTransform().SetLocalPosition({root.x, root.y, centre.z});
        if (GameObject* shape = beak->FindChild("BeakShape"))
        {
            // The turn and the size go on the BeakShape child; the Beak object itself is only
            // moved.
            shape->GetTransform().SetLocalRotation(glm::angleAxis(heading + beakTurn, zAxis));
            shape->GetTransform().SetLocalScale(glm::vec3(scale));
        }
    }
    if (GameObject* rig = self.FindChild("EyeRig"))
    {
        Transform& t = rig->GetTransform();
        t.SetLocalPosition({eye.x, eye.y, centre.z - m_EyeFront * scale});
        t.SetLocalScale(glm::vec3(scale));
        // The lid closes from above on screen, whichever way the head is turned.
        t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

        float open = 1.0f;
        if (GameObject* joint = self.FindChild("Eyes")) open = joint->GetTransform().LocalScale().y;
        // Asleep, the lid comes down over a quarter second; awake, the joint's squash (blinks) closes it.
        Animator* animator = GetComponent<Animator>();
        const bool asleep =
            animator != nullptr && animator->HasParameter("sleeping") && animator->GetBool("sleeping");
        const float step = a_DeltaTime * 4.0f;
        m_Sleep = asleep ? std::min(1.0f, m_Sleep + step) : std::max(0.0f, m_Sleep - step);
        // The first call jumps straight to the right state, so a snake that starts asleep does not
        // close its eye in view.
        if (m_FirstSync) m_Sleep = asleep ? 1.0f : 0.0f;
        m_FirstSync = false;
        // The stronger of sleep and blink wins. A joint height of 0.9 or more leaves the lid open,
        // 0.55 closes it half and 0.2 or less shuts it.
        const float closed = std::max(m_Sleep, std::clamp((0.9f - open) / 0.7f, 0.0f, 1.0f));
        GameObject* lid = rig->FindChild("EyeLid");
        MeshFilter* filter = lid != nullptr ? lid->GetComponent<MeshFilter>() : nullptr;
        // Compared with the closing last built, not with the last frame's, so slow changes add up
        // until they pass 0.001 and are not lost.
        if (filter != nullptr &&
            (std::fabs(closed - m_LidClosed) > 1e-3f || filter->SharedMesh() != m_LidMesh))
        {
            // A mesh that is not the rig's own is replaced, never written to, since other objects
            // may use it. Later changes reuse the rig's mesh and have to be announced with
            // MarkMeshChanged.
            if (m_LidMesh == nullptr || filter->SharedMesh() != m_LidMesh)
            {
                m_LidMesh = std::make_shared<Mesh>(MakeEyeLidMesh(m_EyeRadius, closed));
                filter->SetSharedMesh(m_LidMesh);
            }
            else
            {
                *m_LidMesh = MakeEyeLidMesh(m_EyeRadius, closed);
                filter->MarkMeshChanged();
            }
            m_LidClosed = closed;
        }
    }
}

void SnakeHeadRig::LateUpdate()
{
    Sync(Time::DeltaTime());
}

// ---------------------------------------------------------------------------------------------------------
// SnakeSelectionGlow

void SnakeSelectionGlow::Update()
{
    const Snake* snake = GetComponent<Snake>();
    if (snake == nullptr) return;
    const float dt = Time::DeltaTime();
    // Counts from the start whether selected or not, so only a snake selected within its first 0.1
    // seconds skips the fade.
    m_Age += dt;
    if (!snake->m_Selected)
    {
        m_Shade = 0.0f; // the snake itself sends the resting shade when it loses the selection
        return;
    }
    // Once full, the shade is not sent again until the selection has been lost and has come back.
    if (m_Shade >= 1.0f) return;
    // A snake made afresh by an undo while selected shows its shade at once instead of fading in again.
    m_Shade = m_Age < 0.1f ? 1.0f : std::min(1.0f, m_Shade + dt * m_Speed);
    GetGameObject().BroadcastMessage("UpdateSelected", m_Shade, SendOptions::DontRequireReceiver);
}

// ---------------------------------------------------------------------------------------------------------
// StayUpright

void StayUpright::Place()
{
    GameObject* parent = GetGameObject().Parent();
    Transform& t = GetTransform();
    // The offset is added to the parent's position as it stands, so it does not turn with the
    // parent. Without a parent only the rotation is reset.
    if (parent != nullptr) t.SetPosition(parent->GetTransform().Position() + m_Offset);
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
} // namespace ff
