#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ManualClock.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "game/GameFixture.h"
#include "game/services/VIPManager.h"
#include "utility/components/globaltimer/GlobalTimer.h"

namespace {

using Game::AdFactory;
using Game::VIPManager;

class VIPManagerTest : public game_test::GameTest {
  protected:
    VIPManagerTest() {
        // 2023-11-14 22:13:20 UTC: the time-stamp clock (UTC+8) reads 1700000000 + 28800.
        engine::WallClock::Set(clock);
        QuillbeamGames::GlobalTimer::ResetForTests();
    }
    ~VIPManagerTest() override { QuillbeamGames::GlobalTimer::ResetForTests(); }

    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(1700000000000LL);
};

TEST_F(VIPManagerTest, ARewardStepLogsShowAdsAndAnswersSuccessAtOnce) {
    std::vector<AdFactory::RewardResult> answers;
    VIPManager::TryShowRewardedAds([&](AdFactory::RewardResult r) { answers.push_back(r); }, "",
                                   "Reward_Revive");
    EXPECT_EQ(answers, std::vector<AdFactory::RewardResult>{AdFactory::RewardResult::Success});
    EXPECT_TRUE(log.sink->Contains("ShowAds"));
    // No callback: still no ad and nothing to answer.
    VIPManager::TryShowRewardedAds(nullptr, "", "Reward_Result_Double");
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(VIPManagerTest, TheRunAndPassCountersGrowThroughTheFacade) {
    EXPECT_EQ(VIPManager::PlayGameTime(), 0);
    EXPECT_EQ(VIPManager::PassSongTime(), 0);
    VIPManager::AddPlaySongTime();
    VIPManager::AddPlaySongTime();
    VIPManager::AddPassSongTime();
    EXPECT_EQ(VIPManager::PlayGameTime(), 2);
    EXPECT_EQ(VIPManager::PassSongTime(), 1);
    EXPECT_EQ(provider->GetInt("PlayGameTime", -1), 2);
    EXPECT_EQ(provider->GetInt("PassSongTime", -1), 1);
}

TEST_F(VIPManagerTest, TheRatingIsAllowedFromTheSecondPassedSongUntilItWasShown) {
    VIPManager::AddPassSongTime();
    EXPECT_FALSE(VIPManager::AllowToShowRate());
    VIPManager::AddPassSongTime();
    EXPECT_TRUE(VIPManager::AllowToShowRate());
    VIPManager::SetRateShowed();
    EXPECT_FALSE(VIPManager::AllowToShowRate());
    EXPECT_EQ(provider->GetInt("showrate", 0), 1);
    VIPManager::AddPassSongTime();
    EXPECT_FALSE(VIPManager::AllowToShowRate());
}

TEST_F(VIPManagerTest, TheCoinDoubleRunsStrictlyBeforeItsStoredEndStamp) {
    // A fresh install has never run one.
    EXPECT_EQ(VIPManager::NextDoubleRewardEffectTime(), -999);
    EXPECT_FALSE(VIPManager::IsCoinRequireDouble());
    struct Case {
        int32_t end;
        bool running;
    };
    const int32_t now = 1700000000 + 28800;
    for (const Case& c :
         {Case{now + 600, true}, Case{now + 1, true}, Case{now, false}, Case{now - 1, false}}) {
        VIPManager::NextDoubleRewardEffectTime(c.end);
        EXPECT_EQ(VIPManager::IsCoinRequireDouble(), c.running) << c.end - now;
    }
    // Straight in the platform store, outside the facade and its snapshot.
    EXPECT_EQ(engine::PreferenceStore::Default()->GetInt("LastAdTimeStamp", 0), now - 1);
    EXPECT_FALSE(provider->HasKey("LastAdTimeStamp"));
}

}  // namespace
