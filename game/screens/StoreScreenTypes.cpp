/*
 * Describes the store's scroll view and daily gift to the type registry, both on the view element
 * life cycle base. The gift's plain fields are registered by member pointer, while its entity id
 * goes through a getter and setter pair, because that id is derived from the gift's own id.
 */
#include "game/screens/StoreScreenTypes.h"

#include <string>

#include "engine/TypeRegistry.h"
#include "entity_to_prefs/attributes/PrefsEntityIdAttribute.h"
#include "entity_to_prefs/attributes/PrefsFieldAttribute.h"
#include "game/screens/UI_StoreDailyItem.h"
#include "game/screens/UI_StoreScrollView.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

void RegisterStoreScreenTypes(engine::TypeRegistry& registry) {
    using ViewSystem::ViewElementLifeCycle;
    registry.Class<UI_StoreScrollView>("UI_StoreScrollView").Base<ViewElementLifeCycle>();
    registry.Class<UI_StoreDailyItem>("UI_StoreDailyItem")
        .Base<ViewElementLifeCycle>()
        .Field("id", &UI_StoreDailyItem::id)
        .Field("rewardAmount", &UI_StoreDailyItem::rewardAmount)
        .Field("notificationId", &UI_StoreDailyItem::notificationId)
        .Field("isRequireAds", &UI_StoreDailyItem::isRequireAds)
        .Field("lastOpenedTimestamp", &UI_StoreDailyItem::lastOpenedTimestamp,
               engine::Access::Public, {EntityToPrefs::PrefsFieldAttribute::Make()})
        // The entity id; written back (by a load under an id) it sets the gift's own id.
        .PropertyFn<std::string>(
            "PP_id", [](UI_StoreDailyItem& item) { return item.PP_id(); },
            [](UI_StoreDailyItem& item, std::string value) {
                const std::string prefix = UI_StoreDailyItem::kEntityPrefix;
                // Only a match at position 0 counts as the prefix. If the prefix were "Gift_",
                // both "Gift_7" and "7" would set id to "7", while "A_Gift_7" would be kept whole.
                item.id = value.rfind(prefix, 0) == 0 ? value.substr(prefix.size()) : value;
            },
            engine::Access::Public, {EntityToPrefs::PrefsEntityIdAttribute::Make()});
}

}  // namespace Game
