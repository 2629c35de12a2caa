/*
 * Registers the cloud-save manager and UI_CloudSaveBox with the engine's type registry under their
 * base classes, and exposes neverShowHint as a public field carrying the prefs attribute.
 */
#include "engine/TypeRegistry.h"
#include "entity_to_prefs/attributes/PrefsFieldAttribute.h"
#include "game/screens/UI_CloudSaveBox.h"
#include "game/services/CloudSaveAndAuthManager.h"

namespace Game {

void RegisterCloudSaveTypes(engine::TypeRegistry& registry) {
    registry.Class<CloudSaveAndAuthManager>("CloudSaveAndAuthManager")
        .Base<engine::Behaviour>()
        .Field("neverShowHint", &CloudSaveAndAuthManager::neverShowHint, engine::Access::Public,
               {EntityToPrefs::PrefsFieldAttribute::Make()});
    registry.Class<UI_CloudSaveBox>("UI_CloudSaveBox").Base<ViewSystem::ViewElementLifeCycle>();
}

}  // namespace Game
