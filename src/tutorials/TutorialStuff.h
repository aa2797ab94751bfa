// TutorialStuff: the tutorial of the first level. A second after the start it cues the move hint; once
// the snake has gone more than two units from where it started, the move hint goes and the camera hint
// comes. Arrows stand over the level's fruit while they are there: an arrow goes when its fruit is
// eaten and comes back when a load of the board (undo, restart) brings its fruit back.
//
// The grid is m_GridLogic, or the scene's "GridLogic" when the level data leaves it empty.
#pragma once

#include "grid/Point2DI.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace ff
{
class ClipPlayer;
class GridLogic;

class TutorialStuff : public Component
{
  public:
    // ---- fields, in declared order
    Ref<GameObject> snake; // the first snake under the grid, none once it has left the grid
    glm::vec3 snakeStartPos{0.0f};
    bool snakeHasMoved = false;
    Ref<GameObject> moveTutorial, camTutorial, fruit1Arrow, fruit2Arrow;
    Point2DI m_FruitCell1, m_FruitCell2;
    Ref<GameObject> m_GridLogic;
    Ref<GameObject> m_Fruit1, m_Fruit2;
    std::vector<Ref<ClipPlayer>> moveAnims, camAnims;

    // How far (world units) the snake must go before the move hint counts as learnt.
    static constexpr float kMovedDistance = 2.0f;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("moveTutorial", &TutorialStuff::moveTutorial);
        b.Field("camTutorial", &TutorialStuff::camTutorial);
        b.Field("fruit1Arrow", &TutorialStuff::fruit1Arrow);
        b.Field("fruit2Arrow", &TutorialStuff::fruit2Arrow);
        b.Field("m_FruitCell1", &TutorialStuff::m_FruitCell1);
        b.Field("m_FruitCell2", &TutorialStuff::m_FruitCell2);
        b.Field("m_GridLogic", &TutorialStuff::m_GridLogic);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void LoadDone(); // the grid's FinnishedLoad
    void FirstFruitEaten(GameObject* a_Snake);
    void SecondFruitEaten(GameObject* a_Snake);
    void UnsetSnake(); // the snake's m_DropControls

  private:
    GridLogic* Grid() const;
    GameObject* FindSnake() const;
};
} // namespace ff
