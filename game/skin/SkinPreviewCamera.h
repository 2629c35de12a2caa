#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Vector.h"

namespace engine {
class GameObject;
class RenderTexture;
class Scene;
}  // namespace engine

namespace Game {

class PlayerSkinView;

// The skin page's preview: a rider model on the preview layer (8) and a camera that draws only
// that layer into a texture of its own, kept in the resources under kTextureId for the page's
// picture. The camera is off until the page shows it (SetShown), so a headless run draws
// nothing for it otherwise. Main thread only.
class SkinPreviewCamera : public engine::Behaviour {
  public:
    static constexpr const char* kTextureId = "SkinPreview/Rider";
    // The texture's size, pixels.
    static constexpr int kTextureWidth = 512;
    static constexpr int kTextureHeight = 640;
    // Where the preview rider stands, far from the run's and the lobby's objects.
    static constexpr engine::Vector3 kRiderPosition{0.0f, -50.0f, 0.0f};
    // The camera, from the preview rider: in front of it, a little above, looking back at it.
    static constexpr engine::Vector3 kCameraOffset{0.0f, -0.05f, -2.4f};
    static constexpr engine::Color kBackground{0.0f, 0.0f, 0.0f, 0.0f};

    // "SkinPreview" under `parent` (the lobby's root): the rider model with its skin view
    // (`isUIPreview` on) and "SkinPreviewCamera" with this component. Returns the view.
    static PlayerSkinView* Build(engine::GameObject* parent);

    // Turns the camera on or off; on, it draws the preview rider into the texture every frame.
    void SetShown(bool shown);
    bool IsShown() const;
    const std::shared_ptr<engine::RenderTexture>& texture() const { return m_texture; }

    // The preview camera of the loaded scene, or none.
    static SkinPreviewCamera* Find();

  protected:
    void Awake() override;
    bool UsesFrameLoop() const override { return false; }

  private:
    std::shared_ptr<engine::RenderTexture> m_texture;
};

}  // namespace Game
