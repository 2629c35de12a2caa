#include "game/services/GifCamera.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GifRecorder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/GameShapes.h"
#include "game/services/GifManager.h"

namespace Game {

namespace {

// The logo: a plate in the game's soda gold, 3 x 1.2 units at 20 units (about a tenth of the
// picture's height), facing the camera.
constexpr engine::Vector3 kLogoSize{3.0f, 1.2f, 0.05f};

}  // namespace

GifManager* GifCamera::Build(engine::Scene& scene, engine::Transform* rider) {
    auto* root = engine::GameObject::Create("GifManager", &scene);
    root->AddComponent<engine::GifRecorder>();
    auto* manager = root->AddComponent<GifManager>();

    auto* cameraObject = engine::GameObject::CreateChild("GifCamera", root);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = false;
    camera->fieldOfView = GameShapes::kCameraFieldOfView;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = GamePalette::background;
    camera->cullingMask = ~(1 << GameShapes::kPreviewLayer);
    camera->SetEnabled(false);
    manager->camera.Reset(camera);

    auto* logo = engine::GameObject::CreateChild("GifLogo", cameraObject);
    logo->SetLayer(GameShapes::kGifLogoLayer);
    logo->AddComponent<engine::MeshFilter>()->mesh = engine::PrimitiveMesh::Box(kLogoSize);
    auto material = std::make_shared<engine::Material>("GifLogo");
    material->SetColor(GamePalette::sodaNote);
    logo->AddComponent<engine::MeshRenderer>()->material = std::move(material);
    manager->logoObject.Reset(logo);
    manager->lookAtTarget.Reset(rider);

    // Behind and above the rider, and two from the sides that keep the rider in the middle.
    manager->cameraPresets = {
        {{0.0f, 1.6f, -7.5f}, {8.0f, 0.0f, 0.0f}, false},
        {{-4.5f, 2.0f, -4.0f}, {0.0f, 0.0f, 0.0f}, true},
        {{4.0f, 1.2f, -5.0f}, {0.0f, 0.0f, 0.0f}, true},
    };
    return manager;
}

}  // namespace Game
