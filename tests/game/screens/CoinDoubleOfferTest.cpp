/*
 * Follows the coin-double offer through its states: offered, opened, declined, claimed, running
 * and offered again. Taps and page changes go through the real controller, while VIPManager holds
 * the period that the buttons on the home and result pages count down. Results are read from
 * labels, active objects, logged events and a fake notification service. Time is moved by hand
 * through At, and a frame must be stepped afterwards for the buttons to show it. The wall clock
 * and the notification service are static, so the fixture installs its own before the pages are
 * set up.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ResultPageFixture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "engine/services/LocalNotifications.h"
#include "game/PageNames.h"
#include "game/screens/UI_AdLimitDoubleBtn.h"
#include "game/screens/UI_DialogTimeSoda.h"
#include "game/screens/UI_SodaFever.h"
#include "game/services/VIPManager.h"
#include "support/FakeLocalNotifications.h"

namespace game_test {
namespace {

using Game::UI_AdLimitDoubleBtn;
using Game::VIPManager;

constexpr const char* kHome = Game::PageNames::kSongListFull;
constexpr const char* kOffer = Game::PageNames::kTimeSoda;
constexpr const char* kButton = "BtnRect_AdLimitDouble";

// The shipped home and result pages with their coin-double buttons and the overlay "TimeSoda",
// on a wall clock of the test's own (2024-01-01 00:00:00 UTC).
class CoinDoubleOfferTest : public ResultPageTest {
  protected:
    // Both objects come from member initialisers further down, which have run by the time this
    // body starts. The tests keep access to them through the fixture after handing them over.
    CoinDoubleOfferTest() {
        engine::WallClock::Set(clock);
        engine::LocalNotifications::Set(notifications);
    }
    ~CoinDoubleOfferTest() override { engine::LocalNotifications::Reset(); }
    void SetUp() override {
        ResultPageTest::SetUp();
        Controller()->ChangePage(kHome);
        Settle();
    }
    // Puts the wall clock `seconds` after the test's start and has the time stamp read it, as a
    // return to the game does (between readings the stamp runs on with the frames).
    void At(int64_t seconds) {
        // The offset is added in seconds and the clock is set in milliseconds. Offsets count from
        // the test's start, not from the previous call, so At(121) followed by At(600) ends at
        // 600.
        clock->Set((kStart + seconds) * 1000);
        E().SetFocus(false);
        E().SetFocus(true);
    }
    // Finds the button on a page that is off the screen too, as long as that page has been made;
    // otherwise the result is null.
    UI_AdLimitDoubleBtn* Button(const char* page = kHome) const {
        auto* o = ui.Find(page, "HomeSideBtns", kButton);
        return o ? o->GetComponent<UI_AdLimitDoubleBtn>() : nullptr;
    }
    std::string Label(const char* page = kHome) {
        return ui.LabelText(page, "HomeSideBtns", std::string(kButton) + "/Label");
    }
    // True when the part and all its parents are active. A part that does not exist gives false,
    // just like a hidden one.
    bool Looks(const char* part, const char* page = kHome) const {
        auto* o = ui.Find(page, "HomeSideBtns", std::string(kButton) + "/" + part);
        return o && o->activeInHierarchy();
    }
    // Collects the Ads_Type values of the Soda_Rush events in logging order, skipping other events
    // and keys. The cast throws if a value was logged as anything but a std::string, a plain
    // character pointer included.
    std::vector<std::string> SodaRushTypes() const {
        std::vector<std::string> out;
        for (const auto& [name, params] : events) {
            if (name != "Soda_Rush") continue;
            for (const auto& [key, value] : params)
                if (key == "Ads_Type") out.push_back(std::any_cast<std::string>(value));
        }
        return out;
    }

    // Seconds, whereas the clock below takes milliseconds. The stamp adds 28800 seconds for its
    // time zone and still fits 32 bits.
    static constexpr int64_t kStart = 1704067200;
    // The time stamp (UTC+8) at the start.
    static constexpr int32_t kStartStamp = 1704067200 + 8 * 3600;
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(kStart * 1000);
    std::shared_ptr<testing_support::FakeLocalNotifications> notifications =
        std::make_shared<testing_support::FakeLocalNotifications>();
};

TEST_F(CoinDoubleOfferTest, TheTimeTextGivesItsTwoLargestUnitsAndOnlySecondsUnderAMinute) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // 3725 s is 1 h 2 min 5 s, and the seconds are dropped; 90061 s is 1 d 1 h 1 min 1 s, and the
    // last two units are dropped. A second unit of zero is still written, as in "10 min 0 s".
    for (const Case& c : {Case{3725, "1 h 2 min"}, Case{59, "59 s"}, Case{90061, "1 d 1 h"},
                          Case{600, "10 min 0 s"}, Case{3600, "1 h 0 min"}, Case{0, "0 s"}}) {
        EXPECT_EQ(UI_AdLimitDoubleBtn::TimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(CoinDoubleOfferTest, TheButtonOffersTheFreeDoubleAndItsClickOpensTheOfferOnce) {
    ASSERT_NE(Button(), nullptr);
    EXPECT_TRUE(Looks("Offer"));
    EXPECT_FALSE(Looks("Running"));
    EXPECT_EQ(Label(), "2x FREE");
    ASSERT_TRUE(ui.Tap(kHome, "HomeSideBtns", kButton));
    Settle();
    EXPECT_TRUE(Live(kOffer));
    const std::string page = kOffer;
    EXPECT_EQ(ui.LabelText(page, page, "Panel/Desc"), "Double every coin you earn for 10 minutes");
    EXPECT_EQ(ui.LabelText(page, page, "Panel/OK/Label"), "Claim");
    EXPECT_FALSE(ui.Find(page, page, "Panel/Time")->activeSelf());
    // A second request while it is up changes nothing.
    Button()->OnBtnClick();
    Settle();
    EXPECT_TRUE(Live(kOffer));
    // Opening the offer logs nothing by itself; an event comes with the player's answer.
    EXPECT_TRUE(SodaRushTypes().empty());
}

TEST_F(CoinDoubleOfferTest, DecliningLogsCancelClosesTheOfferAndStartsNoDouble) {
    ASSERT_TRUE(ui.Tap(kHome, "HomeSideBtns", kButton));
    Settle();
    ASSERT_TRUE(Live(kOffer));
    ASSERT_TRUE(ui.Tap(kOffer, kOffer, "Panel/NO"));
    Settle();
    EXPECT_FALSE(Live(kOffer));
    // The answer is logged once. Declining also leaves no notification pending, since no period
    // was started.
    EXPECT_EQ(SodaRushTypes(), std::vector<std::string>{"cancel"});
    EXPECT_FALSE(VIPManager::IsCoinRequireDouble());
    EXPECT_TRUE(notifications->pending.empty());
    EXPECT_TRUE(Looks("Offer"));
    // Shown again, its claim carries only this show's listeners: one double, one "free".
    ASSERT_TRUE(ui.Tap(kHome, "HomeSideBtns", kButton));
    Settle();
    ASSERT_TRUE(ui.Tap(kOffer, kOffer, "Panel/OK"));
    Settle();
    EXPECT_FALSE(Live(kOffer));
    EXPECT_EQ(SodaRushTypes(), (std::vector<std::string>{"cancel", "free"}));
    // The claim cancels the notification before scheduling it, so a repeated claim would not leave
    // two. Declining made no call at all, and a listener left from the first show would have added
    // a second pair here.
    EXPECT_EQ(notifications->calls,
              (std::vector<std::string>{"cancel 1547486", "schedule 1547486"}));
}

TEST_F(CoinDoubleOfferTest, ClaimingCountsTheButtonDownThenItOffersAgainWhenItsTimerCompletes) {
    ASSERT_TRUE(ui.Tap(kHome, "HomeSideBtns", kButton));
    Settle();
    // The claim's tap takes two frames of 0.05 s: the stamp still reads the start's second.
    At(0);
    ASSERT_TRUE(ui.Tap(kOffer, kOffer, "Panel/OK"));
    EXPECT_EQ(SodaRushTypes(), std::vector<std::string>{"free"});
    EXPECT_TRUE(VIPManager::IsCoinRequireDouble());
    // The double lasts 600 seconds, while the next free one is stamped 28800 seconds, or 8 hours,
    // after the claim.
    EXPECT_EQ(VIPManager::NextDoubleRewardEffectTime(), kStartStamp + 600);
    EXPECT_EQ(VIPManager::NextAvailableFreeDoubleTime(), kStartStamp + 28800);
    // Running, counting down by the stamp, from the whole period.
    EXPECT_TRUE(Looks("Running"));
    EXPECT_FALSE(Looks("Offer"));
    EXPECT_EQ(Label(), "10 min 0 s");
    Settle();
    EXPECT_FALSE(Live(kOffer));
    ASSERT_EQ(notifications->pending.size(), 1u);
    EXPECT_EQ(notifications->pending.front().id, VIPManager::FreeDoublePushId);
    // 600 - 121 leaves 479 seconds, which is 7 min 59 s.
    At(121);
    ui.StepFrames(1);
    EXPECT_EQ(Label(), "7 min 59 s");
    // A click while it runs neither opens the offer nor redraws.
    auto timer = Button()->doubleingTimer;
    Button()->OnBtnClick();
    Settle();
    EXPECT_FALSE(Live(kOffer));
    EXPECT_EQ(Button()->doubleingTimer, timer);
    // The period's end: the timer completes and the free offer is back.
    At(600);
    // The period is over at exactly 600 seconds, not one second later. The frames let the timer
    // complete, which clears it and switches the button's look back.
    ui.StepFrames(2);
    EXPECT_FALSE(VIPManager::IsCoinRequireDouble());
    EXPECT_TRUE(Looks("Offer"));
    EXPECT_FALSE(Looks("Running"));
    EXPECT_EQ(Label(), "2x FREE");
    EXPECT_EQ(Button()->doubleingTimer, nullptr);
    // The offer opens again as soon as the period has ended, although the stamp for the next free
    // double is still hours away.
    ASSERT_TRUE(ui.Tap(kHome, "HomeSideBtns", kButton));
    Settle();
    EXPECT_TRUE(Live(kOffer));
}

TEST_F(CoinDoubleOfferTest, TheIndicatorShowsFromTheDoubleAndStaysUntilThePageShowsAgain) {
    auto* fever = ui.Find(kHome, "HomeSideBtns", std::string(kButton) + "/SodaFever");
    ASSERT_NE(fever, nullptr);
    auto* indicator = fever->GetComponent<Game::UI_SodaFever>();
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->show());
    VIPManager::DoAdLimitDouble({}, true);
    // The indicator reacts within the call itself, with no frame stepped in between.
    EXPECT_TRUE(indicator->show());
    EXPECT_TRUE(fever->Find("Root")->activeInHierarchy());
    // One second past the period's end the indicator is still up: it is not tied to the timer, and
    // only the return to the page below takes it down.
    At(601);
    ui.StepFrames(2);
    EXPECT_TRUE(indicator->show());
    Controller()->ChangePage("Store");
    Settle();
    Controller()->ChangePage(kHome);
    Settle();
    EXPECT_FALSE(indicator->show());
    EXPECT_FALSE(fever->Find("Root")->activeInHierarchy());
}

TEST_F(CoinDoubleOfferTest, EverySeventhGameTheResultRevealOpensTheOfferAndHidesTheDouble) {
    auto& services = Game::ScreenServices::Current();
    // Keeps the rating request from appearing, so that the offer alone decides what the reveal
    // shows.
    services.allowToShowRate = [] { return false; };
    struct Case {
        int32_t games;
        bool doubleRunning;
        bool opens;
    };
    // The offer is due when the game count leaves 3 on division by 7: 3 and 10 do, 4 does not. 17
    // does as well, but a running double holds the offer back.
    for (const Case& c : {Case{3, false, true}, Case{10, false, true}, Case{4, false, false},
                          Case{17, true, false}}) {
        SCOPED_TRACE(c.games);
        services.playGameTime = [&c] { return c.games; };
        // The end stamp is written straight into the preferences, so a case can start with 300
        // seconds left and without the events and notifications of a real claim. The other cases
        // clear what an earlier one left.
        engine::PreferenceStore::Default()->SetInt(
            VIPManager::pp_ad_limit_double,
            c.doubleRunning ? QuillbeamGames::GlobalTimer::CurrentTimeStamp() + 300
                            : VIPManager::kNoDoubleStamp);
        NewResult(12, 0.87f, 73500, false);
        ShowResult();
        ASSERT_TRUE(WaitForReveal());
        Settle(0.5f);
        EXPECT_EQ(Live(kOffer), c.opens);
        // Offer and result double exclude each other: while the overlay opens, the page's own
        // double is hidden and marked unavailable.
        EXPECT_EQ(Shown("Double"), !c.opens);
        EXPECT_EQ(page->IsDoubleAvailable, !c.opens);
        if (c.opens) {
            // The overlay is closed before the page is left, so the next case does not find it
            // still open.
            ASSERT_TRUE(ui.Tap(kOffer, kOffer, "Panel/NO"));
            Settle();
        }
        Controller()->ChangePage(kHome);
        Settle();
    }
}

TEST_F(CoinDoubleOfferTest, TheShownButtonKeepsItsCountdownWhenTheResultPagesButtonHasWoken) {
    // A result page shown once: its own button is awake, off the screen now.
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    Controller()->ChangePage(kHome);
    Settle();
    // Makes sure that there really is a second button, or the countdown below would prove nothing
    // about the two side by side.
    ASSERT_NE(Button(Game::PageNames::kResult), nullptr);
    At(0);
    VIPManager::DoAdLimitDouble({}, true);
    ui.StepFrames(1);
    EXPECT_EQ(Label(), "10 min 0 s");
    // 600 - 61 leaves 539 seconds, which is 8 min 59 s.
    At(61);
    ui.StepFrames(1);
    EXPECT_EQ(Label(), "8 min 59 s");
    // Back on the result page, its button counts the same period.
    NewResult(12, 0.87f, 73500, false);
    ShowResult();
    ASSERT_TRUE(WaitForReveal());
    // The offset still counts from the same start, so 479 seconds remain. The result page's button
    // must take the running period from the shared state, not begin its own.
    At(121);
    ui.StepFrames(1);
    EXPECT_EQ(Label(Game::PageNames::kResult), "7 min 59 s");
}

}  // namespace
}  // namespace game_test
