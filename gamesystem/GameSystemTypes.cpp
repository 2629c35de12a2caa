/*
 * Describes the library's types to the registry passed in, giving each a name under one shared
 * prefix. The two interfaces are registered first, ahead of the classes that list them as bases,
 * and the component and asset bases each name an engine base as well as an interface.
 */
#include "engine/TypeRegistry.h"
#include "gamesystem/ApplicationAutoInjecter.h"
#include "gamesystem/ApplicationController.h"

namespace QuillbeamGames::GameSystem {

void RegisterGameSystemTypes(engine::TypeRegistry& registry) {
    const std::string ns = "QuillbeamGames.GameSystem.";
    registry.Interface<IApplicationLifeCycle>(ns + "IApplicationLifeCycle");
    registry.Interface<IGamePlayData>(ns + "IGamePlayData");
    registry.Class<GamePlayController>(ns + "GamePlayController").Base<engine::Object>();
    registry.Class<ApplicationController>(ns + "ApplicationController").Base<engine::Behaviour>();
    registry.Class<ComponentLifeCycle>(ns + "ComponentLifeCycle")
        .Base<engine::Behaviour>()
        .Base<IApplicationLifeCycle>();
    registry.Class<AssetLifeCycle>(ns + "AssetLifeCycle")
        .Base<engine::DataAsset>()
        .Base<IApplicationLifeCycle>();
    registry.Class<AssetGamePlayData>(ns + "AssetGamePlayData")
        .Base<engine::DataAsset>()
        .Base<IGamePlayData>();
    // The one class here that also registers a field, by name and member pointer.
    registry.Class<ApplicationAutoInjecter>(ns + "ApplicationAutoInjecter")
        .Base<engine::Behaviour>()
        .Field("injectFinish", &ApplicationAutoInjecter::injectFinish);
}

}  // namespace QuillbeamGames::GameSystem
