// GridLogic: gravity passes.
// PLACEHOLDER: being written.
#include "grid/GridLogic.h"

namespace ff
{
bool GridLogic::ApplyGravity() { return false; }
bool GridLogic::FindSupportingFall(GameObject*, std::vector<GameObject*>&, Point2DI, const std::vector<Point2DI>&) { return false; }
} // namespace ff
