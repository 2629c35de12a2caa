/*
 * These tests call dialog and date-picker callback proxies, from a second thread or directly, and
 * check when the actions behind them run. A proxy call leaves its action in
 * engine::MainThreadHandoff, a queue shared by the whole process, and stepping the engine runs it
 * on the main thread. Because the queue is static, the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/DatePickerCallbackProxy.h"
#include "engine/DialogCallbackProxy.h"
#include "engine/services/MainThreadHandoff.h"
#include "utility/UtilityEngineFixture.h"

namespace {

// The device's native side presses dialog buttons and picks dates on a thread of its own; what
// the game asked to run then runs on the main thread, in the dispatcher's next update.
class DeviceCallbackDispatchTest : public testing_support::UtilityEngineTest {
  protected:
    // PendingCount is compared with exact numbers below, so an entry left by another test would
    // break them.
    DeviceCallbackDispatchTest() {
        engine::MainThreadHandoff::Reset();
        QuillbeamGames::MainThreadDispatcher::Instance();
    }
    ~DeviceCallbackDispatchTest() override { engine::MainThreadHandoff::Reset(); }
};

TEST_F(DeviceCallbackDispatchTest, AProxyCalledOffTheMainThreadRunsAtTheNextDispatcherUpdate) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> ran;
    std::vector<bool> onMain;
    auto dialog = std::make_shared<engine::DialogCallbackProxy>(
        [&] {
            ran.push_back("positive");
            onMain.push_back(std::this_thread::get_id() == mainThread);
        },
        [&] {
            ran.push_back("negative");
            onMain.push_back(std::this_thread::get_id() == mainThread);
        });
    auto picker = std::make_shared<engine::DatePickerCallbackProxy>([&](const std::string& date) {
        ran.push_back("date " + date);
        onMain.push_back(std::this_thread::get_id() == mainThread);
    });

    std::thread native([&] {
        dialog->onNegativeButtonClick();
        dialog->onPositiveButtonClick();
        picker->onResultClick("27/12/2026");
    });
    native.join();
    // The join comes before this read, so the plain vectors need no lock.
    EXPECT_TRUE(ran.empty()) << "nothing runs on the native thread";

    E().Step(1.0f / 60.0f);
    // The negative button was pressed first, so this order shows that calls run in the order made,
    // across both proxies.
    EXPECT_EQ(ran, (std::vector<std::string>{"negative", "positive", "date 27/12/2026"}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true, true}));
}

TEST_F(DeviceCallbackDispatchTest, AButtonWithoutAnActionQueuesNothing) {
    // An empty lambda still counts as an action and is queued, while nullptr is not.
    engine::DialogCallbackProxy proxy([] {}, nullptr);
    proxy.onNegativeButtonClick();
    EXPECT_EQ(engine::MainThreadHandoff::PendingCount(), 0u);
    proxy.onPositiveButtonClick();
    EXPECT_EQ(engine::MainThreadHandoff::PendingCount(), 1u);
}

}  // namespace
