#pragma once
#include <functional>
#include <string>
#include <vector>

#include "PackFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/scenekit/ReferenceLinker.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_Marquee.h"
#include "game/screens/UI_ProgressBar.h"
#include "utility/components/palette/PaletteControl.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRequestedPool.h"

namespace game_test {

// The shipped battle page with its progress bar and pack panel over a song library made in
// memory: the pack "Pack_01_EDM" with five songs in each of its difficulties A and B, selected on
// difficulty A, every cover loaded. The bar is injected with the library, the audio controller and
// the test's run data (the result page's); the tests start on the home page.
class ProgressBarTest : public PackScreensTest {
  protected:
    void SetUp() override {
        PackScreensTest::SetUp();
        Game::MainGamePlayData::SetCurrentSong(nullptr);
        edm = AddPack("Pack_01_EDM", {Type::A, Type::B}, 5);
        Select("Pack_01_EDM", Type::A);
        // Every cover is in (a test that needs one missing takes it out).
        GiveCover(*edm, {0.1f, 0.85f, 0.3f, 1});
        for (auto type : {Type::A, Type::B})
            for (auto* song : Songs(type)) GiveCover(*song, kCoverColour);
        progressBar = Controller()->GetInjectionInstance<Game::UI_ProgressBar>();
        ASSERT_NE(progressBar, nullptr);
        progressBar->songSaveDataManager = library.get();
        progressBar->audioController = audio;
        progressBar->mainGamePlay = &run;
        Game::UI_GetReward::OnPrizeShow().Add(
            [this](const Game::UI_GetReward::PrizeData& p) { prizes.push_back(p); });
    }
    void TearDown() override {
        // The bar's drawing and animations log no error of their own.
        for (const auto& line : log.sink->Messages(engine::LogLevel::Error)) ADD_FAILURE() << line;
        Game::UI_GetReward::OnPrizeShow().Clear();
        Game::MainGamePlayData::SetCurrentSong(nullptr);
        PackScreensTest::TearDown();
    }

    // The songs of a group of the pack, in stage order.
    std::vector<Game::RuntimeSongData*> Songs(Type type) const {
        return edm->GetGroup(type)->songDatas;
    }
    void SetProgress(Type type, int passed) {
        auto* group = edm->GetGroup(type);
        group->progress = passed;
        for (int i = 0; i < passed; ++i) group->songDatas[static_cast<size_t>(i)]->passed = true;
    }
    // What a battle run that passes the next stage leaves behind (as the run's end does).
    void PassNextStage() {
        auto* song = library->GetBattleSong();
        ASSERT_NE(song, nullptr);
        run.IsLastPlayBattle = true;
        song->SetSongPassed();
        if (song->UpdateProgress()) run.isShowSongPackCompleteNeedToShow = true;
    }

    // The drawn nodes, their sliders, markers and passed looks, in stage order.
    std::vector<engine::GameObject*> Nodes() const {
        std::vector<engine::GameObject*> out;
        for (auto& n : progressBar->nodes())
            if (auto* c = ViewSystem::ViewElementRequestedPool::AsComponent(n.Get()))
                out.push_back(c->gameObject());
        return out;
    }
    static float SliderOf(engine::GameObject* node) {
        auto* o = node->Find("Slider");
        auto* s = o ? o->GetComponent<engine::Slider>() : nullptr;
        return s ? s->value() : -1.0f;
    }
    static bool MarkerOn(engine::GameObject* node) {
        auto* linker = node->GetComponent<Game::ReferenceLinker>();
        auto* tri = linker ? linker->Get(Game::UI_ProgressBar::kTriKey) : nullptr;
        return tri && tri->activeInHierarchy();
    }
    static bool PassedLook(engine::GameObject* node) {
        auto* o = node->Find("Dot/Passed");
        return o && o->activeInHierarchy();
    }
    std::vector<float> Sliders() const {
        std::vector<float> out;
        for (auto* n : Nodes()) out.push_back(SliderOf(n));
        return out;
    }
    std::vector<bool> Markers() const {
        std::vector<bool> out;
        for (auto* n : Nodes()) out.push_back(MarkerOn(n));
        return out;
    }
    std::vector<bool> Passed() const {
        std::vector<bool> out;
        for (auto* n : Nodes()) out.push_back(PassedLook(n));
        return out;
    }

    // The marquee's label text (the copies of the song line).
    std::string MarqueeText() const {
        auto* m = progressBar->songTextMarquee.Get();
        auto* t = m ? m->text.Get() : nullptr;
        return t ? t->text() : "";
    }
    bool MarqueeShown() const {
        auto* m = progressBar->songTextMarquee.Get();
        return m && m->gameObject()->activeInHierarchy();
    }
    std::string ButtonText() const {
        return ui.LabelText("Battle", "ProgressBar", "BtnLayout/StartBattleBtn/Text");
    }
    static bool Contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    bool StepUntil(const std::function<bool()>& done, float seconds = 8.0f) {
        for (float t = 0; t < seconds; t += 0.05f) {
            if (done()) return true;
            ui.StepFrames(1);
        }
        return done();
    }
    bool RewardWaitsForTap() {
        return StepUntil([] { return Game::UI_GetReward::WaitingTapTarget() != nullptr; });
    }
    bool TapReward() { return ui.Tap("GetReward", "GetReward", "TipExitTap"); }

    static constexpr engine::Color kCoverColour{0.9f, 0.3f, 0.6f, 1};
    Game::RuntimePackData* edm = nullptr;
    Game::UI_ProgressBar* progressBar = nullptr;
    std::vector<Game::UI_GetReward::PrizeData> prizes;
};

}  // namespace game_test
