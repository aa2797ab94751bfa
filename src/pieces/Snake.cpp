// Snake: set-up from the placeholder children, pose classification, colour and depth of the parts,
// selection, grid entry, and the helpers the other snake files share.
#include "pieces/Snake.h"

#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Utility.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace ff
{
namespace
{
constexpr float kRadToDeg = 57.29578f;
} // namespace

void to_json(nlohmann::json& a_Json, const POIEntry& a_Entry)
{
    a_Json = {{"m_ID", a_Entry.m_ID},
              {"m_AnimBool", a_Entry.m_AnimBool},
              {"m_SearchRadius", a_Entry.m_SearchRadius}};
}

void from_json(const nlohmann::json& a_Json, POIEntry& a_Entry)
{
    // An absent key falls back to an empty string or 0, so a partial entry still loads; a key of
    // the wrong JSON type throws instead.
    a_Entry.m_ID = a_Json.value("m_ID", std::string());
    a_Entry.m_AnimBool = a_Json.value("m_AnimBool", std::string());
    a_Entry.m_SearchRadius = a_Json.value("m_SearchRadius", 0);
}

// ---------------------------------------------------------------------------------------------------------
// Shared helpers

GridLogic* Snake::FindGL(GameObject* a_Cur)
{
    // The climb starts at a_Cur itself and goes up through any number of parents; a null start
    // simply gives none.
    for (GameObject* o = a_Cur; o != nullptr; o = o->Parent())
        if (GridLogic* grid = o->GetComponent<GridLogic>()) return grid;
    return nullptr;
}

namespace
{
// Visits the object before its children, depth first, and leaves m_LogWarnings switched off on
// each animator it touches.
template <class F> void ForEachAnimator(GameObject* a_Current, const F& a_Apply)
{
    if (a_Current == nullptr) return;
    for (Animator* animator : a_Current->GetComponents<Animator>())
    {
        animator->m_LogWarnings = false;
        a_Apply(*animator);
    }
    for (GameObject* child : a_Current->Children())
        ForEachAnimator(child, a_Apply);
}
} // namespace

void Snake::RecurseApplyFloat(float a_Value, const std::string& a_Key, GameObject* a_Current)
{
    ForEachAnimator(a_Current, [&](Animator& a) { a.SetFloat(a_Key, a_Value); });
}

void Snake::RecurseApplyTrigger(const std::string& a_Trigger, GameObject* a_Current)
{
    ForEachAnimator(a_Current, [&](Animator& a) { a.SetTrigger(a_Trigger); });
}

IOccupier* Snake::Occupier() const
{
    return GetGameObject().GetComponent<IOccupier>();
}

GridLogic* Snake::ParentGrid() const
{
    // Looks at the direct parent only, unlike FindGL, so a snake nested deeper counts as being off
    // the grid.
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? parent->GetComponent<GridLogic>() : nullptr;
}

std::vector<Point2DI> Snake::GetShape() const
{
    IOccupier* occupier = Occupier();
    return occupier != nullptr ? occupier->Shape() : std::vector<Point2DI>();
}

GameObject* Snake::PartsContainer() const
{
    GameObject& self = GetGameObject();
    return self.ChildCount() > 0 ? self.Child(0) : nullptr;
}

Point2DI Snake::HeadCell() const
{
    GridLogic* grid = ParentGrid();
    if (grid != nullptr && grid->IsRegistered(&GetGameObject())) return grid->GetPosition(&GetGameObject());
    return Point2DI(GetTransform().LocalPosition());
}

GameObject* Snake::SpawnEffect(const std::string& a_Template) const
{
    if (a_Template.empty()) return nullptr;
    GameObject* spawned = Resources::Instantiate(a_Template);
    if (spawned == nullptr) return nullptr;
    spawned->GetTransform().SetPosition(GetTransform().Position());
    // The effect gets no parent and an identity rotation (glm takes w first), so it neither
    // follows nor turns with the snake.
    spawned->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return spawned;
}

GameObject* Snake::SpawnPart(const std::string& a_Template, GameObject* a_Container)
{
    GameObject* part = a_Template.empty() ? nullptr : Resources::Instantiate(a_Template, a_Container);
    if (part == nullptr) Utility::Log("Snake: the part template '" + a_Template + "' cannot be built");
    return part;
}

void Snake::PlacePart(GameObject* a_Part, Point2DI a_Cell, float a_Depth, Point2DI a_Facing)
{
    if (a_Part == nullptr) return;
    a_Part->GetTransform().SetLocalPosition(
        {static_cast<float>(a_Cell.X), static_cast<float>(a_Cell.Y), a_Depth});
    FacePart(a_Part, a_Facing);
}

void Snake::FacePart(GameObject* a_Part, Point2DI a_Facing)
{
    if (a_Part == nullptr) return;
    // An unturned part faces +x: facing (1,0) gives 0 degrees, (0,1) gives 90 and (-1,0) gives
    // 180.
    float angle = std::atan2(static_cast<float>(a_Facing.Y), static_cast<float>(a_Facing.X)) * kRadToDeg;
    a_Part->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
}

// ---------------------------------------------------------------------------------------------------------
// Set-up and poses

std::string Snake::ClassifyPosition(glm::vec3 a_Infront, glm::vec3 a_Mid, glm::vec3 a_Behind)
{
    // Both vectors start at the middle cell and have length 1 for adjacent cells, so their dot
    // product is -1 on a line and 0 at a corner. The sign of the cross product then picks the
    // side: behind (-1,0), mid (0,0), in front (0,1) gives -1, a left turn.
    glm::vec3 u = a_Behind - a_Mid;
    glm::vec3 v = a_Infront - a_Mid;
    if (std::fabs(glm::dot(u, v)) > 0.95f) return "straight";
    return u.x * v.y - u.y * v.x > 0.0f ? "right" : "left";
}

std::string Snake::ClassifyTail(glm::vec3 a_Infront, glm::vec3 a_Mid, glm::vec3 a_Behind)
{
    const glm::vec3 up = a_Infront - a_Mid;
    // With the next part directly above, the cell behind is ignored: mid (0,-1), in front (0,0),
    // behind (1,-1) is "straight" here, where ClassifyPosition would say "right".
    if (std::fabs(up.x) < 0.5f && up.y > 0.5f) return "straight";
    return ClassifyPosition(a_Infront, a_Mid, a_Behind);
}

void Snake::Setup()
{
    GameObject& self = GetGameObject();
    // Children() is copied, so detaching the placeholders further down does not disturb the loop
    // over them.
    std::vector<GameObject*> placeholders = self.Children();
    std::vector<Point2DI> shape;
    int head = -1;
    for (size_t i = 0; i < placeholders.size(); ++i)
    {
        shape.emplace_back(placeholders[i]->GetTransform().LocalPosition());
        if (shape.back() == Point2DI(0, 0)) head = static_cast<int>(i);
    }
    if (head < 0)
    {
        Utility::Log("Found no body part at 0,0, needs a part at 0,0 to designate head");
        return;
    }
    // Swaps the head cell into entry 0; the cell that stood there takes the head's old place.
    shape[static_cast<size_t>(head)] = shape[0];
    shape[0] = Point2DI(0, 0);
    // Orders the cells into a chain by pulling forward the first remaining one that touches its
    // predecessor: (0,0), (2,0), (1,0) becomes (0,0), (1,0), (2,0). Where two remaining cells
    // touch it, child order decides.
    for (size_t i = 1; i < shape.size(); ++i)
        for (size_t j = i; j < shape.size(); ++j)
            if (shape[j].Neighbors(shape[i - 1]))
            {
                std::swap(shape[i], shape[j]);
                break;
            }

    for (GameObject* child : placeholders)
    {
        // Detaching takes the placeholder out of the child list at once, so the container built
        // below becomes child 0, where PartsContainer looks for it.
        child->SetParent(nullptr);
        GameObject::Destroy(child);
    }
    // Must come before ClassifyCurrentShape, which reads the shape back from the occupier.
    if (IOccupier* occupier = Occupier()) occupier->SetShapeNoUpdate(shape);

    size_t n = shape.size();
    if (n < 2) return; // one part makes no snake: no trail, no parts
    // An empty trail is seeded with the cell that extends the tail in a straight line: parts at
    // (1,0) and (2,0) give (3,0). Existing entries are kept.
    if (m_LastBehindTailLocal.empty())
        m_LastBehindTailLocal.push_back(shape[n - 1] + (shape[n - 1] - shape[n - 2]));

    GameObject* container =
        m_BodyPartsGroup.empty() ? nullptr : Resources::Instantiate(m_BodyPartsGroup, &self);
    if (container == nullptr)
    {
        Utility::Log("Snake: the parts container '" + m_BodyPartsGroup + "' cannot be built");
        return;
    }
    m_BodyParts.clear();
    for (size_t k = 0; k < n; ++k)
    {
        // Two cells give a head and a tail with no middle part.
        const std::string& part = k == 0 ? m_Head : (k == n - 1 ? m_Tail : m_Body);
        GameObject* built = SpawnPart(part, container);
        if (built == nullptr) return;
        built->BroadcastMessage("SetSpeed", m_AnimSpeed, SendOptions::DontRequireReceiver);
        // Has to precede ApplyColor: SnakeBody::Setup computes the row height that SetColor
        // divides by, and a height of 0 would yield NaN.
        built->SendMessage("Setup", {}, SendOptions::DontRequireReceiver);
        m_BodyParts.emplace_back(built);
    }
    ClassifyCurrentShape();
    ApplyColor();
}

void Snake::ClassifyCurrentShape()
{
    std::vector<Point2DI> shape = GetShape();
    size_t n = shape.size();
    // Poses need exactly one part per cell and a known cell behind the tail; otherwise nothing is
    // changed.
    if (n < 2 || m_BodyParts.size() != n || m_LastBehindTailLocal.empty()) return;
    // The shape is padded at both ends so that every part has two neighbours: part k sits at e[k +
    // 1], with e[k] in front and e[k + 2] behind. The front cell mirrors the second part through
    // the head at (0,0), so the head is always straight. Shape (0,0), (1,0), (1,1) with trail
    // (1,2) becomes (-1,0), (0,0), (1,0), (1,1), (1,2), and its middle part is "right".
    std::vector<Point2DI> e = shape;
    e.push_back(m_LastBehindTailLocal.back());
    e.insert(e.begin(), shape[0] - shape[1]);
    m_PreviousConfig.clear();
    for (size_t k = 0; k < n; ++k)
    {
        GameObject* part = m_BodyParts[k].Get();
        // Depth grows toward the tail: with the default offsets the head lies at 0.02 and the next
        // part at 0.03.
        PlacePart(part, e[k + 1], static_cast<float>(k + 1) * m_ZOffset + m_SnakeZOffset, e[k] - e[k + 1]);
        std::string p = k + 1 == n
                            ? ClassifyTail(glm::vec3(e[k]), glm::vec3(e[k + 1]), glm::vec3(e[k + 2]))
                            : ClassifyPosition(glm::vec3(e[k]), glm::vec3(e[k + 1]), glm::vec3(e[k + 2]));
        if (part != nullptr) part->BroadcastMessage("Pose", "straight_to_" + p);
        // Recorded even when the part object is gone, so the list keeps one entry per cell.
        m_PreviousConfig.push_back(p);
    }
}

void Snake::ApplyColor()
{
    for (size_t k = 0; k < m_BodyParts.size(); ++k)
        if (GameObject* part = m_BodyParts[k].Get()) part->BroadcastMessage("SetColor", static_cast<int>(k));
}

void Snake::AdjustZ()
{
    for (size_t k = 0; k < m_BodyParts.size(); ++k)
        if (GameObject* part = m_BodyParts[k].Get())
        {
            glm::vec3 p = part->GetTransform().LocalPosition();
            // Same depth formula as in ClassifyCurrentShape, and the two must agree; x and y stay
            // as they are.
            p.z = static_cast<float>(k + 1) * m_ZOffset + m_SnakeZOffset;
            part->GetTransform().SetLocalPosition(p);
        }
}

// ---------------------------------------------------------------------------------------------------------
// Selection and grid entry

void Snake::GotSelected()
{
    m_Selected = true;
    Utility::RecurseApplyBool(false, "sleeping", &GetGameObject());
    SpawnEffect(m_WakeUpEffect);
}

void Snake::LostSelected()
{
    m_Selected = false;
    // 0 selects the unselected shade in SnakeBody.
    GetGameObject().BroadcastMessage("UpdateSelected", 0.0f, SendOptions::DontRequireReceiver);
    GetGameObject().BroadcastMessage("SetSelected", false, SendOptions::DontRequireReceiver);
    Utility::RecurseApplyBool(true, "sleeping", &GetGameObject());
}

void Snake::AddedGrid()
{
    if (GridLogic* grid = FindGL(&GetGameObject()))
    {
        grid->ResolvedStep.Add(this, &Snake::DetectPOI);
        grid->FinnishedLoad.Add(this, &Snake::DetectPOILoad);
    }
}

void Snake::RemovedGrid()
{
    // Raised before the grid lookup, so listeners hear of the departure even when no grid is
    // found.
    if (m_DropControls.HasHandlers()) m_DropControls.Invoke();
    // The grid is looked up again, not remembered, so the snake must still be below it for the
    // handlers added in AddedGrid to be removed.
    if (GridLogic* grid = FindGL(&GetGameObject()))
    {
        grid->ResolvedStep.Remove(this, &Snake::DetectPOI);
        grid->FinnishedLoad.Remove(this, &Snake::DetectPOILoad);
    }
}
} // namespace ff
