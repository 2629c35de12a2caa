/*
 * Describes the pooled effect components to the type registry under their namespaced names, each
 * with its base class, the fields a template may set and, for one of them, a method that is called
 * by name. The strings are separate from the C++ identifiers, so renaming a member leaves its
 * registered name as it was.
 */
#include <string>

#include "engine/TypeRegistry.h"
#include "utility/components/effects/PoolableParticleSystem.h"
#include "utility/components/effects/PoolableTimelineEffect.h"
#include "utility/components/effects/PoolableVfx.h"
#include "utility/components/effects/TraceBehaviour.h"
#include "utility/components/effects/UI_CurrencyTrace.h"

namespace QuillbeamGames {

// The pooled effects, with the fields a template sets (copied by Engine::Instantiate).
void RegisterEffectComponentTypes(engine::TypeRegistry& registry) {
    const std::string ns = "QuillbeamGames.";
    // Play schedules InvokeRecoverSelf by this very string, so the two must stay equal. The method
    // is private; the friend declaration in PoolableVfx lets this function take its address.
    registry.Class<PoolableVfx>(ns + "PoolableVfx")
        .Base<PoolableObject>()
        .Field("isReusableWhenPlaying", &PoolableVfx::isReusableWhenPlaying)
        .Field("delayRecoverTime", &PoolableVfx::delayRecoverTime)
        .Method("InvokeRecoverSelf", &PoolableVfx::InvokeRecoverSelf);
    // This class and the next register no fields of their own: the cached component handle is left
    // out, and each instance looks up its own.
    registry.Class<PoolableParticleSystem>(ns + "PoolableParticleSystem").Base<PoolableVfx>();
    registry.Class<PoolableTimelineEffect>(ns + "PoolableTimelineEffect").Base<PoolableVfx>();
    registry.Class<TraceBehaviour>(ns + "TraceBehaviour")
        .Base<PoolableObject>()
        .Field("explodeForceRandomRange", &TraceBehaviour::explodeForceRandomRange)
        .Field("acc", &TraceBehaviour::acc)
        .Field("destroyRange", &TraceBehaviour::destroyRange)
        .Field("scatterDuration", &TraceBehaviour::scatterDuration)
        .Field("shrinkDuration", &TraceBehaviour::shrinkDuration);
    registry.Value<UI_CurrencyTrace::ExplodeShape>(ns + "UI_CurrencyTrace+ExplodeShape");
    registry.Class<UI_CurrencyTrace>(ns + "UI_CurrencyTrace")
        .Base<PoolableObject>()
        .Field("currencyImage", &UI_CurrencyTrace::currencyImage)
        .Field("explodeDistance", &UI_CurrencyTrace::explodeDistance)
        .Field("explodeTime", &UI_CurrencyTrace::explodeTime)
        .Field("explodeEase", &UI_CurrencyTrace::explodeEase)
        .Field("explodeShape", &UI_CurrencyTrace::explodeShape)
        .Field("suckTime", &UI_CurrencyTrace::suckTime)
        .Field("suckEase", &UI_CurrencyTrace::suckEase);
}

}  // namespace QuillbeamGames
