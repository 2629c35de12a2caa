#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "game/FakeAdManager.h"
#include "game/FakeLuckyDrawSkins.h"
#include "game/GameFixture.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/currency/CurrencySystem.h"
#include "game/services/LuckyDrawSystem.h"
#include "game/songs/SongSaveDataManager.h"
#include "support/LogCapture.h"

namespace game_test {

// A lucky draw on a manual clock, with fake skins, a ready song library, a coin record and the
// fake ad provider answering every rewarded ad at once.
class LuckyDrawTest : public GameTest {
  protected:
    using Prize = Game::LuckyDrawSystem::LuckyDrawPrize;

    LuckyDrawTest() {
        if (!E().GetActiveScene()) E().SetActiveScene(E().CreateScene("Draw"));
        engine::WallClock::Set(clock);
        FakeAds();
        library.IsInit = true;
        Game::Currency coin;
        coin.type = Game::Currency::Type::Coin;
        coin.BigIcon = "Currency/CoinBig";
        coins.datas.push_back(coin);
        coins.Init();
        Game::AnalyticsManager::LogCustomEventImpl =
            [this](const std::string& name, const Game::AnalyticsManager::Parameters& p) {
                events.emplace_back(name, p);
            };
        draw = Fresh();
    }
    ~LuckyDrawTest() override { engine::WallClock::Set(nullptr); }

    // A new system as a new start of the game would make it (not yet initialised).
    std::shared_ptr<Game::LuckyDrawSystem> Fresh() {
        auto d = std::make_shared<Game::LuckyDrawSystem>();
        d->skins = skins;
        d->songSaveDataManager = &library;
        d->currencySystem = &coins;
        return d;
    }
    // A start of the game: a fresh system initialised, one frame for its reset.
    void Start() {
        draw = Fresh();
        draw->Init();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) E().Step(0.25f);
    }
    // One draw with its ad answered (the facade waits one real second).
    std::optional<Prize> DrawOnce() {
        std::optional<Prize> got;
        bool called = false;
        draw->DrawPrize([&](std::optional<Prize> p) {
            got = p;
            called = true;
        });
        Frames(6);
        EXPECT_TRUE(called);
        return got;
    }
    // Sets the clock to a UTC time with the device's offset.
    void At(int64_t year, int month, int day, int hour, int minute, int32_t offsetSeconds) {
        clock->Set(engine::DateTime::FromParts(year, month, day, hour, minute).UnixMillis());
        clock->SetLocalOffset(offsetSeconds);
    }
    int32_t Coins() { return coins.GetCurrency(Game::Currency::Type::Coin)->amount; }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(
        engine::DateTime::FromParts(2026, 3, 10, 12, 0).UnixMillis());
    std::shared_ptr<FakeLuckyDrawSkins> skins = std::make_shared<FakeLuckyDrawSkins>();
    Game::SongSaveDataManager library;
    Game::CurrencySystem coins;
    std::shared_ptr<Game::LuckyDrawSystem> draw;
    std::vector<std::pair<std::string, Game::AnalyticsManager::Parameters>> events;
    testing_support::LogCapture log;
};

}  // namespace game_test
