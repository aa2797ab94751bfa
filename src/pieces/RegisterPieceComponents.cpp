/*
 * Fills the single ClassRegistry instance with the component types of the level pieces, so that
 * objects can be built from class names. The snakes' half is handed over first, and both halves
 * write into the same registry, so one call covers the whole set. A class becomes known only
 * through its own Register line, which needs the full class definition and therefore the matching
 * include here.
 */
#include "pieces/RegisterPieceComponents.h"

#include "pieces/AllSnakesInGoal.h"
#include "pieces/BoxLogic.h"
#include "pieces/EffectLifetime.h"
#include "pieces/FillAllWormHolesGoal.h"
#include "pieces/Food.h"
#include "pieces/FoodArrow.h"
#include "pieces/FruitFXToGoal.h"
#include "pieces/FruitLegacyController.h"
#include "pieces/Goal2UV.h"
#include "pieces/GoalDirectionIndicator.h"
#include "pieces/LevelDoneBurst.h"
#include "pieces/Portal.h"
#include "pieces/Spike.h"
#include "pieces/TakeAllFoodGoal.h"
#include "pieces/TeleporterSaturation.h"
#include "pieces/WormGoal.h"
#include "pieces/WormPartGoalSlot.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterPieceComponents()
{
    RegisterSnakeComponents();
    ClassRegistry& r = ClassRegistry::Instance();
    // fruit, boxes, spikes, portals
    r.Register<Food>();
    r.Register<FruitLegacyController>();
    r.Register<FoodArrow>();
    r.Register<FruitFXToGoal>();
    r.Register<LevelDoneBurst>();
    r.Register<BoxLogic>();
    r.Register<Spike>();
    r.Register<Portal>();
    r.Register<TeleporterSaturation>();
    // goals and slots
    r.Register<WormGoal>();
    r.Register<Goal2UV>();
    r.Register<WormPartGoalSlot>();
    r.Register<GoalDirectionIndicator>();
    // effects
    r.Register<EffectLifetime>();
    // level conditions (on the grid object)
    r.Register<AllSnakesInGoal>();
    r.Register<TakeAllFoodGoal>();
    r.Register<FillAllWormHolesGoal>();
}
} // namespace ff
