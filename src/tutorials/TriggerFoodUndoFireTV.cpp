/*
 * Each finished load hides the hint and hooks the fruit then on the cell; eating that fruit with
 * the right shape shows the hint. m_Visible links the two handlers, so neither cue is sent twice
 * in a row.
 */
#include "tutorials/TriggerFoodUndoFireTV.h"

#include "grid/GridLogic.h"
#include "pieces/Food.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Utility.h"
#include "tutorials/HintSupport.h"

namespace ff
{
void TriggerFoodUndoFireTV::Awake()
{
    GridLogic* grid = HintSupport::SceneGrid();
    m_GL = grid;
    if (grid != nullptr) grid->FinnishedLoad.Add(this, &TriggerFoodUndoFireTV::Despawnit);
}

void TriggerFoodUndoFireTV::OnDestroy()
{
    if (GridLogic* grid = m_GL.Get()) grid->FinnishedLoad.Remove(this, &TriggerFoodUndoFireTV::Despawnit);
}

void TriggerFoodUndoFireTV::Despawnit()
{
    if (m_Visible) HintSupport::CueTree(&GetGameObject(), "Despawn");
    m_Visible = false;
    GridLogic* grid = m_GL.Get();
    if (grid == nullptr) return;
    // Hooked again after each load, because a load replaces the pieces and the earlier
    // subscription went with the old fruit.
    if (Food* fruit = HintSupport::FoodIn(*grid, m_FruitCell))
        fruit->m_EatCallback.Add(this, &TriggerFoodUndoFireTV::Eaten);
}

void TriggerFoodUndoFireTV::Eaten(GameObject* a_Snake)
{
    Utility::Log("Eaten!");
    if (!HintSupport::SnakeHasShape(a_Snake, m_SnakeShapeToTrigger)) return;
    if (!m_Visible)
    {
        // The children are switched on before the cue, so that it goes out to active objects.
        GameObject& self = GetGameObject();
        for (GameObject* child : self.Children())
            child->SetActive(true);
        Utility::Log("Spawnit!");
        HintSupport::CueTree(&self, "Spawn");
    }
    m_Visible = true;
}
} // namespace ff
