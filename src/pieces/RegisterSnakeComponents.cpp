// The snakes' classes, compiled apart from the other pieces': each registration compiles the class's
// whole field list, and the two halves build side by side and apart when a snake header changes.
#include "pieces/RegisterPieceComponents.h"

#include "pieces/PointOfInterest.h"
#include "pieces/Snake.h"
#include "pieces/SnakeBody.h"
#include "pieces/SnakeEyeUVcontrol.h"
#include "pieces/SnakeHead.h"
#include "pieces/SnakeHeadAnimatorControl.h"
#include "pieces/SnakeHeadSleepFX.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterSnakeComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<Snake>();
    r.Register<SnakeBody>();
    r.Register<SnakeHead>();
    r.Register<SnakeEyeUVcontrol>();
    r.Register<SnakeHeadAnimatorControl>();
    r.Register<SnakeHeadSleepFX>();
    r.Register<PointOfInterest>();
}
} // namespace ff
