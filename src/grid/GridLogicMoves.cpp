// GridLogic: moves, pushes and the low-level registry updates.
// PLACEHOLDER: being written; every operation here still has to be built.
#include "grid/GridLogic.h"

#include "platform/Log.h"

namespace ff
{
bool GridLogic::TryMoveNewShape(GameObject*, Point2DI, Point2DI, const std::vector<Point2DI>&) { return false; }
bool GridLogic::MayMoveToCell(GameObject*, Point2DI, Point2DI) { return false; }
std::vector<GameObject*> GridLogic::MayMoveToCellNewShapeImpl(GameObject*, Point2DI, Point2DI, const std::vector<Point2DI>&) { return {}; }
bool GridLogic::FindSupporting(GameObject*, GameObject*, std::vector<GameObject*>&, Point2DI, Point2DI, const std::vector<Point2DI>&) { return false; }
bool GridLogic::MayOccupy(GameObject*, Point2DI) { return false; }
bool GridLogic::MayOccupyShape(GameObject*, Point2DI, const std::vector<Point2DI>&) { return false; }
bool GridLogic::CheckCellOnlyOccupy(GameObject*, Point2DI) { return false; }
void GridLogic::MoveObjectToCell(GameObject*, Point2DI) {}
void GridLogic::UpdateMove(GameObject*, Point2DI, Point2DI) {}
void GridLogic::UpdateMoveShape(GameObject*, Point2DI, Point2DI, const std::vector<Point2DI>&) {}
void GridLogic::UpdateShape(GameObject*, const std::vector<Point2DI>&) {}
} // namespace ff
