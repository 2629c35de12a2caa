/*
 * Describes the GIF component to the type registry under its name, with its base class and one
 * field, the preview's frame time.
 */
#include "game/services/GifTypes.h"

#include "engine/TypeRegistry.h"
#include "game/services/GifManager.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace Game {

void RegisterGifTypes(engine::TypeRegistry& registry) {
    registry.Class<GifManager>("GifManager")
        .Base<QuillbeamGames::GameSystem::ComponentLifeCycle>()
        .Field("timePerFrame", &GifManager::timePerFrame);
}

}  // namespace Game
