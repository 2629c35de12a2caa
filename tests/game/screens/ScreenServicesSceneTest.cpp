#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../GameSceneFixture.h"
#include "engine/GameService.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_TopBar.h"
#include "game/systems/PlayerSystem.h"
#include "support/FakeGameService.h"
#include "viewsystem/ViewController.h"

namespace game_test {
namespace {

// The game scene with its pages, on the shipped songs, without a run: what the screens ask of
// the game's own systems reaches them.
class ScreenServicesSceneTest : public GameSceneTest {
  protected:
    ScreenServicesSceneTest() { Game::ScreenServices::Reset(); }
    ~ScreenServicesSceneTest() override {
        Game::ScreenServices::Reset();
        engine::GameService::Reset();
    }
    // Boots the scene and waits for the song library; false when it does not load.
    bool Boot() {
        fake = std::make_shared<testing_support::FakeGameService>();
        engine::GameService::Set(fake);
        if (!BootToLibrary(true)) return false;
        E().Step(1.0f / 60.0f);
        return true;
    }
    std::shared_ptr<testing_support::FakeGameService> fake;
};

TEST_F(ScreenServicesSceneTest, TheLeaderboardHandlerOpensTheBoardOfTheCurrentPackAndDifficulty) {
    ASSERT_TRUE(Boot());
    auto* library = run->songsaveDataManager;
    auto* pack = library->GetPackData(library->songListStatus->currentPackId);
    ASSERT_NE(pack, nullptr);
    const std::string board = pack->GetLeaderBoardId(library->songListStatus->currentSongPackType);
    ASSERT_FALSE(board.empty());
    ASSERT_NE(Game::UIManager::Current(), nullptr);
    Game::UIManager::Current()->OnLeaderBoard(nullptr);
    EXPECT_EQ(fake->views, std::vector<std::string>{board});
}

TEST_F(ScreenServicesSceneTest, TheTopBarReadsThePlayerSystemAndRanksOnItsBoard) {
    ASSERT_TRUE(Boot());
    auto* players = app->GetAssetLifeCycle<Game::PlayerSystem>();
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(Game::ScreenServices::Current().PlayerLevel().CurrentLevel, players->CurrentLevel);
    fake->scores.localUserScore.rank = 7;
    auto* bar = ViewSystem::ViewController::Instance->GetInjectionInstance<Game::UI_TopBar>();
    ASSERT_NE(bar, nullptr);
    bar->UpdateRank();
    EXPECT_EQ(bar->leaderBoardRankText->text(), "#7");
    EXPECT_EQ(fake->loads.back(), players->LeaderboardId());
    // Signed out: no rank, and nothing asked of the board.
    fake->signedIn = false;
    const size_t loads = fake->loads.size();
    bar->UpdateRank();
    EXPECT_EQ(bar->leaderBoardRankText->text(), "# --");
    EXPECT_EQ(fake->loads.size(), loads);
}

}  // namespace
}  // namespace game_test
