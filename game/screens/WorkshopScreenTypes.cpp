/*
 * Registers two music widgets with the type registry and marks the song data member of each with
 * the inject attribute, so that code reading the registry can tell it from the plain fields.
 */
#include "game/screens/WorkshopScreenTypes.h"

#include "engine/TypeRegistry.h"
#include "game/screens/UI_AISongBar.h"
#include "game/screens/UI_SelectMusicSource.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/InjectAttribute.h"
#include "viewsystem/ViewElement.h"

namespace Game {

void RegisterWorkshopScreenTypes(engine::TypeRegistry& registry) {
    using QuillbeamGames::GameSystem::InjectAttribute;
    // Builds a new attribute list on each call, so the two registrations do not share one.
    const auto injected = [] { return engine::AttributeList{InjectAttribute::Make()}; };
    // Access is spelled out for the injected field because the attribute list is the argument
    // after it; the other fields leave both out.
    registry.Class<UI_AISongBar>("UI_AISongBar")
        .Base<engine::Behaviour>()
        .Field("songSaveDataManager", &UI_AISongBar::songSaveDataManager, engine::Access::Public,
               injected())
        .Field("normalOverride", &UI_AISongBar::normalOverride)
        .Field("loadingOverride", &UI_AISongBar::loadingOverride)
        .Field("nativeAdViewElement", &UI_AISongBar::nativeAdViewElement);
    registry.Class<UI_SelectMusicSource>("UI_SelectMusicSource")
        .Base<engine::Behaviour>()
        .Field("songDataManager", &UI_SelectMusicSource::songDataManager, engine::Access::Public,
               injected());
}

}  // namespace Game
