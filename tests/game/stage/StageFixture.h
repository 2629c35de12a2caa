/*
 * Builds the small stage the tests share: a camera, a rider and an environment controller in one
 * scene, with no shipped files needed. Tests describe a backdrop, add it to the controller's list,
 * choose it through the controller and step frames, then look at the current set. The main camera
 * is a static setting, so the fixture sets it on the way in and clears it on the way out.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/GameFixture.h"
#include "game/camera/CameraController.h"
#include "game/stage/EnvironmentController.h"
#include "game/stage/EnvironmentData.h"
#include "game/stage/EnvironmentSet.h"
#include "game/stage/StageBuilder.h"
#include "game/stage/StageFile.h"

namespace stage_test {

// A scene with the game's camera, a rider at the centre lane and the stage's controller, with
// backdrops built from descriptions of the test's own.
class StageTest : public game_test::GameTest {
  protected:
    StageTest() {
        scene = E().CreateScene("Stage");
        auto* cameraObject = engine::GameObject::Create("Main Camera", scene);
        cameraObject->transform()->SetPosition({0, 0.3f, -6.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 60.0f;
        camera->farClipPlane = 100.0f;
        Game::CameraController::mainCam(camera);
        rider = engine::GameObject::Create("Rider", scene);
        auto* controllerObject = engine::GameObject::Create("Environment", scene);
        controller = controllerObject->AddComponent<Game::EnvironmentController>();
        // The materials and the root for instances are set up by hand here, before a test can
        // build or choose a backdrop.
        controller->EnsureMaterials();
        controller->envSetRoot.Reset(
            engine::GameObject::CreateChild("Stage", controllerObject)->transform());
        // An empty list for Add to fill. A test that adds nothing therefore runs without a
        // backdrop.
        controller->environmentData = std::make_shared<Game::EnvironmentData>();
    }
    // Runs before the base fixture is taken down, so the static camera pointer does not outlive
    // the camera it points to.
    ~StageTest() override { Game::CameraController::mainCam(nullptr); }

    // A backdrop of `steps` steps whose colours all derive from `hue` (0 to 1).
    static Game::StageDescription Describe(const std::string& id, int steps, float hue) {
        Game::StageDescription d;
        d.id = id;
        d.bloomColor = engine::Color(0.1f * hue, 0.2f, 0.3f, 0);
        for (int k = 0; k < steps; ++k) {
            // For hue 0.2 and step 2, v is 0.4, which gives the colours (0.2, 0.4, 0.8) and (0.4,
            // 0.2, 0.5). Each step thus gets its own colours.
            const float v = 0.1f + 0.15f * static_cast<float>(k);
            d.steps.push_back(
                {engine::Color(hue, v, 1.0f - hue, 1), engine::Color(v, hue, 0.5f, 1)});
        }
        for (size_t i = 0; i < d.noteColors.size(); ++i)
            d.noteColors[i] = engine::Color(hue, 0.1f * static_cast<float>(i), 1.0f - hue, 1);
        // Opening and closing last differently, 30 and 15 frames, so a test can tell which of the
        // two times was used.
        d.fadeOpenTime = 0.5f;
        d.fadeCloseTime = 0.25f;
        d.spectrumBars = {{0, 3}};
        return d;
    }

    // Appends, so the order of calls decides which backdrop is first and serves as the fallback.
    Game::EnvironmentSet* Add(const Game::StageDescription& d) {
        auto* set = Game::StageBuilder::Build(d, {controller, rider->transform(), nullptr});
        controller->environmentData->allEnvironmentSets.emplace_back(set);
        return set;
    }

    // Steps at 60 frames a second, so 6 frames are 0.1 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) E().Step(1.0f / 60.0f);
    }

    Game::EnvironmentSet* Current() const { return controller->currentSet.Get(); }

    // Looks at the object's own switch and not at its parents'. Null counts as off, so a test that
    // expects something off should check elsewhere that it exists.
    static bool On(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool On(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }

    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* rider = nullptr;
    Game::EnvironmentController* controller = nullptr;
};

}  // namespace stage_test
