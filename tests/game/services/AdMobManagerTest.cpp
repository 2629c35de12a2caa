/*
 * Tests the AdMob provider against a fake SDK whose loads, closings and failures the test triggers
 * by hand, then against a simulated network behind the facade. SDK results do not take effect at
 * once: they pass through the main-thread dispatcher, so a frame must be stepped before the
 * provider sees a load. A show is a routine that waits a second, loads if it has no ad, shows,
 * waits for the closing, starts the next load and only then answers. The tests check this order
 * through the time and the load count noted at the answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/SimulatedAdNetwork.h"
#include "engine/ui/Screen.h"
#include "game/GameFixture.h"
#include "game/services/AdFactory.h"
#include "game/services/AdMobManager.h"
#include "game/services/AdSettings.h"
#include "support/FakeAdSdk.h"
#include "utility/singletons/MainThreadDispatcher.h"

namespace {

using Game::AdMobManager;
using game_test::FakeAdSdk;
using Result = Game::Ads::RewardResult;
using State = Game::Ads::AdsLoadState;

class AdMobManagerTest : public game_test::GameTest {
  protected:
    // The dispatcher is cleared and a scene made active before Init, so the provider starts with
    // nothing queued from an earlier test.
    AdMobManagerTest() {
        QuillbeamGames::MainThreadDispatcher::ResetForTests();
        if (!E().GetActiveScene()) E().SetActiveScene(E().CreateScene("AdScene"));
        provider.Init();
    }
    ~AdMobManagerTest() override { QuillbeamGames::MainThreadDispatcher::ResetForTests(); }

    // Starts a show routine on the engine; answers land in `results` with the loop time.
    void Show(bool rewarded, std::string placement = "") {
        // The start time is taken before the routine is queued, so the measured span includes the
        // frame in which it begins.
        started = E().unscaledTime();
        auto finish = [this](Result r) {
            results.push_back(r);
            answeredAt = E().unscaledTime();
            // Taken at the moment of the answer and not afterwards, which is what proves that the
            // next load was already under way by then.
            loadsAtAnswer = sdk->loads.size();
        };
        // Only starts the routine; the caller has to step frames to get an answer.
        E().StartRoutine(rewarded ? provider.ShowRewardedAds(placement, finish)
                                  : provider.ShowInterstitialAds(placement, finish));
    }
    // Ten frames at the default step make one second.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) E().Step(dt);
    }

    std::shared_ptr<FakeAdSdk> sdk = std::make_shared<FakeAdSdk>();
    // Built from sdk, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    AdMobManager provider{sdk, "app-1", "rewarded-1", "interstitial-1", "banner-1"};
    std::vector<Result> results;
    double started = 0;
    double answeredAt = -1;
    size_t loadsAtAnswer = 0;
};

TEST_F(AdMobManagerTest, TheAdPreloadedAtStartUpShowsAfterTheOneSecondWait) {
    EXPECT_EQ(sdk->initializeCalls, 1);
    // This is the state before any load has been asked for, not the sign of a failure.
    EXPECT_EQ(provider.loadState_rewardedAds(), State::Exception);
    // An empty placement selects the unit given to the constructor, as the load below shows.
    provider.PreLoadRewardedAd({""});
    ASSERT_EQ(sdk->loads.size(), 1u);
    EXPECT_EQ(sdk->loads[0].unit, "rewarded-1");
    EXPECT_EQ(sdk->loads[0].format, engine::AdSdkFormat::Rewarded);
    // The SDK has delivered the ad here, but the provider does not hold it until the next frame.
    auto ad = sdk->Fill(0);
    EXPECT_FALSE(provider.IsRewardViedoAvaliable("")) << "stored before the main thread had it";
    Frames(1);
    EXPECT_EQ(provider.loadState_rewardedAds(), State::Loaded);
    EXPECT_TRUE(provider.IsRewardViedoAvaliable("any placement"));
    Show(true);
    // Nine frames are 0.9 seconds, still inside the wait; the tenth completes the second.
    Frames(9);
    EXPECT_EQ(ad->shows, 0) << "shown before one second";
    Frames(1);
    EXPECT_EQ(ad->shows, 1);
    EXPECT_EQ(sdk->loads.size(), 1u) << "a loaded ad needs no load";
    Frames(5);
    EXPECT_TRUE(results.empty()) << "answered before the ad closed";
    // The reward comes while the ad is open and the closing after it. The state turns to Complete
    // within the closing call, whereas the answer needs one more frame.
    ad->reward(1.0, "coins");
    ad->Close();
    EXPECT_EQ(provider.loadState_rewardedAds(), State::Complete);
    Frames(1);
    EXPECT_EQ(results, std::vector<Result>{Result::Success});
    EXPECT_EQ(loadsAtAnswer, 2u) << "the next ad was not loading before the answer";
    EXPECT_EQ(sdk->loads[1].unit, "rewarded-1");
    EXPECT_TRUE(log.sink->Contains("Rewarded ad paid 12000 EUR"));
    EXPECT_TRUE(log.sink->Contains("Rewarded ad full screen content opened."));
    EXPECT_TRUE(log.sink->Contains("Rewarded ad granted reward: "));
}

// Runs the same failure for both ad formats with one provider. Each show makes two attempts,
// answers Faild and leaves a third load running for the next show.
TEST_F(AdMobManagerTest, TwoFailedLoadsAnswerFaildAboutFiveSecondsAfterTheShowStarts) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        sdk->loads.clear();
        results.clear();
        Show(rewarded, "unit-9");
        // Every load the show asks for fails at once.
        for (int frame = 0; frame < 480 && results.empty(); ++frame) {
            // Goes by index because the list may grow while a callback runs, which would
            // invalidate iterators. Clearing the callback afterwards makes each load fail only
            // once.
            for (size_t i = 0; i < sdk->loads.size(); ++i)
                if (sdk->loads[i].callback) {
                    sdk->NoFill(i, "No fill.");
                    sdk->loads[i].callback = nullptr;
                }
            // The loop's 480 steps come to eight seconds, well beyond the expected five, so a show
            // that never answers ends in a failed assertion and not in an endless loop.
            E().Step(1.0f / 60.0f);
        }
        ASSERT_EQ(results, std::vector<Result>{Result::Faild});
        // 1 + 2 + 2 seconds; each attempt counts the frame of its request, so up to a frame
        // early per attempt.
        EXPECT_NEAR(answeredAt - started, 5.0, 2.0 / 60.0 + 1e-3);
        EXPECT_EQ(loadsAtAnswer, 3u) << "two attempts and the next load";
        // A placement that is not empty is used as the unit itself, for the attempts and for the
        // next load alike, in place of the configured unit.
        for (const auto& load : sdk->loads) EXPECT_EQ(load.unit, "unit-9");
        const char* kind = rewarded ? "Rewarded" : "Interstitial";
        EXPECT_TRUE(log.sink->Contains(std::string(kind) + " ad failed to load: No fill."));
    }
    const auto messages = log.sink->Messages();
    std::vector<std::string> tries;
    for (const auto& m : messages)
        if (m.rfind("Try load times : ", 0) == 0) tries.push_back(m);
    // Collected over both rounds: the count starts again at 1 for each show and does not run on to
    // 3 and 4.
    EXPECT_EQ(tries, (std::vector<std::string>{"Try load times : 1", "Try load times : 2",
                                               "Try load times : 1", "Try load times : 2"}));
}

// Covers two ways a loaded ad can come to nothing. An ad that opens and then reports a failure
// gives Faild; one that says it cannot be shown is never opened and gives Error. Either way the
// show must answer and the used ad must be replaced.
TEST_F(AdMobManagerTest, AnAdThatFailsToShowOrCannotBeShownEndsTheWaitAndLoadsTheNext) {
    struct Case {
        const char* name;
        bool canShow;
        bool failsToShow;
        Result expected;
    };
    const Case cases[] = {{"fails to show", true, true, Result::Faild},
                          {"cannot be shown", false, false, Result::Error}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so index 0 is this case's preload and index 1 the load that
        // follows the show.
        sdk->loads.clear();
        results.clear();
        provider.PreLoadInterstitialAds({""});
        auto ad = sdk->Fill(0);
        // Set before the show begins, because the provider asks the ad only after its wait.
        ad->canShow = c.canShow;
        Frames(1);
        Show(false);
        // 1.1 seconds, one frame past the wait. An ad that cannot be shown is already answered by
        // now.
        Frames(11);
        if (c.failsToShow) {
            ASSERT_EQ(ad->shows, 1);
            EXPECT_TRUE(results.empty());
            ad->FailToShow("the screen is taken");
            Frames(1);
            EXPECT_TRUE(log.sink->Contains("Interstitial ad failed to show: the screen is taken"));
        } else {
            EXPECT_EQ(ad->shows, 0);
        }
        EXPECT_EQ(results, std::vector<Result>{c.expected});
        EXPECT_EQ(loadsAtAnswer, 2u);
        EXPECT_EQ(sdk->loads[1].unit, "interstitial-1");
        EXPECT_TRUE(ad->destroyed) << "the next load replaces the ad";
    }
}

// Two loads are started and the first is answered last in line. Its ad is destroyed and not
// stored, since a newer load has taken over. The state then follows the second load alone, which
// fails.
TEST_F(AdMobManagerTest, ALateLoadResultDoesNotReplaceTheLatestLoad) {
    provider.PreLoadRewardedAd({"old"});
    provider.PreLoadRewardedAd({"new"});
    auto late = sdk->Fill(0);
    Frames(1);
    EXPECT_FALSE(provider.IsRewardViedoAvaliable(""));
    EXPECT_TRUE(late->destroyed);
    sdk->NoFill(1);
    Frames(1);
    EXPECT_EQ(provider.loadState_rewardedAds(), State::Failed);
}

TEST_F(AdMobManagerTest, BannerHeightFollowsTheScreensDensityAndHeight) {
    struct Case {
        float dpi;
        int height;
        int expected;
    };
    // d = dpi / 160 rounded, halves to even (240 -> 2, 400 -> 2).
    const Case cases[] = {{480, 2400, 270}, {160, 600, 50},   {160, 400, 32}, {320, 1500, 180},
                          {240, 1000, 100}, {400, 1000, 100}, {480, 1200, 96}};
    // The same provider is asked again after each change of screen, so a height kept from an
    // earlier call would fail here.
    for (const Case& c : cases) {
        engine::Screen::SetResolution(1080, c.height);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(provider.GetBannerHeight(), c.expected) << c.dpi << " dpi, " << c.height;
    }
    EXPECT_TRUE(log.sink->Contains("2400"));
}

// Before a banner exists, removing and loading both return false. The placement passed to
// ShowBannerAd does not choose the unit; the configured banner unit does.
TEST_F(AdMobManagerTest, ABannerIsMadeForTheBannerUnitAndHiddenOnRemove) {
    EXPECT_FALSE(provider.HasBannerView());
    EXPECT_FALSE(provider.RemoveBannerView());
    EXPECT_FALSE(provider.LoadBannerAd());
    EXPECT_TRUE(provider.ShowBannerAd("ignored"));
    ASSERT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(sdk->banners[0]->unit, "banner-1");
    EXPECT_TRUE(sdk->banners[0]->loaded);
    EXPECT_TRUE(provider.HasBannerView());
    EXPECT_TRUE(provider.RemoveBannerView());
    EXPECT_TRUE(sdk->banners[0]->hidden);
}

// The simulated network under the provider and the facade, as the game wires them: answers come
// on the network's worker thread and reach the show through the dispatcher.
class SimulatedAdsWiring : public game_test::GameTest {};

TEST_F(SimulatedAdsWiring, AScriptedNetworkGivesTheShowsTheirResults) {
    struct Case {
        const char* script;
        Result expected;
        const char* logged;
    };
    // The scripts answer load requests in order. Three misses are enough for the start-up preload
    // and both tries of the show, so the second script ends in Faild.
    const Case cases[] = {
        {R"({"seed": 3, "requests": [{"fill": true, "loadDelay": 0.25, "outcome": "closed",
             "paidMicros": 4200}]})",
         Result::Success, "Rewarded ad paid 4200 USD"},
        {R"({"requests": [{"fill": false}, {"fill": false}, {"fill": false}]})", Result::Faild,
         "Try load times : 2"},
        {R"({"requests": [{"fill": true, "outcome": "failedToShow"}]})", Result::Faild,
         "Rewarded ad failed to show: "},
        {R"({"requests": [{"fill": true, "outcome": "cannotShow"}]})", Result::Error, nullptr},
        {R"({"requests": [{"fill": true, "outcome": "closedBeforeReward", "paidMicros": 77}]})",
         Result::Success, "Rewarded ad paid 77 USD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case needs an unused facade, as a second Init would keep the previous case's
        // provider, and a dispatcher without leftovers from the previous network.
        Game::AdFactory::ResetStatics();
        QuillbeamGames::MainThreadDispatcher::ResetForTests();
        auto& eng = E();
        if (!eng.GetActiveScene()) eng.SetActiveScene(eng.CreateScene("AdScene"));
        auto settings = Game::AdSettings::Parse(
            std::string(R"({"appId": "a", "rewardedUnit": "r", "interstitialUnit": "i",
                "bannerUnit": "b", "networkName": "Simulated", "simulation": )") +
                c.script + "}",
            "test");
        ASSERT_TRUE(settings.ok()) << settings.error().message;
        auto network = Game::StartSimulatedAdNetwork(eng, *settings);
        Game::AdFactory::Instance()->Init(
            std::make_shared<Game::AdMobManager>(network, settings->appId, settings->rewardedUnit,
                                                 settings->interstitialUnit, settings->bannerUnit));
        Game::AdFactory::Instance()->PreLoadRewardedAd({""});
        std::vector<Result> results;
        // Asked for while the preload may still be on its way. The callback refers to this
        // iteration's list, so it must not run after the iteration ends.
        Game::AdFactory::Instance()->ShowRewardedAds([&](Result r) { results.push_back(r); }, "",
                                                     "UnlockSong");
        // At most twelve seconds of loop time, enough for the waits and two tries.
        for (int i = 0; i < 120 && results.empty(); ++i) eng.Step(0.1f);
        EXPECT_EQ(results, std::vector<Result>{c.expected});
        // A lower bound, because the number of loads depends on how many tries the script forces.
        EXPECT_GE(network->loadRequests(), 2) << "the start-up preload and the next load";
        if (c.logged) {
            EXPECT_TRUE(log.sink->Contains(c.logged));
        }
        // Drops results the worker thread has queued before the objects of this case go out of
        // scope.
        QuillbeamGames::MainThreadDispatcher::ResetForTests();
    }
}

}  // namespace
