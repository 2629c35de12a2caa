/*
 * Gives tests of the reward overlay a running scene, prizes to show and ways to wait and tap. The
 * base fixture builds the scene first, and only then can its controller hand out the overlay. A
 * test makes prizes, passes them to the overlay's static Show and steps frames until the overlay
 * waits for a tap.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/Texture2D.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_NavigationBarSlot.h"

namespace game_test {

// The shipped reward overlay over the home page and its navigation bar at 1080 x 1920.
class GetRewardTest : public NavBarTest {
  protected:
    using Prize = Game::UI_GetReward::PrizeData;
    using Type = Game::UI_GetReward::RewardType;

    void SetUp() override {
        NavBarTest::SetUp();
        overlay = Controller()->GetInjectionInstance<Game::UI_GetReward>();
        ASSERT_NE(overlay, nullptr);
    }
    // The event is static, so handlers a test added would outlive it along with whatever they
    // captured; they go before the scene does.
    void TearDown() override {
        Game::UI_GetReward::OnPrizeShow().Clear();
        NavBarTest::TearDown();
    }

    // A texture of one flat colour.
    static std::shared_ptr<engine::Texture2D> Flat(const engine::Color& c) {
        auto t = std::make_shared<engine::Texture2D>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) t->SetPixel(x, y, c);
        t->Apply();
        return t;
    }
    static Prize MakePrize(Type type, Game::SongPackType difficulty, const std::string& name,
                           const std::string& title = "") {
        Prize p;
        p.iconTexture = Flat({0.9f, 0.2f, 0.2f, 1});
        p.rewardType = type;
        p.songPackType = difficulty;
        p.DisplayText = name;
        p.titleText = title;
        return p;
    }
    // Steps until `done` holds; false when it has not after `seconds`.
    bool StepUntil(const std::function<bool()>& done, float seconds = 6.0f) {
        // Each pass counts 0.05 s, so the default 6 s is about 120 frames. A condition that
        // already holds steps no frame, and the check after the loop covers the last step.
        for (float t = 0; t < seconds; t += 0.05f) {
            if (done()) return true;
            ui.StepFrames(1);
        }
        return done();
    }
    bool WaitForTap() {
        return StepUntil([this] { return overlay->waitingForTap(); });
    }
    bool TapToContinue() { return ui.Tap("GetReward", "GetReward", "TipExitTap"); }
    bool Active(engine::Component* c) const { return c && c->gameObject()->activeInHierarchy(); }
    engine::ParticleSystem* HomeVfx() const {
        return Btn(2).gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    }

    Game::UI_GetReward* overlay = nullptr;
};

}  // namespace game_test
