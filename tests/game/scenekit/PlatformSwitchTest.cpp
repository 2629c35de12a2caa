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
        engine::Platform::Set(c.platform);
        EXPECT_EQ(PlatformSwitchController::isMobile(), c.mobile);
        auto* mobile = engine::GameObject::Create("Touch", scene);
        auto* pc = engine::GameObject::Create("Keys", scene);
        auto* go = Sleeping("Switch");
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
    spin->Tick(0.5f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
