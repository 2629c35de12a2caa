/*
 * Fills a type registry with the plain value types, the engine's base classes and then the audio,
 * UI, UI render and effect types.
 */
#include <cstdint>
#include <string>

#include "engine/AudioTypes.h"
#include "engine/Behaviour.h"
#include "engine/DataAsset.h"
#include "engine/EffectTypes.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/UIRenderTypes.h"
#include "engine/ui/UITypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Value<bool>("System.Boolean");
    registry.Value<int>("System.Int32");
    registry.Value<int64_t>("System.Int64");
    registry.Value<float>("System.Single");
    registry.Value<double>("System.Double");
    registry.Value<std::string>("System.String");
    // Each class comes after the one it names as its base: Object, then EngineObject, then
    // Component, then Transform and Behaviour.
    registry.Class<Object>("System.Object");
    registry.Class<EngineObject>("Engine.Object").Base<Object>();
    registry.Class<GameObject>("Engine.GameObject").Base<EngineObject>().NoFactory();
    registry.Class<Component>("Engine.Component").Base<EngineObject>();
    registry.Class<Transform>("Engine.Transform").Base<Component>().NoFactory();
    registry.Class<Behaviour>("Engine.Behaviour").Base<Component>();
    registry.Class<DataAsset>("Engine.DataAsset").Base<EngineObject>();
    // These add to the same registry, once the base classes above are in it.
    RegisterAudioTypes(registry);
    RegisterUITypes(registry);
    RegisterUIRenderTypes(registry);
    RegisterEffectTypes(registry);
}

}  // namespace engine
