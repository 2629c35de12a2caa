/*
 * Checks three small scene components: a switch that shows either a mobile or a desktop object, a
 * constant spinner, and a tilt that reacts to movement. The switch does its work when its object
 * wakes, so the platform is set before that. The two rotating components are ticked by hand with
 * chosen deltas, which makes their angles predictable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Platform.h"
#include "engine/Transform.h"
#include "game/scenekit/PlatformSwitch.h"
#include "game/scenekit/SceneKitFixture.h"

namespace {

using Game::PlatformSwitchController;
using Game::PlatformSwitchObj;

class PlatformSwitchTest : public scenekit_test::SceneKitTest {
  protected:
    // The platform set by a test is process-wide and would carry over into later tests without
    // this reset.
    ~PlatformSwitchTest() override { engine::Platform::Reset(); }
};

struct PlatformCase {
    engine::RuntimePlatform platform;
    bool mobile;
};

TEST_F(PlatformSwitchTest, EachPairShowsTheMobileObjectExactlyOnAndroidAndIos) {
    const PlatformCase cases[] = {{engine::RuntimePlatform::Android, true},
                                  {engine::RuntimePlatform::IPhonePlayer, true},
                                  {engine::RuntimePlatform::LinuxPlayer, false},
                                  {engine::RuntimePlatform::WindowsPlayer, false}};
    for (const auto& c : cases) {
        // The platform has to be in place before the switch object wakes further down, as that is
        // when the pair is decided. New objects are made per case, so an earlier choice cannot
        // leak into the next.
        engine::Platform::Set(c.platform);
        EXPECT_EQ(PlatformSwitchController::isMobile(), c.mobile);
        auto* mobile = engine::GameObject::Create("Touch", scene);
        auto* pc = engine::GameObject::Create("Keys", scene);
        auto* go = Sleeping("Switch");
        // A pair lists the mobile object first and the desktop one second.
        go->AddComponent<PlatformSwitchObj>()->platformObjs.push_back({mobile, pc});
        go->SetActive(true);
        EXPECT_EQ(mobile->activeSelf(), c.mobile) << static_cast<int>(c.platform);
        EXPECT_EQ(pc->activeSelf(), !c.mobile) << static_cast<int>(c.platform);
    }
}

TEST_F(PlatformSwitchTest, RotateOverTimeTurnsByItsSpeedTimesTheDelta) {
    auto* go = engine::GameObject::Create("Fan", scene);
    auto* spin = go->AddComponent<Game::RotateOverTime>();
    spin->localRotateSpeedAxis = {0, 90, 0};
    spin->Tick(0.5f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 45.0f, 1e-3f);
    // The turns add up: 90 deg/s x 0.5 s = 45, and the second tick brings it to 90.
    spin->Tick(0.5f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(PlatformSwitchTest, RotateByMovementBuildsAnglesFromTheMoveAndDampsThem) {
    auto* go = engine::GameObject::Create("Kite", scene);
    auto* tilt = go->AddComponent<Game::RotateByMovement>();
    tilt->rotateScale = {10, 40, 30};
    tilt->damping = 0.5f;
    tilt->lerpParam = 0.0001f;
    // The component was added while the object stood at the origin, so the new position counts as
    // a move of (1, 0.5) in the next tick.
    go->transform()->SetLocalPosition({1, 0.5f, 0});
    // The first argument times the damping and the second the turn towards the aim, so r can
    // change in a tick that leaves the rotation alone.
    tilt->Tick(1.0f / 60.0f, 0.0f);
    // (dx 1, dy 0.5): (10, 20, 15), halved by one 60th of a second of damping.
    EXPECT_EQ(tilt->r, (engine::Vector3{5, 10, 7.5f}));
    // An engine delta of 0 leaves the rotation where it was.
    EXPECT_EQ(go->transform()->localRotation(), engine::Quaternion::Identity());
    // The object has not moved since the last tick, so nothing is added to r and damping alone
    // halves it from (5, 10, 7.5).
    tilt->Tick(1.0f / 60.0f, 1.0f);
    EXPECT_EQ(tilt->r, (engine::Vector3{2.5f, 5, 3.75f}));
    // A lerpParam of 0.0001 over a whole second lands on the aimed rotation, Euler (r.y, r.x,
    // r.z).
    const engine::Quaternion got = go->transform()->localRotation();
    const engine::Quaternion aim = engine::Quaternion::Euler(5, 2.5f, 3.75f);
    // Comparing the parts also pins the sign: q and -q are the same rotation, but -q would fail
    // here.
    EXPECT_NEAR(got.x, aim.x, 1e-5f);
    EXPECT_NEAR(got.y, aim.y, 1e-5f);
    EXPECT_NEAR(got.z, aim.z, 1e-5f);
    EXPECT_NEAR(got.w, aim.w, 1e-5f);
}

}  // namespace
