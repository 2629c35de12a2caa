#pragma once
#include <memory>
#include <string>

#include "ScreensFixture.h"
#include "engine/GameObject.h"
#include "game/run/MainGamePlayData.h"

namespace game_test {

// The shipped "Play" page up on the screens, its HUD reading a run data of the test's own (no
// run is played: the test sets the run's values and steps frames).
class HudTest : public ScreensTest {
  protected:
    ~HudTest() override { Game::MainGamePlayData::ResetStatics(); }

    // Boots the screens and shows "Play"; the HUD components read `run` from then on.
    void ShowPlay() {
        Boot();
        ASSERT_TRUE(RunBlock(Screens().ShowFullPage("Play")));
        ASSERT_EQ(CurrentPage(), "Play");
        ASSERT_NE(Root(), nullptr);
    }
    engine::GameObject* Root() const { return ui.Find("Play", "Play"); }
    template <class T>
    T* Hud(const std::string& path = "") const {
        auto* o = path.empty() ? Root() : Root()->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    std::shared_ptr<Game::MainGamePlayData> run = std::make_shared<Game::MainGamePlayData>();
};

}  // namespace game_test
