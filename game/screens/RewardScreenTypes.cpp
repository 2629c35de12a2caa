/*
 * Registers two view-element components by string name; the first also exposes its two sprite
 * fields under their member names. The strings are lookup keys, so renaming a C++ member does not
 * change them.
 */
#include "game/screens/RewardScreenTypes.h"

#include "engine/TypeRegistry.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_NavigationBarSlot.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

void RegisterRewardScreenTypes(engine::TypeRegistry& registry) {
    registry.Class<UI_GetReward>("UI_GetReward")
        .Base<ViewSystem::ViewElementLifeCycle>()
        .Field("typeIconSprite_Body", &UI_GetReward::typeIconSprite_Body)
        .Field("typeIconSprite_Board", &UI_GetReward::typeIconSprite_Board);
    registry.Class<UI_NavigationBarSlot>("UI_NavigationBarSlot")
        .Base<ViewSystem::ViewElementLifeCycle>();
}

}  // namespace Game
