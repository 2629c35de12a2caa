/*
 * Enters the utility library's types in the registry it is given, each under its full name with
 * its base class and, where it has stored fields, their names and member pointers. Variables and
 * assets come first, then behaviours, and the last calls hand over to the functions that register
 * the pool, effect and UI types. Nothing is kept here between calls; all results go into the
 * registry.
 */
#include "utility/UtilityTypes.h"

#include <string>

#include "engine/DataAsset.h"
#include "engine/EffectTypes.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "utility/UtilityUITypes.h"
#include "utility/components/PerlinShaker.h"
#include "utility/components/effects/PoolableVfx.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/globaltimer/GlobalTimerSetting.h"
#include "utility/components/nobjectpool/PoolableObject.h"
#include "utility/singletons/Benchmarker.h"
#include "utility/singletons/MainThreadDispatcher.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/variable/FloatVariable.h"
#include "utility/variable/IntVariable.h"
#include "utility/variable/SpriteList.h"

namespace QuillbeamGames {

void RegisterUtilityTypes(engine::TypeRegistry& registry) {
    const std::string ns = "QuillbeamGames.";
    // The field strings are separate from the member pointers, so renaming a member does not
    // rename its registered field. Letter case counts too: this class has "Value", IntVariable has
    // "value".
    registry.Class<FloatVariable>(ns + "FloatVariable")
        .Base<engine::DataAsset>()
        .Field("Value", &FloatVariable::Value);
    registry.Class<IntVariable>(ns + "IntVariable")
        .Base<engine::DataAsset>()
        .Field("value", &IntVariable::value);
    engine::RegisterTextureTypes(registry);
    registry.Class<SpriteList>(ns + "SpriteList")
        .Base<engine::DataAsset>()
        .Field("spriteList", &SpriteList::spriteList);

    registry.Class<RoutineManager>(ns + "RoutineManager").Base<engine::Behaviour>();
    registry.Class<MainThreadDispatcher>(ns + "MainThreadDispatcher").Base<engine::Behaviour>();
    registry.Class<Benchmarker>(ns + "Benchmarker").Base<engine::Behaviour>();
    // The nested type is registered under its outer class's name joined by "+", and ahead of the
    // class that has the refreshTimeMethod field.
    registry.Value<GlobalTimerSetting::RefreshTimeMethod>(ns +
                                                          "GlobalTimerSetting+RefreshTimeMethod");
    registry.Class<GlobalTimerSetting>(ns + "GlobalTimerSetting")
        .Base<engine::DataAsset>()
        .Field("RegulateRateIfDelta", &GlobalTimerSetting::RegulateRateIfDelta)
        .Field("refreshTimeMethod", &GlobalTimerSetting::refreshTimeMethod);
    registry.Class<GlobalTimer>(ns + "GlobalTimer").Base<engine::Behaviour>();
    registry.Class<PerlinShaker>(ns + "PerlinShaker").Base<engine::Behaviour>();
    RegisterPoolTypes(registry);
    engine::RegisterEffectTypes(registry);
    RegisterEffectComponentTypes(registry);
    RegisterUtilityUITypes(registry);
}

}  // namespace QuillbeamGames
