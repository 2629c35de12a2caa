/*
 * Runs one offer to continue per show. Starting to show clears the previous answer and starts the
 * countdown routine; the two buttons, the reward callback and the countdown's end then all meet in
 * Answer, where the first one wins. The routine and the callbacks hold a handle instead of the
 * page and look it up each time they run, because the page may be gone by then.
 */
#include "game/screens/UI_ContinuePage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Selectable.h"
#include "game/GameScene.h"
#include "game/audio/AudioController.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"
#include "game/services/VIPManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/JuicyText.h"
#include "utility/components/palette/PaletteControl.h"

namespace Game {

void UI_ContinuePage::Awake() {
    auto* self = gameObject();
    FindPart(self, "AdBtn", adBtn);
    FindPart(self, "NoBtn", noBtn);
    FindPart(self, "AdBtn/Text", btnText);
    FindPart(self, "CountDown", countDownText);
    engine::Handle<UI_ContinuePage> me(this);
    if (auto* b = adBtn.Get()) {
        b->onClick().AddListener([me] {
            if (auto* page = me.Get()) page->TryContinue();
        });
    }
    if (auto* b = noBtn.Get()) {
        b->onClick().AddListener([me] {
            if (auto* page = me.Get()) page->Decline();
        });
    }
    ViewElementLifeCycle::Awake();
}

void UI_ContinuePage::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    m_answered = false;
    m_rewardPending = false;
    tickCount = 0;
    if (auto* b = adBtn.Get()) {
        auto* palette = b->gameObject()->GetComponent<QuillbeamGames::PaletteControl>();
        if (palette && freeContinuePalette) palette->SetPalette(freeContinuePalette);
    }
    if (auto* label = btnText.Get()) label->SetTerm("ContinueFree");
    // A routine left from an earlier show is stopped first; two at once would both take time off
    // the same counter, and the ten seconds would pass twice as fast.
    if (m_countDown) StopCoroutine(m_countDown);
    m_countDown = StartCoroutine(CountDownTask(engine::Handle<UI_ContinuePage>(this)));
}

engine::Block UI_ContinuePage::CountDownTask(engine::Handle<UI_ContinuePage> self) {
    auto* page = self.Get();
    if (!page) co_return;
    page->counter = kCountDownSeconds;
    // Starting from 10 means the full count itself makes no tick: the first one comes when the
    // counter drops below 10, say to 9.98, whose floor is 9.
    page->m_shownDigit = static_cast<int>(kCountDownSeconds);
    page->pauseCountDown = false;
    while ((page = self.Get()) && page->counter > 0) {
        while ((page = self.Get()) && page->pauseCountDown) co_yield nullptr;
        if (!page) co_return;
        page->counter -= engine::Time::deltaTime();
        // Ticks when the whole second changes, not every frame. A last frame can overshoot: 0.01
        // left minus 0.02 gives -0.01, whose floor is -1, and the clamp turns that into sprite 0.
        const int whole = static_cast<int>(std::floor(page->counter));
        if (whole != page->m_shownDigit) page->Tick(std::clamp(whole, 0, 10));
        co_yield nullptr;
    }
    if ((page = self.Get())) page->Answer(false);  // declined by time-out
}

void UI_ContinuePage::Tick(int digit) {
    m_shownDigit = digit;
    if (auto* label = countDownText.Get())
        label->SetTextAnimation("<sprite=" + std::to_string(digit) + ">");
    ++tickCount;
    if (!audioController) {
        auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
        audioController = app ? app->GetComponentLifeCycle<AudioController>() : nullptr;
    }
    if (!tickSfx) tickSfx = GameScene::Sounds().uiClick;
    if (audioController && tickSfx)
        audioController->PlaySFX(tickSfx, AudioController::AudioOutput::Sfx);
}

void UI_ContinuePage::TryContinue() {
    // The answer of this show stands, and a reward step under way is not asked for twice.
    if (m_answered || m_rewardPending) return;
    // Held before either way of continuing, so the count cannot run out and decline while the
    // reward step is open.
    pauseCountDown = true;
    if (!mainGamePlayData) mainGamePlayData = GameScene::RunData();
    if (mainGamePlayData && mainGamePlayData->IsFirstDie()) {
        Answer(true);  // free on the first death; the count stays paused
        return;
    }
    engine::Handle<UI_ContinuePage> me(this);
    // Set before the call, so that a callback arriving during the call can clear it; set
    // afterwards, it would stay on and block the button.
    m_rewardPending = true;
    VIPManager::TryShowRewardedAds(
        [me](AdFactory::RewardResult result) {
            auto* page = me.Get();
            if (!page) return;
            page->m_rewardPending = false;
            // Every result other than Success counts as a decline. The count resumes afterwards,
            // but its end then finds the answer already given.
            page->Answer(result == AdFactory::RewardResult::Success);
            page->pauseCountDown = false;
        },
        "", kRewardTag);
}

void UI_ContinuePage::Answer(bool value) {
    if (m_answered) return;
    m_answered = true;
    // A result still waiting in the run data is kept, so this show's answer counts only if the
    // earlier one has been cleared.
    if (!MainGamePlayData::isContinueResult.has_value()) MainGamePlayData::isContinueResult = value;
}

}  // namespace Game
