/*
 * Checks how the camera rig chooses its type, follows the rider and changes its field of view with
 * the beat, then how the page camera is stacked and touches become viewport points. The stored
 * text is turned into a follow scale and rotation when SetFollowTarget runs, so a test stores the
 * type before that call. Follow then applies one time step, called either directly or by stepping
 * frames while a run is playing. The camera in use, the beat progress and the default preference
 * store are static and shared by all objects in a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "game/RunObjectsFixture.h"
#include "game/audio/BPMController.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraStackControl.h"
#include "gamesystem/GamePlayController.h"

namespace {

using Game::CameraController;
using Game::CameraStackControl;
using Type = Game::CameraController::CameraType;
using engine::Vector3;

class CameraControllerTest : public game_test::RunObjectsTest {
  protected:
    // An in-memory store starts empty, so a test that stores nothing gets the Fixed type whatever
    // other tests have stored.
    CameraControllerTest() {
        engine::PreferenceStore::SetDefault(engine::PreferenceStore::OpenInMemory());
    }
    ~CameraControllerTest() override { engine::PreferenceStore::SetDefault(nullptr); }

    static void Store(const std::string& type) {
        engine::PreferenceStore::Default()->SetString("Camera_Type", type);
    }

    // A rig at the origin with its camera as a child, as the game scene has it; it wakes once
    // its references are set.
    CameraController* MakeRig() {
        auto* rig = engine::GameObject::Create("CameraRig");
        // On an inactive object AddComponent does not wake the controller. Waking it before
        // defaultCam is set would leave it with no camera to offer as mainCam.
        rig->SetActive(false);
        auto* controller = rig->AddComponent<CameraController>();
        auto* cameraObject = engine::GameObject::CreateChild("Main Camera", rig);
        // The distance of 6 behind the rig matters to the tests: turning the rig also swings the
        // camera sideways.
        cameraObject->transform()->SetLocalPosition({0.0f, 0.3f, -6.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 60.0f;
        controller->defaultCam.Reset(camera);
        rig->SetActive(true);
        return controller;
    }

    // A run that is playing, with a rig that has woken in its scene.
    CameraController* StartRunWithRig() {
        app = StartGameApp();
        // The run's task enters the play phase within its first steps.
        for (int i = 0; i < 10 && !app->GetGamePlayController()->IsGaming(); ++i)
            E().Step(1.0f / 60.0f);
        // A fatal assertion needs a function returning void, so this one only records the failure,
        // and a caller that must not go on has to assert for itself.
        EXPECT_TRUE(app->GetGamePlayController()->IsGaming());
        auto* controller = MakeRig();
        // Awake ran at creation: the rig's camera is the one in use.
        EXPECT_EQ(CameraController::mainCam(), camera);
        EXPECT_EQ(CameraController::ExistingInstance(), controller);
        return controller;
    }

    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) E().Step(1.0f / 60.0f);
    }

    QuillbeamGames::GameSystem::ApplicationController* app = nullptr;
    // The camera of the rig made last; a second MakeRig in the same test replaces it.
    engine::Camera* camera = nullptr;
};

TEST_F(CameraControllerTest, TheStoredTextPicksTheTypeAndAnyOtherTextIsFixed) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        Type type;
        float followScale;
        float pitch, yaw;
    };
    // Matching is exact: a different case, a number or an empty text all fall back to Fixed.
    const Case cases[] = {
        {nullptr, Type::Fixed, 0.0f, 0.0f, 0.0f},
        {"Default", Type::Fixed, 0.0f, 0.0f, 0.0f},
        {"Fixed", Type::Fixed, 0.0f, 0.0f, 0.0f},
        {"SmallMotion", Type::SmallMotion, 0.1f, -0.5f, 0.5f},
        {"HugeMotion", Type::HugeMotion, 0.3f, -2.0f, 2.0f},
        {"SmallRotation", Type::SmallRotation, 0.0f, -1.0f, 1.0f},
        {"HugeRotation", Type::HugeRotation, 0.0f, -2.0f, 2.0f},
        {"hugerotation", Type::Fixed, 0.0f, 0.0f, 0.0f},
        {"4", Type::Fixed, 0.0f, 0.0f, 0.0f},
        {"", Type::Fixed, 0.0f, 0.0f, 0.0f},
    };
    auto* controller = MakeRig();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(nothing stored)");
        if (c.stored)
            Store(c.stored);
        else
            engine::PreferenceStore::Default()->DeleteKey("Camera_Type");
        // Reads the store directly, so it shows the new text before SetFollowTarget has adopted
        // it.
        EXPECT_EQ(CameraController::GetCameraType(), c.type);
        // Values that no row expects, so even the rows of zeros prove that SetFollowTarget writes
        // both fields rather than leaving the previous row's.
        controller->followScale = 0.5f;
        controller->cameraRotate = {9.0f, 9.0f};
        controller->SetFollowTarget(player->transform());
        EXPECT_EQ(controller->targetTransform.Get(), player->transform());
        EXPECT_EQ(controller->cameraType(), c.type);
        EXPECT_FLOAT_EQ(controller->followScale, c.followScale);
        EXPECT_FLOAT_EQ(controller->cameraRotate.x, c.pitch);
        EXPECT_FLOAT_EQ(controller->cameraRotate.y, c.yaw);
    }
}

TEST_F(CameraControllerTest, SmallMotionSettlesAtATenthOfTheRiderAndYawsTowardsIt) {
    Store("SmallMotion");
    auto* controller = StartRunWithRig();
    ASSERT_TRUE(app->GetGamePlayController()->IsGaming());
    SetRider(1.0f, 0.0f);
    controller->SetFollowTarget(player->transform());
    // Ten seconds of frames, enough for the smoothed motion to settle within the tolerances below.
    StepFrames(600);
    const Vector3 rig = controller->transform()->position();
    EXPECT_NEAR(rig.x, 0.1f, 1e-4f);
    EXPECT_NEAR(rig.y, 0.0f, 1e-5f);
    EXPECT_NEAR(rig.z, 0.0f, 1e-5f);
    // With the rig at 0.1 and the rider at 1, 0.9 remains between them, and 0.9 times the type's
    // yaw of 0.5 is 0.45 degrees. That yaw swings the camera, 6 behind the rig, back by 6 *
    // sin(0.45°) = 0.0471, so its x ends at 0.1 - 0.0471 = 0.0529.
    const engine::Quaternion yawed = engine::Quaternion::Euler(0.0f, 0.45f, 0.0f);
    EXPECT_LT(engine::Quaternion::Angle(controller->transform()->rotation(), yawed), 1e-3f);
    // The camera moves with the rig.
    EXPECT_NEAR(camera->transform()->position().x, 0.05288f, 1e-4f);
}

TEST_F(CameraControllerTest, FixedBringsTheRigBackToTheOriginWithNoTilt) {
    auto* controller = StartRunWithRig();
    // Starts displaced and tilted, since a rig already at rest at the origin would pass without
    // moving.
    controller->transform()->SetPosition({0.4f, -0.2f, 0.0f});
    controller->transform()->SetRotation(engine::Quaternion::Euler(3.0f, -2.0f, 0.0f));
    // The rider is off centre to show that Fixed, with a follow scale of 0, ignores where it is.
    SetRider(1.0f, 1.0f);
    controller->SetFollowTarget(player->transform());
    ASSERT_EQ(controller->cameraType(), Type::Fixed);
    StepFrames(600);
    EXPECT_LT(controller->transform()->position().Magnitude(), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(controller->transform()->rotation(),
                                        engine::Quaternion::Identity()),
              1e-3f);
}

TEST_F(CameraControllerTest, OneFrameMovesTheRigByTheFrameRateIndependentShare) {
    Store("HugeMotion");
    auto* controller = StartRunWithRig();
    SetRider(1.0f, 0.0f);
    controller->SetFollowTarget(player->transform());
    // 1 - 0.95 of the way to 0.3 at one 60th of a second; 1 - 0.95^2 over a 30th.
    controller->Follow(1.0f / 60.0f);
    // 0.05 * 0.3 = 0.015. A second such step would add 0.05 of the remaining 0.285, that is
    // 0.01425, and reach the 0.02925 expected below from a single step of twice the length.
    EXPECT_NEAR(controller->transform()->position().x, 0.015f, 1e-5f);
    // Back to the origin, so that the longer step covers the same distance to the target as the
    // short one.
    controller->transform()->SetPosition(Vector3::Zero());
    controller->Follow(1.0f / 30.0f);
    EXPECT_NEAR(controller->transform()->position().x, 0.02925f, 1e-5f);
}

TEST_F(CameraControllerTest, TheFieldOfViewFollowsTheCurveAcrossTheBeat) {
    struct Case {
        float phase;
        float fov;
    };
    // Before the curve's start (a lead-in's negative phase) it holds its first value.
    const Case cases[] = {
        {0.0f, 55.0f}, {0.5f, 52.5f}, {1.0f, 50.0f}, {0.25f, 53.75f}, {-0.5f, 55.0f}};
    // No run is started: Follow is called directly and works without one; only the per-frame
    // update depends on a playing run.
    auto* controller = MakeRig();
    controller->SetFollowTarget(player->transform());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        Game::BPMController::BPMProgress(c.phase);
        controller->Follow(1.0f / 60.0f);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-4f);
    }
    // The curve is read at the phase times the time of its last key.
    controller->fovCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    // Phase 0.5 times the last key's time of 2 reads the curve at 1, where it gives 0.5: 55 - 5 *
    // 0.5 = 52.5. Reading at the bare phase would give 0.25 and 53.75.
    Game::BPMController::BPMProgress(0.5f);
    controller->Follow(1.0f / 60.0f);
    EXPECT_NEAR(camera->fieldOfView, 52.5f, 1e-4f);
}

TEST_F(CameraControllerTest, NothingMovesWhileTheRunIsPausedOrNotPlaying) {
    Store("HugeRotation");
    auto* controller = MakeRig();
    SetRider(1.0f, 1.0f);
    controller->SetFollowTarget(player->transform());
    Game::BPMController::BPMProgress(0.5f);
    // No run at all.
    StepFrames(10);
    EXPECT_EQ(controller->transform()->rotation(), engine::Quaternion::Identity());
    // 60 lies outside the 55 to 50 that the beat produces, so it marks a field of view that has
    // not been written.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

    // This makes a second rig, which takes over as the instance in use, and the fixture's camera
    // now belongs to it.
    controller = StartRunWithRig();
    SetRider(1.0f, 1.0f);
    controller->SetFollowTarget(player->transform());
    StepFrames(5);
    // After five frames the smoothed turn is still under way, so the rotation would go on changing
    // if the pause did not hold it. The last check relies on this too.
    const engine::Quaternion tilted = controller->transform()->rotation();
    EXPECT_GT(engine::Quaternion::Angle(tilted, engine::Quaternion::Identity()), 0.1f);
    const float fov = camera->fieldOfView;
    EXPECT_NE(fov, 60.0f);

    app->GetGamePlayController()->EnterPause();
    // Puts back the marker value and moves the phase, so a single update during the pause would
    // replace the 60.
    camera->fieldOfView = 60.0f;
    Game::BPMController::BPMProgress(0.9f);
    StepFrames(30);
    EXPECT_EQ(controller->transform()->rotation(), tilted);
    // A rotation type has a follow scale of 0, so the rig turns without leaving the origin.
    EXPECT_EQ(controller->transform()->position(), Vector3::Zero());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

    app->GetGamePlayController()->ResumePause();
    StepFrames(1);
    EXPECT_NE(controller->transform()->rotation(), tilted);
}

TEST_F(CameraControllerTest, StartingTheRidersInputMakesTheRiderTheFollowTarget) {
    Store("SmallRotation");
    auto* controller = MakeRig();
    ASSERT_EQ(controller->targetTransform.Get(), nullptr);
    // No explicit SetFollowTarget here: the rider's own input setup must bring both the target and
    // the stored type to the rig.
    player->InitInput();
    EXPECT_EQ(controller->targetTransform.Get(), player->transform());
    EXPECT_EQ(controller->cameraType(), Type::SmallRotation);
}

TEST_F(CameraControllerTest, ThePageCameraIsStackedOnceAsAnOverlayAndNoneChangesNothing) {
    auto* base = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    auto* page = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    EXPECT_FALSE(CameraStackControl::StackOnto(base, nullptr));
    // A camera is refused as its own overlay, and the stack stays empty.
    EXPECT_FALSE(CameraStackControl::StackOnto(base, base));
    EXPECT_TRUE(base->cameraStack.empty());

    EXPECT_TRUE(CameraStackControl::StackOnto(base, page));
    // The repeated call still returns true: the result says that the page camera is stacked, not
    // that it was added just now.
    EXPECT_TRUE(CameraStackControl::StackOnto(base, page));
    ASSERT_EQ(base->cameraStack.size(), 1u);
    EXPECT_EQ(base->cameraStack[0], page);
    EXPECT_EQ(page->renderType, engine::CameraRenderType::Overlay);
    EXPECT_EQ(base->renderType, engine::CameraRenderType::Base);

    // Without a page controller there is no page camera: the control leaves its camera alone.
    auto* own = engine::GameObject::Create("Game Camera")->AddComponent<engine::Camera>();
    auto* control = own->gameObject()->AddComponent<CameraStackControl>();
    // Gives the control frames in which to look for a page camera; finding none must leave it
    // unstacked without failing.
    StepFrames(2);
    EXPECT_EQ(CameraStackControl::PageCamera(), nullptr);
    EXPECT_FALSE(control->stacked());
    EXPECT_TRUE(own->cameraStack.empty());
}

}  // namespace

namespace {

TEST_F(CameraControllerTest, TouchesAreConvertedToViewportPointsByTheGameCamera) {
    engine::Screen::SetResolution(1000, 2000);
    // No game camera: the whole screen.
    EXPECT_EQ(Game::Player::ScreenToViewport({750.0f, 500.0f}), Vector3(0.75f, 0.25f, 0.0f));
    MakeRig();
    // The game camera over the whole screen gives the same points.
    EXPECT_EQ(Game::Player::ScreenToViewport({750.0f, 500.0f}), Vector3(0.75f, 0.25f, 0.0f));
    // A game camera on the right half of the screen, over its lower half.
    camera->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    // The rect covers pixels 500 to 1000 across and 0 to 1000 up, so the point becomes (750 - 500)
    // / 500 = 0.5 and 500 / 1000 = 0.5.
    EXPECT_EQ(Game::Player::ScreenToViewport({750.0f, 500.0f}), Vector3(0.5f, 0.5f, 0.0f));
    // Touches outside the rect are not clamped: (250 - 500) / 500 = -0.5 and 1500 / 1000 = 1.5, so
    // callers must expect values outside 0 to 1.
    EXPECT_EQ(Game::Player::ScreenToViewport({250.0f, 1500.0f}), Vector3(-0.5f, 1.5f, 0.0f));
}

}  // namespace
