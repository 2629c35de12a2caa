/*
 * Assembles the render features into a pipeline asset and describes the render components to the
 * type registry. CreateAsset only fills in settings and names; each feature turns them into a pass
 * later, in its own Create. That makes the values set here the starting point for the passes,
 * which take copies of them.
 */
#include "game/render/GameRenderPipeline.h"

#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/render/Grab.h"
#include "game/render/PlanarReflectionSimple.h"
#include "game/render/QuillbeamSimpleBloom.h"
#include "game/render/RefractionSwitch.h"
#include "game/render/VFXLevelSwitch.h"
#include "game/render/VertexColorOverride.h"

namespace Game {

std::shared_ptr<engine::RenderPipelineAsset> GameRenderPipeline::CreateAsset() {
    auto asset = std::make_shared<engine::RenderPipelineAsset>();

    auto bloom = std::make_shared<QuillbeamSimpleBloom>();
    // The bloom pass copies these material pointers when it is constructed in Create, so they have
    // to be in the settings before that.
    bloom->settings.material =
        std::make_shared<engine::Material>(engine::Shader::Find(kBloomCompositeShader));
    bloom->settings.materialNoBlur =
        std::make_shared<engine::Material>(engine::Shader::Find(kBloomNoBlurShader));
    bloom->settings._blurMaterial =
        std::make_shared<engine::Material>(engine::Shader::Find(kBlurShader));
    // The blur runs at half the screen's size: a quarter of the pixels, and a glow looks the
    // same.
    bloom->settings.downSampleDivide = 2;
    // All three features keep the same default renderPassEvent, so the event alone does not place
    // the bloom ahead of the grabs.
    asset->rendererFeatures.push_back(bloom);

    auto grab = std::make_shared<Grab>();
    // Create hands this name to the pass, which derives the texture's shader id from it, so it
    // must match the name the shaders sample.
    grab->name = "_GrabTexture";
    asset->rendererFeatures.push_back(grab);

    auto refraction = std::make_shared<Grab_RefractionLimit>();
    refraction->name = "_GrabTexture_Refraction";
    asset->rendererFeatures.push_back(refraction);
    return asset;
}

// The quoted names are independent of the C++ ones: renaming a member in C++ leaves its registered
// name as it was. State built at run time, such as the reflection's m_texture, is not registered.
void RegisterRenderFeatureTypes(engine::TypeRegistry& registry) {
    engine::RegisterRenderTypes(registry);
    using Custom::Rendering::PlanarReflectionSimple;
    registry.Class<PlanarReflectionSimple>("Custom.Rendering.PlanarReflectionSimple")
        .Base<engine::Behaviour>()
        .Field("mainCam", &PlanarReflectionSimple::mainCam)
        .Field("enterGameCam", &PlanarReflectionSimple::enterGameCam)
        .Field("reflectionCamera", &PlanarReflectionSimple::reflectionCamera)
        .Field("outputHeight", &PlanarReflectionSimple::outputHeight)
        .Field("targetMat", &PlanarReflectionSimple::targetMat)
        .Field("rotOffsetX", &PlanarReflectionSimple::rotOffsetX);
    registry.Class<VertexColorOverride>("VertexColorOverride")
        .Base<engine::Behaviour>()
        .Field("meshFilter", &VertexColorOverride::meshFilter)
        .Field("meshRenderer", &VertexColorOverride::meshRenderer)
        .Field("vertexColor", &VertexColorOverride::vertexColor);
    registry.Class<VFXLevelSwitch>("VFXLevelSwitch")
        .Base<engine::Behaviour>()
        .Field("vfxLevelObjs", &VFXLevelSwitch::vfxLevelObjs);
    registry.Class<RefractionSwitch>("RefractionSwitch").Base<engine::Behaviour>();
}

}  // namespace Game
