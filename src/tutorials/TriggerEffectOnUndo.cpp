/*
 * Holds no state of its own: each UndoEffect message becomes one spawn request to HintSupport.
 */
#include "tutorials/TriggerEffectOnUndo.h"

#include "platform/scene/GameObject.h"
#include "tutorials/HintSupport.h"

namespace ff
{
void TriggerEffectOnUndo::UndoEffect()
{
    HintSupport::SpawnUnderNamed(m_Effect, &GetGameObject(), "Undo");
}
} // namespace ff
