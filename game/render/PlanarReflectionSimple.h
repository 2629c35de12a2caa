#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace Custom::Rendering {

// A cheap planar reflection: a second camera that follows the view camera across the floor's
// plane (keeping its own height) with the view turned upside down, drawing into a texture of
// the screen's aspect that the floor's material reads as "_ReflectionTex". Main thread only.
class PlanarReflectionSimple : public engine::Behaviour {
  public:
    // The lobby's camera, and the run's camera that takes over while its object is active.
    engine::Handle<engine::Camera> mainCam;
    engine::Handle<engine::Camera> enterGameCam;
    engine::Handle<engine::Camera> reflectionCamera;
    // Height of the reflection texture in pixels; its width follows the screen's aspect.
    int outputHeight = 256;
    // Samples "_ReflectionTex".
    std::shared_ptr<engine::Material> targetMat;
    // Added to the reflected pitch, in degrees.
    float rotOffsetX = 0.0f;

    // The texture made at wake-up; nullptr before, or when it could not be made.
    const std::shared_ptr<engine::RenderTexture>& reflectionTexture() const { return m_texture; }

    // floor(screen width / screen height x outputHeight), and at least 1 so that a very tall
    // screen still gets a texture.
    static int TextureWidth(int screenWidth, int screenHeight, int outputHeight);

    void Awake() override;
    void Update() override;

  private:
    std::shared_ptr<engine::RenderTexture> m_texture;
};

}  // namespace Custom::Rendering
