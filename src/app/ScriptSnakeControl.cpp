/*
 * Keeps the selection as two things: a handle to the active snake's object and a colour that
 * outlives that object. A finished load only raises a flag; the next Update finds the snake by
 * colour, and SetSnake moves the drop subscription and the selected state from the old snake to
 * the new one. Moves go to the snake behind the handle, and LateUpdate reports that handle.
 */
#include "app/ScriptSnakeControl.h"

#include "grid/GridLogic.h"
#include "pieces/Snake.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace ff
{
namespace
{
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}

GridLogic* ScriptSnakeControl::Grid()
{
    // The search is repeated on later calls while the handle is empty, so the control may start
    // before the grid exists.
    if (m_GL.IsNone() && Engine::Exists())
        if (GameObject* grid = Engine::Instance().Find("GridLogic")) m_GL = grid->GetComponent<GridLogic>();
    return m_GL.Get();
}

void ScriptSnakeControl::Start()
{
    if (GridLogic* grid = Grid()) grid->FinnishedLoad.Add(this, &ScriptSnakeControl::GLFinnishedLoad);
}

void ScriptSnakeControl::OnDestroy()
{
    // Uses the stored handle instead of Grid(), so teardown starts no new search.
    if (GridLogic* grid = m_GL.Get()) grid->FinnishedLoad.Remove(this, &ScriptSnakeControl::GLFinnishedLoad);
}

void ScriptSnakeControl::Update()
{
    if (!m_FindSnake) return;
    // Cleared before the search, so a load that leaves no matching snake is not searched again on
    // every frame.
    m_FindSnake = false;
    if (Snake* s = FindSnake(0)) SetSnake(s);
}

void ScriptSnakeControl::LateUpdate()
{
    if (m_OnSelected) m_OnSelected(m_CurSnake.Get());
}

void ScriptSnakeControl::SetSnake(Snake* a_Snake)
{
    GameObject* current = m_CurSnake.Get();
    // Choosing the active snake again changes nothing, which keeps ResetSnake from being
    // subscribed twice.
    if (a_Snake != nullptr && current == &a_Snake->GetGameObject()) return;
    if (Snake* old = current != nullptr ? current->GetComponent<Snake>() : nullptr)
    {
        old->m_DropControls.Remove(this, &ScriptSnakeControl::ResetSnake);
        old->LostSelected();
    }
    m_CurSnake = a_Snake != nullptr ? &a_Snake->GetGameObject() : nullptr;
    if (a_Snake == nullptr) return;
    a_Snake->m_DropControls.Add(this, &ScriptSnakeControl::ResetSnake);
    a_Snake->GotSelected();
    m_CurSnakeColor = a_Snake->m_SnakeColor;
}

// White: the first living snake. Otherwise the snake a_Offset places after the first living one of the
// current colour (wrapping, dead or not); when none has that colour, the first snake if it lives.
Snake* ScriptSnakeControl::FindSnake(int a_Offset)
{
    GridLogic* grid = Grid();
    if (grid == nullptr) return nullptr;
    std::vector<Snake*> snakes = grid->GetGameObject().GetComponentsInChildren<Snake>();
    if (snakes.empty()) return nullptr;
    auto n = static_cast<int>(snakes.size());
    if (m_CurSnakeColor == kWhite)
    {
        for (Snake* s : snakes)
            if (!s->IsDead()) return s;
        return nullptr;
    }
    // With three snakes, a match at i = 2 and offset 1, the index is ((2 + 3 + 1) % 3 + 3) % 3 =
    // 0. The second + n keeps a large negative offset in range.
    for (int i = 0; i < n; ++i)
        if (snakes[static_cast<size_t>(i)]->m_SnakeColor == m_CurSnakeColor && !snakes[static_cast<size_t>(i)]->IsDead())
            return snakes[static_cast<size_t>(((i + n + a_Offset) % n + n) % n)];
    return snakes[0]->IsDead() ? nullptr : snakes[0];
}

void ScriptSnakeControl::ResetSnake()
{
    GameObject* current = m_CurSnake.Get();
    Snake* active = current != nullptr ? current->GetComponent<Snake>() : nullptr;
    if (active != nullptr) active->m_DropControls.Remove(this, &ScriptSnakeControl::ResetSnake);
    Snake* s = FindSnake(1);
    if (s != nullptr && s != active)
    {
        if (active != nullptr) active->LostSelected();
        // Emptied first, so that SetSnake sees no old snake and LostSelected is not called on it a
        // second time.
        m_CurSnake = nullptr;
        SetSnake(s);
    }
}

void ScriptSnakeControl::SwitchBird()
{
    if (Snake* s = FindSnake(1)) SetSnake(s);
}

bool ScriptSnakeControl::Move(glm::vec3 a_Dir)
{
    GridLogic* grid = Grid();
    GameObject* current = m_CurSnake.Get();
    Snake* snake = current != nullptr ? current->GetComponent<Snake>() : nullptr;
    if (grid == nullptr || snake == nullptr || !grid->IsResolved()) return false;
    return snake->Move(a_Dir);
}
} // namespace ff
