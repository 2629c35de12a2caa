/*
 * Checks the listener list of a page event alone, with listeners added from several threads, and
 * then inside a running controller: what a listener added too early receives and how far a refresh
 * reaches. The controller tests build their page data, hand it to Start, step frames, and read the
 * outcome from the trace kept by the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "PageFlowFixture.h"
#include "viewsystem/PageEvent.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;

TEST(PageEventList, ListenersAddedFromSeveralThreadsAreAllKept) {
    PageEvent<int> event;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&event] {
            for (int i = 0; i < 100; ++i) event.AddListener([](int) {});
        });
    }
    // Joined before the count is read, so every add has finished. One lost add would leave fewer
    // than 4 * 100 listeners.
    for (auto& t : threads) t.join();
    EXPECT_EQ(event.GetListenerCount(), 400);
    int calls = 0;
    const int id = event.AddListener([&calls](int v) { calls += v; });
    event.Invoke(2);
    event.RemoveListener(id);
    event.Invoke(2);
    EXPECT_EQ(calls, 2);
}

class PageEvents : public PageFlowTest {};

TEST_F(PageEvents, AListenerAddedBeforeTheControllerWakesIsNeverCalled) {
    bool early = false;
    ViewControllerBase::OnViewPageChange.AddListener(
        [&](ViewControllerBase*, const auto&) { early = true; });
    auto data = MakeData();
    AddState(*data, "Main");
    AddItem(*AddPage(*data, "Home", "Main"), MakeScreen("Banner"));
    Start(data);
    controller->ChangePage("Home");
    RunUntilIdle();
    // The trace subscribes to the same event after the first frame, so its entry shows that the
    // event did fire while this listener stayed silent.
    EXPECT_FALSE(early);
    EXPECT_THAT(TakeTrace(), testing::Contains(testing::HasSubstr("PageChange Home last none")));
}

TEST_F(PageEvents, RefreshReachesTheFullPageAndEveryOverlaySlot) {
    auto data = MakeData();
    AddState(*data, "Main");
    AddItem(*AddPage(*data, "Home", "Main"), MakeScreen("Banner"));
    auto help = AddPage(*data, "Help");
    help->viewPageType = ViewPage::ViewPageType::Overlay;
    AddItem(*help, MakeScreen("Tip"));
    Start(data);
    controller->ChangePage("Home");
    controller->ShowOverlayViewPage("Help");
    RunUntilIdle();
    for (int i = 0; i < 5; ++i) Frame();
    // Empties the trace, as the exact match below allows only the hooks of the refresh.
    TakeTrace();
    controller->RefreshAll();
    EXPECT_THAT(TakeTrace(), testing::ElementsAre(testing::HasSubstr("Banner:RefreshView"),
                                                  testing::HasSubstr("Tip:RefreshView")));
}

}  // namespace
}  // namespace viewsystem_test
