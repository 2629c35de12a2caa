/*
 * Drives the ad facade from the outside and checks what it tells the game, in which order, and
 * which provider it asks. A show puts up the cover, waits, asks a provider, calls the finish
 * callback, takes the cover down and then raises the result event. The fixture writes these
 * signals into one list, so a single comparison checks both content and order. Most tests use fake
 * providers that record their calls; one runs the real provider over a fake ad SDK. Nothing
 * advances until the test steps the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioListener.h"
#include "engine/Engine.h"
#include "engine/services/OfflineNetworkReachability.h"
#include "engine/services/Services.h"
#include "game/FakeAdManager.h"
#include "game/GameFixture.h"
#include "game/services/AdFactory.h"
#include "game/services/AdMobManager.h"
#include "support/FakeAdSdk.h"
#include "utility/singletons/MainThreadDispatcher.h"

namespace {

using Game::AdFactory;
using game_test::FakeAdManager;
using Answer = engine::OfflineAdProvider::Answer;
using Result = AdFactory::RewardResult;

// Spells each result the way the enumerator is written, so the expected event strings contain
// "Faild". With no default label, a compiler that warns about unhandled enumerators can point here
// when one is added; the final return serves only values outside the enum.
const char* Name(Result r) {
    switch (r) {
        case Result::Success:
            return "Success";
        case Result::Declined:
            return "Declined";
        case Result::Faild:
            return "Faild";
        case Result::Error:
            return "Error";
    }
    return "?";
}

class AdFactoryTest : public game_test::GameTest {
  protected:
    AdFactoryTest() {
        // The dispatcher is shared by the whole process, so work queued by an earlier test is
        // dropped before this one starts.
        QuillbeamGames::MainThreadDispatcher::ResetForTests();
        if (!E().GetActiveScene()) E().SetActiveScene(E().CreateScene("AdScene"));
        Listen();
    }
    // Everything the facade tells the game, in order.
    void Listen() {
        // The handlers capture this and live in the facade's statics. A test that calls
        // ResetStatics and still wants events has to call Listen again. The volume is read inside
        // the handlers, so each line shows whether the sound was already off when the cover came
        // up and already back when it left.
        AdFactory::InstallGameCover(
            [this](const std::string& page) {
                events.push_back("show " + page + " volume " + Volume());
            },
            [this](const std::string& page) {
                events.push_back("leave " + page + " volume " + Volume());
            });
        // Gives lines such as "result 2 Faild LuckyDraw 'unit-x'": type number, result, tag,
        // placement. The quotes keep an empty placement visible.
        AdFactory::OnAdResult.Add([this](AdFactory::AdType type, Result result,
                                         const std::string& tag, const std::string& placement) {
            events.push_back("result " + std::to_string(static_cast<int>(type)) + " " +
                             Name(result) + " " + tag + " '" + placement + "'");
        });
    }
    ~AdFactoryTest() override {
        QuillbeamGames::MainThreadDispatcher::ResetForTests();
        // Takes out the reachability a test may have installed, which would otherwise outlive the
        // fixture.
        engine::Services::SetReachability(nullptr);
    }

    static std::string Volume() {
        // The cast cuts off the fraction, so "volume 0" stands for anything below one and only a
        // full volume reads as 1.
        return std::to_string(static_cast<int>(engine::AudioListener::volume()));
    }
    // Writes into the same list as the cover and the result event, which is how the tests see that
    // the finish callback runs between them.
    AdFactory::OnFinish Record() {
        return [this](Result r) { events.push_back(std::string("finish ") + Name(r)); };
    }
    // Steps frames of a quarter second of loop time.
    void Quarters(int n) {
        // Four steps make a second. A quarter is exact in binary, so eight steps add up to exactly
        // two seconds and the limits in the tests need no tolerance.
        for (int i = 0; i < n; ++i) E().Step(0.25f);
    }

    std::vector<std::string> events;
};

// Without a provider, and with one but no network, the routine waits two real seconds and
// answers Faild; the time scale does not slow it.
TEST_F(AdFactoryTest, WithoutProviderOrNetworkAnswersFaildAfterTwoRealSecondsBetweenTheCover) {
    struct Case {
        bool provider;
        bool network;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "provider " << c.provider << " network " << c.network);
        events.clear();
        AdFactory* ads = AdFactory::Instance();
        std::shared_ptr<FakeAdManager> fake;
        if (c.provider) {
            fake = std::make_shared<FakeAdManager>();
            ads->Init(fake);
        }
        // Only the second case reports no network; the first has a network but no provider, so
        // each cause is tested alone.
        engine::Services::SetReachability(std::make_shared<engine::OfflineNetworkReachability>(
            c.network ? engine::Reachability::ReachableViaLocalAreaNetwork
                      : engine::Reachability::NotReachable));
        // At zero, scaled time stands still, so a wait measured in it would never end and the
        // eight steps below would bring no answer.
        E().SetTimeScale(0.0f);
        ads->ShowRewardedAds(Record(), "unit-x", "LuckyDraw");
        // The cover is up before the call returns, without a single step.
        EXPECT_EQ(events, std::vector<std::string>{"show LazyLoading volume 0"});
        // Seven quarters are 1.75 seconds, just short of the limit; the eighth reaches 2.0 and
        // brings the answer.
        Quarters(7);
        EXPECT_EQ(events.size(), 1u) << "answered before two seconds";
        Quarters(1);
        EXPECT_EQ(events, (std::vector<std::string>{"show LazyLoading volume 0", "finish Faild",
                                                    "leave LazyLoading volume 1",
                                                    "result 2 Faild LuckyDraw 'unit-x'"}));
        EXPECT_TRUE(
            log.sink->Contains("Video is not ready please check your network or try again later."));
        if (fake) {
            // Being offline is found out before the provider is involved, so it must have no show
            // on record.
            EXPECT_TRUE(fake->shownPlacements().empty()) << "the provider was asked";
        }
        E().SetTimeScale(1.0f);
        // The next case needs a facade that has not taken a provider yet. The reset also drops the
        // handlers, hence the second Listen.
        AdFactory::ResetStatics();
        Listen();
    }
}

// Runs facade, real provider and fake SDK together to check that the two waits add up and that the
// finish callback waits for the ad to close.
TEST_F(AdFactoryTest, AShownAdAnswersSuccessAfterItClosesBeforeTheCoverIsUndone) {
    auto sdk = std::make_shared<game_test::FakeAdSdk>();
    auto provider = std::make_shared<Game::AdMobManager>(sdk, "app", "rewarded-unit",
                                                         "interstitial-unit", "banner-unit");
    AdFactory* ads = AdFactory::Instance();
    ads->Init(provider);
    ads->PreLoadRewardedAd({""});
    ASSERT_EQ(sdk->loads.size(), 1u);
    auto ad = sdk->Fill(0);
    Quarters(1);  // the load result reaches the main thread
    ASSERT_TRUE(ads->IsRewardViedoAvaliabale(""));
    ads->ShowRewardedAds(Record(), "", "UnlockSkin");
    // The facade's second and the provider's second.
    Quarters(8);
    ASSERT_EQ(ad->shows, 1);
    // One more second passes with the ad on screen. The only event so far must still be the cover.
    Quarters(4);
    EXPECT_EQ(events, std::vector<std::string>{"show LazyLoading volume 0"})
        << "answered before the ad closed";
    // Closing alone brings no answer within this call; the waiting routines need a step to notice
    // it.
    ad->Close();
    Quarters(1);
    EXPECT_EQ(events, (std::vector<std::string>{"show LazyLoading volume 0", "finish Success",
                                                "leave LazyLoading volume 1",
                                                "result 2 Success UnlockSkin ''"}));
    // The tag stays readable after the show is over.
    EXPECT_EQ(ads->lastRewardAdAnalysicData(), "UnlockSkin");
}

// A null provider is refused with a log line and leaves the facade uninitialised, so a later Init
// can still succeed. After that the first provider stays, and a later one is dropped without even
// having its own Init called.
TEST_F(AdFactoryTest, ASecondInitKeepsTheFirstProvider) {
    AdFactory* ads = AdFactory::Instance();
    EXPECT_FALSE(ads->CheckInit());
    ads->Init(nullptr);
    EXPECT_TRUE(log.sink->Contains("AdFactory provider is null, Return"));
    EXPECT_FALSE(ads->CheckInit());
    auto first = std::make_shared<FakeAdManager>();
    first->name = "First";
    auto second = std::make_shared<FakeAdManager>();
    second->name = "Second";
    ads->Init(first);
    ads->Init(second);
    EXPECT_TRUE(ads->CheckInit());
    EXPECT_EQ(ads->mainAdManager(), first.get());
    EXPECT_EQ(first->calls, std::vector<std::string>{"Init"});
    EXPECT_TRUE(second->calls.empty());
    EXPECT_TRUE(log.sink->Contains("Init AdFactory with First"));
    EXPECT_FALSE(log.sink->Contains("Init AdFactory with Second"));
    // The facade is one object kept across scene loads.
    EXPECT_EQ(ads->gameObject()->GetName(), "AdFactory");
    // An object kept across loads lives outside the active scene, so the two scenes must differ.
    EXPECT_NE(ads->gameObject()->scene(), E().GetActiveScene()) << "not kept across loads";
    EXPECT_EQ(AdFactory::Instance(), ads);
}

// Walks the full table of two policies, main ready or not and fallback ready or not, for both ad
// types: eight rows, sixteen runs. Just one row sends the show to the fallback. In the other rows
// the main provider is asked even when it reports nothing ready, so it is the default and not a
// second choice.
TEST_F(AdFactoryTest, TheFallbackShowsOnlyWhenAllowedTheMainHasNothingAndItHasOne) {
    struct Case {
        AdFactory::FallbackHandle policy;
        bool mainReady;
        bool fallbackReady;
        bool fallbackShows;
    };
    using H = AdFactory::FallbackHandle;
    const Case cases[] = {
        {H::DontFallback, false, false, false},
        {H::DontFallback, false, true, false},
        {H::DontFallback, true, false, false},
        {H::DontFallback, true, true, false},
        {H::AlwaysFallbackIfPossiable, false, false, false},
        {H::AlwaysFallbackIfPossiable, false, true, true},
        {H::AlwaysFallbackIfPossiable, true, false, false},
        {H::AlwaysFallbackIfPossiable, true, true, false},
    };
    for (const Case& c : cases) {
        for (AdFactory::AdType type :
             {AdFactory::AdType::Reward, AdFactory::AdType::Interstitial}) {
            SCOPED_TRACE(testing::Message()
                         << "policy " << static_cast<int>(c.policy) << " main " << c.mainReady
                         << " fallback " << c.fallbackReady << " type " << static_cast<int>(type));
            // Needed for each run, since a facade that already has a provider ignores a second
            // Init.
            AdFactory::ResetStatics();
            AdFactory* ads = AdFactory::Instance();
            auto main = std::make_shared<FakeAdManager>();
            auto fallback = std::make_shared<FakeAdManager>();
            main->rewardedReady = main->interstitialReady = c.mainReady;
            fallback->rewardedReady = fallback->interstitialReady = c.fallbackReady;
            // The two providers answer differently, so the result itself tells which one handled
            // the show.
            main->SetAnswer(Answer::Declined);
            ads->Init(main);
            ads->AddFallbackAdmanager(fallback);
            // The fallback is initialised as soon as it is added, not when it is first needed.
            EXPECT_EQ(fallback->calls, std::vector<std::string>{"Init"});
            ads->fallbackHandle = c.policy;
            std::vector<Result> results;
            auto record = [&](Result r) { results.push_back(r); };
            if (type == AdFactory::AdType::Reward)
                ads->ShowRewardedAds(record, "p", "tag");
            else
                ads->ShowInterstitialAds(record, "p", "tag");
            // 1.25 seconds: the facade's one-second wait and a quarter more for the provider's
            // answer to come through.
            Quarters(5);
            // Exactly one of the two is asked. A show must not go to both, nor to neither.
            EXPECT_EQ(fallback->shownPlacements().size(), c.fallbackShows ? 1u : 0u);
            EXPECT_EQ(main->shownPlacements().size(), c.fallbackShows ? 0u : 1u);
            // The fallback answers Success, the main one Declined.
            EXPECT_EQ(results,
                      std::vector<Result>{c.fallbackShows ? Result::Success : Result::Declined});
        }
    }
    // With no fallback installed the policy changes nothing.
    AdFactory::ResetStatics();
    auto alone = std::make_shared<FakeAdManager>();
    alone->rewardedReady = false;
    AdFactory::Instance()->Init(alone);
    AdFactory::Instance()->fallbackHandle = H::AlwaysFallbackIfPossiable;
    // A null callback is allowed. The provider must still be asked although it has nothing ready,
    // as there is no other to turn to.
    AdFactory::Instance()->ShowRewardedAds(nullptr, "p", "tag");
    Quarters(5);
    EXPECT_EQ(alone->shownPlacements().size(), 1u);
}

// Checks where calls other than shows end up. Before Init, each of the three banner calls returns
// false or zero and logs one line, hence the count of three.
TEST_F(AdFactoryTest, BannersAndPreloadsGoToTheRightProvider) {
    AdFactory* ads = AdFactory::Instance();
    EXPECT_FALSE(ads->ShowBannerAd("b"));
    EXPECT_FALSE(ads->HasBannerView());
    EXPECT_EQ(ads->GetBannerHeight(), 0);
    EXPECT_EQ(log.sink->Count("AdFactory is not Init"), 3u);
    auto main = std::make_shared<FakeAdManager>();
    auto fallback = std::make_shared<FakeAdManager>();
    ads->Init(main);
    EXPECT_TRUE(ads->ShowBannerAd("b"));
    EXPECT_EQ(ads->GetBannerHeight(), 77);
    // Without a fallback, a fallback preload goes to the main provider.
    ads->PreLoadRewardedAd({"r0"}, AdFactory::AdManagerType::Fallback);
    ads->AddFallbackAdmanager(fallback);
    ads->PreLoadRewardedAd({"r1"}, AdFactory::AdManagerType::Fallback);
    ads->PreLoadInterstitialAds({"i1"}, AdFactory::AdManagerType::Main);
    // The order matters here: r0 was asked of the fallback before one existed and so went to the
    // main provider, while r1 came after it was added and went to the fallback.
    EXPECT_EQ(main->calls,
              (std::vector<std::string>{"Init", "ShowBannerAd b", "PreLoadRewardedAd r0",
                                        "PreLoadInterstitialAds i1"}));
    EXPECT_EQ(fallback->calls, (std::vector<std::string>{"Init", "PreLoadRewardedAd r1"}));
    // Availability: the main answer, else the fallback's only when asked for.
    main->rewardedReady = false;
    // Only the fallback has an ad now, so the two queries below differ only through the manager
    // type they pass.
    fallback->rewardedReady = true;
    EXPECT_FALSE(ads->IsRewardViedoAvaliabale("", nullptr, AdFactory::AdManagerType::Main));
    EXPECT_TRUE(ads->IsRewardViedoAvaliabale("", nullptr, AdFactory::AdManagerType::Fallback));
    // Pauses reach the main provider only.
    E().SetPause(true);
    // Looks at the last recorded call only. Reading the fallback's last call is valid because its
    // list already holds Init and a preload.
    EXPECT_EQ(main->calls.back(), "OnApplicationPause true");
    EXPECT_NE(fallback->calls.back(), "OnApplicationPause true");
}

// Clicks and impressions arrive with just a placement, so the facade adds the tag from the latest
// show of the same kind. Two shows with different tags are started together to prove that the
// kinds keep separate tags: the reward click must say LuckyDraw although Debug was set later.
TEST_F(AdFactoryTest, RequestsClicksAndImpressionsCarryTheLatestTagOfTheirKind) {
    std::vector<std::string> seen;
    // Builds one recording handler per event. It holds seen by reference, so it may run only while
    // this test body is active.
    auto note = [&](const char* what) {
        return [&seen, what](AdFactory::AdType type, const std::string& tag,
                             const std::string& placement) {
            seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(type)) + " " +
                           tag + " " + placement);
        };
    };
    AdFactory::OnAdRequestToShow.Add(note("request"));
    AdFactory::OnAdClick.Add(note("click"));
    AdFactory::OnAdImpress.Add(note("impress"));
    AdFactory* ads = AdFactory::Instance();
    ads->Init(std::make_shared<FakeAdManager>());
    ads->ShowRewardedAds(nullptr, "r", "LuckyDraw");
    ads->ShowInterstitialAds(nullptr, "i", "Debug");
    Quarters(5);
    ads->DoOnRewardAdClick("r");
    ads->DoOnRewardAdImpress("r");
    ads->DoOnIntertistialAdClick("i");
    ads->DoOnIntertistialAdImpress("i");
    EXPECT_EQ(seen, (std::vector<std::string>{"request 2 LuckyDraw r", "request 3 Debug i",
                                              "click 2 LuckyDraw r", "impress 2 LuckyDraw r",
                                              "click 3 Debug i", "impress 3 Debug i"}));
    EXPECT_EQ(ads->lastIntertistialAdAnalysicData(), "Debug");
}

}  // namespace
