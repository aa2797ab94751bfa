/*
 * Cues the hint once at creation and cues it away at each finished load, without recording whether
 * it is showing. The grid is remembered so that OnDestroy can withdraw the subscription.
 */
#include "tutorials/UndoFireTV.h"

#include "grid/GridLogic.h"
#include "platform/scene/GameObject.h"
#include "tutorials/HintSupport.h"

namespace ff
{
void UndoFireTV::Awake()
{
    GridLogic* grid = HintSupport::SceneGrid();
    m_GL = grid;
    if (grid != nullptr) grid->FinnishedLoad.Add(this, &UndoFireTV::Despawnit);
    HintSupport::CueTree(&GetGameObject(), "SpawnDelayed", 0.1f);
}

void UndoFireTV::OnDestroy()
{
    if (GridLogic* grid = m_GL.Get()) grid->FinnishedLoad.Remove(this, &UndoFireTV::Despawnit);
}

void UndoFireTV::Despawnit()
{
    HintSupport::CueTree(&GetGameObject(), "Despawn");
}
} // namespace ff
