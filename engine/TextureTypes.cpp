#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void RegisterTextureTypes(TypeRegistry& registry) {
    // Textures and sprites are made by code or loaded, never by a factory with no arguments.
    registry.Class<Texture2D>("Engine.Texture2D").Base<EngineObject>().NoFactory();
    registry.Class<RenderTexture>("Engine.RenderTexture").Base<EngineObject>().NoFactory();
    registry.Class<Sprite>("Engine.Sprite").Base<EngineObject>().NoFactory();
}

}  // namespace engine
