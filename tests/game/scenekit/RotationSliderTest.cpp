/*
 * Checks two sliders that spin a model by dragging, one around y and one in the view of the game
 * camera. A test calls Tick with a frame time and a pointer state and reads the speed v and the
 * resulting angle. Left alone, the first slider eases towards an automatic speed; while it is
 * held, it aims for 0 and drags change the speed. The 3D slider also needs a main camera, and can
 * be limited to certain view pages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/scenekit/RotationSlider.h"
#include "game/scenekit/SceneKitFixture.h"

namespace {

using Game::RotationSlider;
using Game::RotationSlider3D;
using Game::SliderPointer;

constexpr float kFrame = 1.0f / 60.0f;

class RotationSliderTest : public scenekit_test::SceneKitTest {
  protected:
    RotationSliderTest() {
        auto* go = engine::GameObject::Create("Model", scene);
        slider = go->AddComponent<RotationSlider>();
        slider->screenRatio = 1.0f;
        // Drags count for a pointer height between 0.2 and 0.8, which the band test relies on.
        slider->inputRangeY = {0.2f, 0.8f};
        // The 3D slider reads its drags in the game camera's view.
        auto* cameraObject = engine::GameObject::Create("Main Camera", scene);
        Game::CameraController::mainCam(cameraObject->AddComponent<engine::Camera>());
    }
    // Both the page callback and the main camera are static. Left set, they would carry over into
    // the next test, the camera after its scene is gone.
    ~RotationSliderTest() override {
        RotationSlider3D::currentFullPage = nullptr;
        Game::CameraController::ResetStatics();
    }

    float Angle() const { return slider->transform()->localEulerAngles().y; }

    RotationSlider* slider = nullptr;
};

TEST_F(RotationSliderTest, LeftAloneTheModelSpeedsUpTowardsTheAutomaticSpeed) {
    slider->Tick(kFrame, {});
    // 5 % of the 45 deg/s gap closes in a 60th of a second; the model turns by v / 60.
    EXPECT_NEAR(slider->v, 2.25f, 1e-4f);
    EXPECT_NEAR(Angle(), 0.0375f, 1e-4f);
}

TEST_F(RotationSliderTest, AFrameWithADeltaOfZeroLeavesTheSpinAsItIs) {
    slider->v = 30.0f;
    // After the position, true, true, false starts a press and false, true, false goes on holding
    // it.
    slider->Tick(kFrame, {{0.5f, 0.5f}, true, true, false});
    const float spin = slider->v;
    const float angle = Angle();
    // Drag speed is distance divided by frame time, so a frame of 0 has to be skipped before that
    // division.
    slider->Tick(0.0f, {{0.6f, 0.5f}, false, true, false});
    EXPECT_EQ(slider->v, spin);
    EXPECT_EQ(Angle(), angle);
    // The old pointer position has to stay, or the 0.1 moved during the empty frame would be lost
    // to the next one.
    EXPECT_EQ(slider->lastMousePosX, 0.5f);
    // The drag seen in the empty frame counts in the next one: 100 x 0.1 / (1/60) = 600 deg/s
    // against the spin, then 5 % of the way to the aimed 0.
    slider->Tick(kFrame, {{0.6f, 0.5f}, false, true, false});
    EXPECT_NEAR(slider->v, (spin - 600.0f) * 0.95f, 0.01f);
}

TEST_F(RotationSliderTest, ADragOutsideTheInputBandDoesNotCount) {
    // The pointer height of 0.9 lies above the band. If it counted, the move of 0.4 in the next
    // frame would add a speed of 100 x 0.4 x 60 = 2400 deg/s.
    slider->Tick(kFrame, {{0.5f, 0.9f}, true, true, false});
    slider->Tick(kFrame, {{0.9f, 0.9f}, false, true, false});
    // Two frames towards 45 deg/s: 45 x (1 - 0.95^2).
    EXPECT_NEAR(slider->v, 4.3875f, 1e-3f);
}

struct WhitelistCase {
    std::vector<std::string> list;
    const char* page;
    bool acts;
};

TEST_F(RotationSliderTest, AOneNameWhitelistActsOnItsPageAndTwoNamesNever) {
    const WhitelistCase cases[] = {
        {{"Skin"}, "Skin", true},
        {{"Skin"}, "Home", false},
        {{"Skin", "Home"}, "Skin", false},
        {{"Skin", "Home"}, "Home", false},
        {{}, "Skin", false},
    };
    auto* go = engine::GameObject::Create("Showcase", scene);
    auto* slider3d = go->AddComponent<RotationSlider3D>();
    slider3d->useWhitelisting = true;
    for (const auto& c : cases) {
        EXPECT_EQ(RotationSlider3D::WhitelistAdmits(c.list, c.page), c.acts) << c.page;
        std::string page = c.page;
        // The page is captured by value because the static callback outlives this pass of the
        // loop, while the local string does not.
        RotationSlider3D::currentFullPage = [page] { return page; };
        slider3d->viewPageWhitelisting = c.list;
        // Tick returns whether the slider acted, which has to agree with WhitelistAdmits.
        EXPECT_EQ(slider3d->Tick(kFrame, {}), c.acts) << c.page;
    }
}

TEST_F(RotationSliderTest, WithoutTheGameCameraThe3DSliderDoesNothing) {
    auto* go = engine::GameObject::Create("Showcase", scene);
    auto* slider3d = go->AddComponent<RotationSlider3D>();
    slider3d->v = {3.0f, 4.0f};
    const engine::Quaternion before = go->transform()->rotation();
    Game::CameraController::mainCam(nullptr);
    EXPECT_FALSE(slider3d->Tick(kFrame, {{0.5f, 0.5f}, true, true, false}));
    // Without a camera even the easing of v is skipped, so the spin is still there when the camera
    // returns.
    EXPECT_EQ(slider3d->v, (engine::Vector2{3.0f, 4.0f}));
    EXPECT_EQ(go->transform()->rotation(), before);
    // With the camera back, the same frame spins the model.
    auto* cameraObject = engine::GameObject::Create("Main Camera", scene);
    Game::CameraController::mainCam(cameraObject->AddComponent<engine::Camera>());
    EXPECT_TRUE(slider3d->Tick(kFrame, {{0.5f, 0.5f}, true, true, false}));
    EXPECT_NE(go->transform()->rotation(), before);
}

TEST_F(RotationSliderTest, The3DSliderKeepsItsSpinInAFrameWithADeltaOfZero) {
    auto* go = engine::GameObject::Create("Showcase", scene);
    auto* slider3d = go->AddComponent<RotationSlider3D>();
    slider3d->v = {3.0f, 4.0f};
    const engine::Quaternion before = go->transform()->localRotation();
    // The pointer is held during the empty frame, so neither a drag nor the easing may touch the
    // spin.
    slider3d->Tick(0.0f, {{0.5f, 0.5f}, false, true, false});
    EXPECT_EQ(slider3d->v, (engine::Vector2{3.0f, 4.0f}));
    EXPECT_EQ(go->transform()->localRotation(), before);
}

}  // namespace
