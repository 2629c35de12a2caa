#include "game/screens/GiftScreenTypes.h"

#include "engine/TypeRegistry.h"
#include "game/screens/UI_FirstGift.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

void RegisterGiftScreenTypes(engine::TypeRegistry& registry) {
    registry.Class<UI_FirstGift>("UI_FirstGift")
        .Base<ViewSystem::ViewElementLifeCycle>()
        .Field("firstPrize_coin_count", &UI_FirstGift::firstPrize_coin_count);
}

}  // namespace Game
