#pragma once
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ScreensFixture.h"
#include "engine/ui/Screen.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UI_ResultInfo.h"
#include "game/screens/UI_TopBar.h"
#include "game/services/VIPManager.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "utility/components/PerlinShaker.h"

namespace game_test {

// The shipped result page and top bar over a run data of the test's own (no run is played: the
// test writes the result the page reads). Frames are 0.05 s.
class ResultPageTest : public ScreensTest {
  protected:
    using Event = std::pair<std::string, Game::AnalyticsManager::Parameters>;

    ResultPageTest() {
        // The pages are laid out for the canvas of 1080 x 1920.
        engine::Screen::SetResolution(1080, 1920);
        Game::ScreenServices::Reset();
        QuillbeamGames::PerlinShaker::ResetForTests();
        Game::AnalyticsManager::LogCustomEventImpl =
            [this](const std::string& name, const Game::AnalyticsManager::Parameters& p) {
                events.emplace_back(name, p);
            };
        pack = std::make_shared<Game::RuntimePackData>();
        pack->id = "Pack_02_Chill";
        song = std::make_shared<Game::RuntimeSongData>();
        song->id = "Chill_B_01";
        song->title = "Slow Tide";
        song->author = "Quill";
        song->SetParentPack(pack.get(), Game::SongPackType::B);
        // A later launch: the first run is over.
        provider->SetInt(Game::MainGamePlayData::firstTimeFlag, 0);
    }
    ~ResultPageTest() override {
        engine::Screen::Reset();
        Game::AnalyticsManager::Reset();
        Game::ScreenServices::Reset();
        Game::VIPManager::InstallRewardRequest(nullptr);
        QuillbeamGames::PerlinShaker::ResetForTests();
    }
    void SetUp() override {
        Boot();
        page = Controller()->GetInjectionInstance<Game::UI_ResultInfo>();
        bar = Controller()->GetInjectionInstance<Game::UI_TopBar>();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(bar, nullptr);
        page->mainGamePlayData = &run;
        bar->mainGamePlayData = &run;
    }

    // A new result for the page to show (as the run data's result routine makes one).
    void NewResult(int coins, float hitRate, int score, bool fullCombo, float progress = 0.5f) {
        run.LastGameResultInfo =
            Game::GameResultInfo(song.get(), fullCombo, hitRate, progress, score, {},
                                 {Game::Currency::Type::Coin, coins});
        ++run.resultCount;
        run.resultPageEnd = false;
        events.clear();
    }
    void ShowResult() {
        Controller()->ChangePage("Result");
        ui.StepFrames(2);
    }
    // Steps until the reveal has ended; false when it has not within `seconds`.
    bool WaitForReveal(float seconds = 8.0f) {
        for (float t = 0; t < seconds; t += 0.05f) {
            if (page->IsRevealDone()) return true;
            ui.StepFrames(1);
        }
        return page->IsRevealDone();
    }
    bool Shown(const char* button) const {
        auto* o = ui.Find("Result", "Result", button);
        return o && o->activeInHierarchy();
    }
    std::vector<Event> ResultEvents() const {
        std::vector<Event> out;
        for (const auto& e : events)
            if (e.first.find("_Result") != std::string::npos) out.push_back(e);
        return out;
    }
    std::vector<std::pair<int, std::string>> Payments() const {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& p : page->payments()) out.emplace_back(p.amount, p.reason);
        return out;
    }

    Game::MainGamePlayData run;
    std::shared_ptr<Game::RuntimePackData> pack;
    std::shared_ptr<Game::RuntimeSongData> song;
    std::vector<Event> events;
    Game::UI_ResultInfo* page = nullptr;
    Game::UI_TopBar* bar = nullptr;
};

}  // namespace game_test
