/*
 * Registers four gift and soda components under their string names, each with ViewElementLifeCycle
 * as its base. UI_FirstGift is the one that also lists a field, so its coin count is known to the
 * registry by name.
 */
#include "game/screens/GiftScreenTypes.h"

#include "engine/TypeRegistry.h"
#include "game/screens/UI_AdLimitDoubleBtn.h"
#include "game/screens/UI_DialogTimeSoda.h"
#include "game/screens/UI_FirstGift.h"
#include "game/screens/UI_SodaFever.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

void RegisterGiftScreenTypes(engine::TypeRegistry& registry) {
    registry.Class<UI_FirstGift>("UI_FirstGift")
        .Base<ViewSystem::ViewElementLifeCycle>()
        .Field("firstPrize_coin_count", &UI_FirstGift::firstPrize_coin_count);
    registry.Class<UI_AdLimitDoubleBtn>("UI_AdLimitDoubleBtn")
        .Base<ViewSystem::ViewElementLifeCycle>();
    registry.Class<UI_DialogTimeSoda>("UI_DialogTimeSoda").Base<ViewSystem::ViewElementLifeCycle>();
    registry.Class<UI_SodaFever>("UI_SodaFever").Base<ViewSystem::ViewElementLifeCycle>();
}

}  // namespace Game
