/*
 * Two parts run side by side. Update compares the snake's position with the one taken in Awake and
 * swaps the move hint for the camera hint once. The load event rebinds the fruit callbacks, the
 * arrows and the snake. They meet in the snake reference: while it is empty, the distance check
 * rests.
 */
#include "tutorials/TutorialStuff.h"

#include "grid/GridLogic.h"
#include "pieces/Food.h"
#include "pieces/Snake.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "tutorials/HintSupport.h"

#include <glm/geometric.hpp>

namespace ff
{
// Resolved anew on each call; null when the object is gone or carries no GridLogic, so callers
// check the result.
GridLogic* TutorialStuff::Grid() const
{
    GameObject* gridObject = m_GridLogic.Get();
    return gridObject != nullptr ? gridObject->GetComponent<GridLogic>() : nullptr;
}

GameObject* TutorialStuff::FindSnake() const
{
    GameObject* gridObject = m_GridLogic.Get();
    if (gridObject == nullptr) return nullptr;
    // A load replaces the pieces: the snake it took away is still there until the end of the frame.
    for (Snake* found : gridObject->GetComponentsInChildren<Snake>(true))
        if (!found->GetGameObject().IsDestroyRequested()) return &found->GetGameObject();
    return nullptr;
}

void TutorialStuff::Awake()
{
    if (m_GridLogic.IsNone() && Engine::Exists()) m_GridLogic = Engine::Instance().Find("GridLogic");
    if (GridLogic* grid = Grid()) grid->FinnishedLoad.Add(this, &TutorialStuff::LoadDone);
    snake = FindSnake();
    // Taken only here: a later load swaps the snake but keeps this point, so the distance is still
    // measured from the level's start.
    if (GameObject* s = snake.Get()) snakeStartPos = s->GetTransform().Position();
    moveAnims = HintSupport::ClipPlayersOf(moveTutorial.Get());
    camAnims = HintSupport::ClipPlayersOf(camTutorial.Get());
    HintSupport::CueEach(moveAnims, "SpawnDelayed", 1.0f);
}

void TutorialStuff::OnDestroy()
{
    if (GridLogic* grid = Grid()) grid->FinnishedLoad.Remove(this, &TutorialStuff::LoadDone);
}

void TutorialStuff::Update()
{
    GameObject* s = snake.Get();
    if (s == nullptr || snakeHasMoved) return;
    // Straight-line distance, not steps made: exactly 2 units away still waits, while an offset of
    // (2, 1, 0), about 2.24, passes.
    if (glm::distance(s->GetTransform().Position(), snakeStartPos) <= kMovedDistance) return;
    HintSupport::CueEach(moveAnims, "Despawn");
    // The camera hint's object is activated before its clip players are cued; they were collected
    // in Awake, when it may still have been inactive.
    if (GameObject* cam = camTutorial.Get()) cam->SetActive(true);
    HintSupport::CueEach(camAnims, "SpawnDelayed", 0.1f);
    snakeHasMoved = true;
}

void TutorialStuff::LoadDone()
{
    GridLogic* grid = Grid();
    if (grid == nullptr) return;
    Food* fruit1 = HintSupport::FoodIn(*grid, m_FruitCell1);
    Food* fruit2 = HintSupport::FoodIn(*grid, m_FruitCell2);
    m_Fruit1 = fruit1 != nullptr ? &fruit1->GetGameObject() : nullptr;
    m_Fruit2 = fruit2 != nullptr ? &fruit2->GetGameObject() : nullptr;
    if (fruit1 != nullptr) fruit1->m_EatCallback.Add(this, &TutorialStuff::FirstFruitEaten);
    if (fruit2 != nullptr) fruit2->m_EatCallback.Add(this, &TutorialStuff::SecondFruitEaten);
    // The arrow follows the fruit both ways, so loading a state in which it is already eaten hides
    // the arrow.
    if (GameObject* arrow = fruit1Arrow.Get()) arrow->SetActive(fruit1 != nullptr);
    if (GameObject* arrow = fruit2Arrow.Get()) arrow->SetActive(fruit2 != nullptr);
    snake = FindSnake();
    if (GameObject* s = snake.Get())
        if (Snake* logic = s->GetComponent<Snake>())
            logic->m_DropControls.Add(this, &TutorialStuff::UnsetSnake);
}

void TutorialStuff::FirstFruitEaten(GameObject*)
{
    if (GameObject* arrow = fruit1Arrow.Get()) arrow->SetActive(false);
}

void TutorialStuff::SecondFruitEaten(GameObject*)
{
    if (GameObject* arrow = fruit2Arrow.Get()) arrow->SetActive(false);
}

void TutorialStuff::UnsetSnake()
{
    // Update returns early from here on, until LoadDone finds a snake again.
    snake = nullptr;
}
} // namespace ff
