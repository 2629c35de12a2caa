/*
 * Checks the timer service, its time stamp and its countdowns against a clock and frames that the
 * tests move by hand. The stamp starts from a clock reading and then grows by frame deltas, cut to
 * whole seconds, until the clock is read again. Timers compare that stamp with their completion
 * time once a frame, so clock and game time must be moved separately to see which one drives a
 * result. TimeStampHelper keeps a reading of its own and works without the service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "UtilityEngineFixture.h"
#include "engine/DataAsset.h"
#include "engine/Log.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/globaltimer/TimeStampHelper.h"

using namespace QuillbeamGames;
using engine::LogLevel;

namespace {

class GlobalTimerTest : public testing_support::UtilityEngineTest {
  protected:
    // Starts the service and runs its first frame.
    void StartService(float delta = 0.25f) {
        // The service has to exist before the step so that this frame counts. The default of 0.25
        // s is below a whole second and leaves the stamp unchanged.
        GlobalTimer::Instance();
        E().Step(delta);
    }
};

// Collects the callbacks of one timer. The returned functions capture this object's address, so it
// must stay in place for as long as the timer can call them.
struct Calls {
    std::vector<int> updates;
    int completes = 0;
    std::function<void(int)> OnUpdate() {
        return [this](int left) { updates.push_back(left); };
    }
    std::function<void()> OnComplete() {
        return [this] { ++completes; };
    }
};

}  // namespace

TEST_F(GlobalTimerTest, DeltaReadsZeroUntilTheFirstFrameThenTheFrameDelta) {
    // Reading the delta creates the service, as the next line shows; reading the current stamp
    // does not.
    EXPECT_FLOAT_EQ(GlobalTimer::deltaTime(), 0.0f);
    EXPECT_NE(GlobalTimer::ExistingInstance(), nullptr);
    E().Step(0.25f);
    EXPECT_FLOAT_EQ(GlobalTimer::deltaTime(), 0.25f);
    E().SetTimeScale(0.5f);
    E().Step(0.25f);
    EXPECT_FLOAT_EQ(GlobalTimer::deltaTime(), 0.125f);
}

TEST_F(GlobalTimerTest, FixedDeltaIsTheFixedStep) {
    StartService(0.1f);
    EXPECT_FLOAT_EQ(GlobalTimer::fixedDeltaTime(), E().fixedDeltaTime());
}

TEST_F(GlobalTimerTest, StampWithoutServiceStaysAtItsFirstReading) {
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp);
    clock->AdvanceSeconds(30);
    // Nothing advances the stamp without the service: the first reading is kept although the clock
    // has moved 30 seconds.
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp);
    EXPECT_EQ(GlobalTimer::ExistingInstance(), nullptr);
}

TEST_F(GlobalTimerTest, StampAdvancesByTheFrameDeltaBetweenReadings) {
    StartService(0.5f);
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp);  // 0.5 s advanced, truncated
    E().Step(0.5f);
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp + 1);  // the clock itself never moved
    E().StepFrames(10, 0.016f);
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp + 1);  // 0.16 s more does not show
}

TEST_F(GlobalTimerTest, ClockIsReadAgainOnceTheAccumulatedDeltaPassesTheRate) {
    GlobalTimer::Instance();
    // The clock runs two seconds for every second of game time.
    for (int frame = 1; frame <= 60; ++frame) {
        clock->AdvanceSeconds(2);
        E().Step(1.0f);
    }
    // Sixty seconds have accumulated, which equals the rate but does not pass it, so the stamp
    // still follows game time and shows 60 where the clock is at 120.
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp + 60);
    clock->AdvanceSeconds(2);
    E().Step(1.0f);  // 61 s accumulated: read at the end of this frame's callback
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp + 122);
    EXPECT_FLOAT_EQ(GlobalTimer::Instance()->tempRegulateRate, 0.0f);
    clock->AdvanceSeconds(2);
    E().Step(1.0f);
    // Counting by deltas resumes from the new reading: 122 + 1, although the clock has reached
    // 124.
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp + 123);
}

TEST_F(GlobalTimerTest, TimeScaleZeroStopsTheStampAndPostponesTheReading) {
    StartService(1.0f);
    E().SetTimeScale(0);
    clock->AdvanceSeconds(500);
    // The scaled delta is 0, so a hundred frames add nothing to the stamp or to the accumulated
    // time, and the clock's 500 seconds go unnoticed.
    E().StepFrames(100, 1.0f);
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp + 1);
}

TEST_F(GlobalTimerTest, RegainingFocusReadsTheClockAndLosingItDoesNot) {
    StartService();
    clock->AdvanceSeconds(100);
    E().SetFocus(false);
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp);
    E().SetFocus(true);
    EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp + 100);
}

TEST_F(GlobalTimerTest, SystemDateTimeMethodReadsTheClockEveryFrame) {
    auto setting = std::make_shared<GlobalTimerSetting>();
    setting->refreshTimeMethod = GlobalTimerSetting::RefreshTimeMethod::SystemDateTime;
    // Registered under this name before the service is created, so that it finds this asset
    // instead of falling back to the defaults.
    engine::Resources::Register("GlobalTimerSetting", setting);
    StartService();
    for (int i = 0; i < 3; ++i) {
        clock->AdvanceSeconds(7);
        E().Step(0.25f);
        EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStartStamp + 7 * (i + 1));
    }
}

TEST_F(GlobalTimerTest, MissingSettingsAssetMeansTheDefaults) {
    StartService();
    auto& setting = GlobalTimer::Instance()->setting;
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->RegulateRateIfDelta, 60);
    EXPECT_EQ(setting->refreshTimeMethod, GlobalTimerSetting::RefreshTimeMethod::FrameDelta);
}

TEST_F(GlobalTimerTest, TimerReportsTheSecondsLeftAndCompletesOnceAtZero) {
    StartService(1.0f);
    Calls calls;
    const int start = GlobalTimer::CurrentTimeStamp();
    auto timer =
        GlobalTimer::RegisteTimer("gift", start + 10, calls.OnUpdate(), calls.OnComplete());
    ASSERT_NE(timer, nullptr);
    // The first report comes during registration, before any frame. The ten steps then add 9 down
    // to 0, which makes eleven reports.
    EXPECT_EQ(calls.updates, std::vector<int>{10});
    E().StepFrames(10, 1.0f);
    EXPECT_EQ(calls.updates, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(calls.completes, 1);
    EXPECT_TRUE(timer->Finished);
    // A finished timer leaves the list in the frame that completes it.
    EXPECT_TRUE(GlobalTimer::Instance()->allTimer.empty());
    E().StepFrames(3, 1.0f);
    EXPECT_EQ(calls.updates.size(), 11u);
    EXPECT_EQ(calls.completes, 1);
}

TEST_F(GlobalTimerTest, TimerWhoseTimeHasPassedCompletesDuringRegistration) {
    StartService();
    Calls calls;
    auto timer = GlobalTimer::RegisteTimer("late", GlobalTimer::CurrentTimeStamp() - 5,
                                           calls.OnUpdate(), calls.OnComplete());
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->Finished);
    // The time left is reported as 0, not -5, and both callbacks have run before RegisteTimer
    // returns. They cannot rely on the returned timer yet.
    EXPECT_EQ(calls.updates, std::vector<int>{0});
    EXPECT_EQ(calls.completes, 1);
    EXPECT_EQ(timer->LeftTime(), 0);
}

TEST_F(GlobalTimerTest, SecondRegistrationOfAnIdIsRefusedWithoutAutoRenew) {
    StartService();
    Calls first, second;
    const int at = GlobalTimer::CurrentTimeStamp() + 10;
    auto kept = GlobalTimer::RegisteTimer("a", at, first.OnUpdate(), first.OnComplete());
    // Refusal is signalled by a null result and an error in the log; the first timer stays
    // registered and the second one's callbacks are not called.
    EXPECT_EQ(GlobalTimer::RegisteTimer("a", at + 5, second.OnUpdate(), second.OnComplete()),
              nullptr);
    EXPECT_TRUE(log.sink->Contains("Counter with given id is already exist!", LogLevel::Error));
    ASSERT_EQ(GlobalTimer::Instance()->allTimer.size(), 1u);
    EXPECT_EQ(GlobalTimer::Instance()->allTimer.front(), kept);
    EXPECT_TRUE(second.updates.empty());
}

TEST_F(GlobalTimerTest, AutoRenewDisposesTheFirstTimerWhichNeverCompletes) {
    StartService(1.0f);
    Calls first, second;
    const int now = GlobalTimer::CurrentTimeStamp();
    auto old = GlobalTimer::RegisteTimer("a", now + 2, first.OnUpdate(), first.OnComplete());
    auto renewed =
        GlobalTimer::RegisteTimer("a", now + 4, second.OnUpdate(), second.OnComplete(), true);
    ASSERT_NE(renewed, nullptr);
    EXPECT_NE(renewed, old);
    EXPECT_TRUE(old->disposed());
    EXPECT_TRUE(old->Finished);
    // Five seconds go past both completion times, 2 and 4, so the replaced timer's silence is not
    // just a matter of waiting too briefly.
    E().StepFrames(5, 1.0f);
    EXPECT_EQ(first.updates, std::vector<int>{2});
    EXPECT_EQ(first.completes, 0);
    EXPECT_EQ(second.completes, 1);
}

TEST_F(GlobalTimerTest, RenewByTimerUsesItsId) {
    StartService();
    Calls calls;
    const int now = GlobalTimer::CurrentTimeStamp();
    // Both callbacks may be null; the renewed timer brings its own and does not inherit them.
    auto old = GlobalTimer::RegisteTimer("offer", now + 100, nullptr, nullptr);
    auto renewed = GlobalTimer::RenewTimer(old, now + 3, calls.OnUpdate(), calls.OnComplete());
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(renewed->id, "offer");
    EXPECT_EQ(calls.updates, std::vector<int>{3});
    EXPECT_EQ(GlobalTimer::Instance()->allTimer.size(), 1u);
}

TEST_F(GlobalTimerTest, TimerDisposedInAFrameIsDroppedAfterThatFramesUpdate) {
    StartService(1.0f);
    Calls calls;
    auto timer = GlobalTimer::RegisteTimer("d", GlobalTimer::CurrentTimeStamp() + 10,
                                           calls.OnUpdate(), calls.OnComplete());
    timer->Dispose();
    // Disposing twice must have no further effect.
    timer->Dispose();
    EXPECT_EQ(timer->completeTimeStamp, 0);
    // Dispose marks the timer but leaves it in the list; the next frame's update removes it
    // without calling its callbacks. Code that walks allTimer can therefore meet disposed entries.
    EXPECT_EQ(GlobalTimer::Instance()->allTimer.size(), 1u);
    E().Step(1.0f);
    EXPECT_TRUE(GlobalTimer::Instance()->allTimer.empty());
    EXPECT_EQ(calls.updates, std::vector<int>{10});
    EXPECT_EQ(calls.completes, 0);
}

TEST_F(GlobalTimerTest, TimersUpdateFromTheLastRegisteredToTheFirst) {
    StartService(1.0f);
    std::vector<std::string> order;
    const int at = GlobalTimer::CurrentTimeStamp() + 10;
    GlobalTimer::RegisteTimer(
        "x", at, [&](int) { order.push_back("x"); }, nullptr);
    GlobalTimer::RegisteTimer(
        "y", at, [&](int) { order.push_back("y"); }, nullptr);
    // Registration has already reported once for both timers; clearing leaves the order of the
    // frame update alone.
    order.clear();
    E().Step(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"y", "x"}));
}

TEST_F(GlobalTimerTest, RoughStampInEveryUnit) {
    struct Case {
        int stamp;
        TimeStampHelper::TimeStampUnit unit;
        int expected;
    };
    using U = TimeStampHelper::TimeStampUnit;
    const std::vector<Case> cases = {
        {7200, U::Hour, 2},  {7200, U::Minute, 120}, {7200, U::Second, 7200},
        {200000, U::Day, 2}, {200000, U::Hour, 55},  {7199, U::Hour, 1},
    };
    for (const auto& c : cases) {
        // Drops the stored reading; otherwise the later cases would still see the first case's
        // clock.
        TimeStampHelper::ResetForTests();
        // The clock counts milliseconds and the stamp runs eight hours ahead of it, so the offset
        // is subtracted first. Units are cut, not rounded: 200000 / 3600 gives 55, and 7199
        // seconds are 1 hour.
        clock->Set((static_cast<int64_t>(c.stamp) - 8 * 3600) * 1000);
        EXPECT_EQ(TimeStampHelper::GetRoughTimeStamp(c.unit), c.expected) << c.stamp;
    }
}

TEST_F(GlobalTimerTest, RoughStampAddsWholeSecondsOfGameTimeSinceTheReading) {
    EXPECT_EQ(TimeStampHelper::RoughTimeStamp(), kStartStamp);
    clock->AdvanceSeconds(1000);  // not read again
    // Ten frames of 0.25 s make 2.5 s, of which 2 whole seconds show.
    E().StepFrames(10, 0.25f);
    EXPECT_EQ(TimeStampHelper::RoughTimeStamp(), kStartStamp + 2);
    // A new reading replaces the game time counted so far: the result is 1000, not 1002.
    TimeStampHelper::RefreshTimeStampReference();
    EXPECT_EQ(TimeStampHelper::RoughTimeStamp(), kStartStamp + 1000);
}

TEST_F(GlobalTimerTest, UnknownStampUnitIsAnError) {
    // A value outside the known units throws instead of falling back to seconds.
    EXPECT_THROW(TimeStampHelper::GetRoughTimeStamp(static_cast<TimeStampHelper::TimeStampUnit>(9)),
                 std::invalid_argument);
}
