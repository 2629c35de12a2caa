/*
 * Registers a builder that assembles the splash in code: a root object, a canvas under it, the
 * visible parts under the canvas, and the loader that drives them. The builder only creates
 * objects and links them; timing, texts and the later unloading are left to LoadingManager.
 */
#include "game/splash/SplashScene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/splash/LoadingManager.h"

namespace Game {

void SplashScene::Register(engine::Engine& engine) {
    engine.RegisterScene(LoadingManager::kSceneName, [](engine::Scene& scene) {
        auto* root = engine::GameObject::Create("LoadingManager", &scene);
        // The canvas is a child of the loader's object and not the other way round, so the loader
        // can hide everything visible without deactivating itself.
        auto* canvas = engine::GameObject::CreateChild("SplashCanvas", root);
        auto* logo =
            engine::GameObject::CreateChild("Logo", canvas)->AddComponent<engine::CanvasGroup>();
        auto* cover =
            engine::GameObject::CreateChild("Cover", canvas)->AddComponent<engine::CanvasGroup>();
        auto* version =
            engine::GameObject::CreateChild("Version", canvas)->AddComponent<engine::Text>();
        auto* percent =
            engine::GameObject::CreateChild("Percent", canvas)->AddComponent<engine::Text>();
        auto* sliderObject = engine::GameObject::CreateChild("Progress", canvas);
        // The group has to sit on the slider's own object, because LoadingManager::Awake looks for
        // it there in order to fade the slider.
        sliderObject->AddComponent<engine::CanvasGroup>();
        auto* slider = sliderObject->AddComponent<engine::Slider>();
        // The component is added last, with its references set, so they are there when it wakes.
        auto* loader = root->AddComponent<LoadingManager>();
        loader->canvasObject.Reset(canvas);
        loader->Logo.Reset(logo);
        loader->Cover.Reset(cover);
        loader->versionText.Reset(version);
        loader->percentText.Reset(percent);
        loader->progressSlider.Reset(slider);
    });
}

}  // namespace Game
