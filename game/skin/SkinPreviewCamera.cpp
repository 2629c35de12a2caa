/*
 * Draws a separate rider into a texture that is registered in the resources under kTextureId.
 * Build sets up the rider, its PlayerSkinView and a camera that starts disabled; Awake makes the
 * texture and gives it to the Camera on the same object. SetShown then switches the drawing on and
 * off while the texture stays registered.
 */
#include "game/skin/SkinPreviewCamera.h"

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/GameShapes.h"
#include "game/skin/PlayerSkinView.h"

namespace Game {

PlayerSkinView* SkinPreviewCamera::Build(engine::GameObject* parent) {
    auto* root = engine::GameObject::CreateChild("SkinPreview", parent);
    root->transform()->SetPosition(kRiderPosition);
    auto* model = GameShapes::AddRider(root);
    // Set after AddRider so that the rider's parts get the layer too; heads put on later get it in
    // SetHead.
    GameShapes::SetLayerRecursive(root, PlayerSkinView::kPreviewLayer);
    auto* view = PlayerSkinView::AddToModel(model, true);

    auto* cameraObject = engine::GameObject::CreateChild("SkinPreviewCamera", root);
    cameraObject->SetLayer(PlayerSkinView::kPreviewLayer);
    cameraObject->transform()->SetLocalPosition(kCameraOffset);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 30.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 10.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackground;
    // The mask has one bit per layer: layer 5, for example, would give 1 << 5 = 32.
    camera->cullingMask = 1 << PlayerSkinView::kPreviewLayer;
    camera->SetEnabled(false);
    // Added after the Camera, because Awake looks for one on this object.
    cameraObject->AddComponent<SkinPreviewCamera>();
    return view;
}

void SkinPreviewCamera::Awake() {
    m_texture = std::make_shared<engine::RenderTexture>(kTextureWidth, kTextureHeight, 24);
    m_texture->SetName(kTextureId);
    if (auto* camera = GetComponent<engine::Camera>()) camera->targetTexture = m_texture;
    engine::Resources::Register(kTextureId, m_texture);
}

void SkinPreviewCamera::SetShown(bool shown) {
    if (auto* camera = GetComponent<engine::Camera>()) camera->SetEnabled(shown);
}

bool SkinPreviewCamera::IsShown() const {
    auto* camera = GetComponent<engine::Camera>();
    return camera && camera->enabled();
}

SkinPreviewCamera* SkinPreviewCamera::Find() {
    auto* engine = engine::Engine::TryCurrent();
    if (!engine) return nullptr;
    // Null when no preview has been built; with several, the first one found is taken.
    auto found = engine->FindObjectsOfType<SkinPreviewCamera>(true);
    return found.empty() ? nullptr : found.front();
}

}  // namespace Game
