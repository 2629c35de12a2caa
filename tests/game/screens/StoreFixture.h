#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ResultPageFixture.h"
#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "engine/services/LocalNotifications.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_StoreDailyItem.h"
#include "game/screens/UI_StoreScrollView.h"
#include "support/FakeLocalNotifications.h"
#include "utility/components/effects/TraceBehaviour.h"
#include "utility/components/nobjectpool/ObjectPoolManager.h"

namespace game_test {

// The shipped store page over a purse of 54 coins, on a wall clock of the test's own that starts
// at 2024-01-01 00:00:00 UTC in the zone UTC+0, with local notifications that are recorded.
class StoreTest : public ResultPageTest {
  protected:
    static constexpr const char* kStore = "Store";
    static constexpr int64_t kStart = 1704067200;

    StoreTest() {
        engine::WallClock::Set(clock);
        engine::LocalNotifications::Set(notifications);
    }
    ~StoreTest() override { engine::LocalNotifications::Reset(); }
    void SetUp() override {
        ResultPageTest::SetUp();
        Game::Currency coin;
        coin.type = Game::Currency::Type::Coin;
        coins.datas.push_back(coin);
        coins.Init();
        coins.GetCurrency(Game::Currency::Type::Coin)->amount = 54;
        Controller()->ChangePage(kStore);
        Settle();
        ASSERT_EQ(CurrentPage(), kStore);
        store = Game::UI_StoreScrollView::Instance();
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(store->freeDaily.size(), 3u);
        for (auto& item : store->freeDaily) {
            item->currencySystem = &coins;
            item->uiManager = manager;
        }
    }

    int Coins() { return coins.GetCurrency(Game::Currency::Type::Coin)->amount; }
    // Coin flyers on their way.
    int Flying() const {
        auto* trace = manager->coinTraceTemplate;
        auto* pool = trace ? QuillbeamGames::ObjectPoolManager::GetObjectPool(trace) : nullptr;
        return pool ? pool->UsingCount() : 0;
    }
    Game::UI_StoreDailyItem* Item(const std::string& id) const {
        for (auto& item : store->freeDaily)
            if (item->id == id) return item.Get();
        ADD_FAILURE() << "no daily gift " << id;
        return nullptr;
    }
    static std::string GiftPath(const std::string& id, const std::string& part = "") {
        return "Scroll/Viewport/Goods/Gift_" + id + (part.empty() ? "" : "/" + part);
    }
    bool Shown(const std::string& id, const char* part) const {
        auto* o = ui.Find(kStore, kStore, GiftPath(id, part));
        return o && o->activeInHierarchy();
    }
    // The store's dot on the navigation bar's first button.
    bool StoreDotShown() const {
        auto* o = ui.Find("Welcome", "NavigationBar", "Buttons/Btn0/Dot");
        return o && o->activeInHierarchy();
    }
    bool TapGift(const std::string& id) { return ui.Tap(kStore, kStore, GiftPath(id, "Button")); }
    // Puts the wall clock at a Unix time (seconds) in a zone (seconds east of UTC).
    void At(int64_t unixSeconds, int32_t offsetSeconds = 0) {
        clock->Set(unixSeconds * 1000);
        clock->SetLocalOffset(offsetSeconds);
    }
    bool StepUntil(const std::function<bool()>& done, float seconds = 8.0f) {
        for (float t = 0; t < seconds; t += 0.05f) {
            if (done()) return true;
            ui.StepFrames(1);
        }
        return done();
    }
    // Waits for the reward overlay's "tap to continue", taps it and lets the overlay leave.
    bool ContinueReward() {
        if (!StepUntil([] { return Game::UI_GetReward::WaitingTapTarget() != nullptr; }))
            return false;
        if (!ui.Tap("GetReward", "GetReward", "TipExitTap")) return false;
        return StepUntil([this] { return !Live("GetReward"); });
    }

    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(kStart * 1000);
    std::shared_ptr<testing_support::FakeLocalNotifications> notifications =
        std::make_shared<testing_support::FakeLocalNotifications>();
    Game::CurrencySystem coins;
    Game::UI_StoreScrollView* store = nullptr;
};

}  // namespace game_test
