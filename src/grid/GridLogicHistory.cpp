// GridLogic: snapshots, the board hash and undo/redo/restart.
// PLACEHOLDER: being written.
#include "grid/GridLogic.h"

namespace ff
{
void GridLogic::SaveBoard() {}
void GridLogic::SetCurrentStep(int32_t a_Value) { m_CurrentStep = a_Value; }
} // namespace ff
