/*
 * Counts each undo message and spawns the effect template if it exists.
 */
#include "camera/UndoEffect.h"

#include "platform/scene/Resources.h"

namespace ff
{
void UndoEffect::Play()
{
    ++m_Played;
    if (!m_Effect.empty() && Resources::Exists(m_Effect)) Resources::Instantiate(m_Effect);
}
} // namespace ff
