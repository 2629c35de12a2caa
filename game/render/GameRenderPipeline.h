#pragma once
#include <memory>

#include "engine/render/RenderPipeline.h"

namespace engine {
class TypeRegistry;
}

namespace Game {

// The game's render pipeline set-up.
class GameRenderPipeline {
  public:
    GameRenderPipeline() = delete;

    // Names of the shaders the game's render features draw with (content/Shaders/<name>.glsl).
    static constexpr const char* kBlurShader = "Quillbeam/Blur";
    static constexpr const char* kBloomCompositeShader = "Quillbeam/BloomComposite";
    static constexpr const char* kBloomNoBlurShader = "Quillbeam/BloomNoBlur";
    static constexpr const char* kReflectionShader = "Quillbeam/Reflection";

    // The pipeline asset: the bloom (blurred from effects level 2 on), then the screen grab
    // "_GrabTexture" and the refraction grab "_GrabTexture_Refraction", all before
    // post-processing.
    static std::shared_ptr<engine::RenderPipelineAsset> CreateAsset();
};

// Registers the render components (reflection, vertex colour, effects level and refraction
// switches) with the type registry.
void RegisterRenderFeatureTypes(engine::TypeRegistry& registry);

}  // namespace Game
