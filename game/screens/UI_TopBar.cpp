/*
 * Shows the player's level, experience and rank in a bar and plays the experience gain on the
 * result page. Awake finds the parts and Bind wires the buttons and the level event; each show
 * then refreshes icon, rank and, outside the result state, the level values. A calculation that is
 * not instant just sets m_levelChanged, which the coroutine UpdateExpToCurrent later consumes to
 * choose between a real fill and a standstill. Callbacks and the coroutine hold a handle to the
 * bar and look it up again after each wait, since the bar may be destroyed meanwhile.
 */
#include "game/screens/UI_TopBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/PageNames.h"
#include "game/audio/AudioController.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UI_CurrencyBar.h"
#include "game/screens/UI_MessageBubble.h"
#include "game/screens/UI_UserLevelUp.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/JuicyText.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/singletons/Yielders.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

using QuillbeamGames::GameSystem::ApplicationController;
using ViewSystem::ViewController;

namespace {

AudioController* Audio() {
    auto* app = ApplicationController::Instance;
    return app ? app->GetComponentLifeCycle<AudioController>() : nullptr;
}

// Looks at the current state alone, so it stays false while a page change to the result is still
// under way; ShownInResultState is already true then.
bool InResultState() {
    auto* c = Controller();
    return c && c->currentViewState && c->currentViewState->name == UI_TopBar::kResultState;
}

// The state the bar is shown in: the one a full page change under way goes to (the controller
// makes it current only after the page's elements have started to show), else the current one.
bool ShownInResultState() {
    auto* c = Controller();
    if (!c) return false;
    const auto& state =
        c->IsPageTransition() && c->nextViewState ? c->nextViewState : c->currentViewState;
    return state && state->name == UI_TopBar::kResultState;
}

}  // namespace

std::string UI_TopBar::LevelText(int32_t level) {
    return "<cspace=-3><voffset=13><size=25>Lv </size></voffset></cspace>" + std::to_string(level);
}

std::string UI_TopBar::OverlayLevelText(int32_t level) {
    return "<cspace=-3><voffset=35><size=65%>Lv </size></voffset></cspace>" + std::to_string(level);
}

// A pointer set from outside wins over the application controller's data. The result may be null,
// so callers test it.
MainGamePlayData* UI_TopBar::RunData() const {
    if (mainGamePlayData) return mainGamePlayData;
    auto* app = ApplicationController::Instance;
    return app ? app->GetGameplayData<MainGamePlayData>() : nullptr;
}

void UI_TopBar::Awake() {
    ViewElementLifeCycle::Awake();
    auto* root = gameObject();
    FindPart(root, "Currency", currencyBar);
    FindPart(root, "ScoreBar", scoreBarTransform);
    FindPart(root, "ScoreBar", btnScoreBar);
    FindPart(root, "ScoreBar/Bar", expSliderbar);
    FindPart(root, "ScoreBar/Exp", expText);
    FindPart(root, "Rank", btnUserLeaderBoard);
    FindPart(root, "Rank/Text", leaderBoardRankText);
    FindPart(root, "Setting", btnSetting);
    FindPart(root, "PlayerIcon", playerIcon);
    FindPart(root, "Level", levelText);
    Bind();
}

void UI_TopBar::OnDestroy() {
    // Takes the callback off the event when the bar goes; zero stands for no subscription.
    if (m_levelToken) ScreenServices::Current().OnPlayerLevelLoaded.Remove(m_levelToken);
    m_levelToken = 0;
    ViewElementLifeCycle::OnDestroy();
}

// Runs once per bar: a second pass would subscribe to the level event again and lose the first
// token.
void UI_TopBar::Bind() {
    if (m_bound) return;
    m_bound = true;
    engine::Handle<UI_TopBar> self(this);
    m_levelToken = ScreenServices::Current().OnPlayerLevelLoaded.Add([self](bool instant) {
        auto* me = self.Get();
        if (!me) return;
        // A calculation that is not shown at once is a new best of the run: the result's
        // experience run shows it.
        if (!instant) me->m_levelChanged = true;
        // With instant false this returns at once, so the old values stay on the bar until the
        // experience run moves them.
        me->UpdateExp(instant);
    });
    if (auto* b = btnUserLeaderBoard.Get()) {
        // Cleared first, so that one click runs one handler, whatever was attached before.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnLeaderBoardClick();
        });
    }
    if (auto* b = btnScoreBar.Get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnScoreBarClick();
        });
    }
    if (auto* b = btnSetting.Get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([] {
            if (auto* c = Controller()) c->ShowOverlayViewPage(PageNames::kSettingWindow);
        });
    }
}

void UI_TopBar::OnLeaderBoardClick() {
    const std::string text =
        "<size=70%>" + engine::LocalizationManager::GetTranslation("Backend/RANK_ALLSTAR") +
        "<br>" + engine::LocalizationManager::GetTranslation("Backend/RANK_ALLSTAR_Des");
    auto* rect = btnUserLeaderBoard.Get()
                     ? btnUserLeaderBoard.Get()->gameObject()->GetComponent<engine::RectTransform>()
                     : nullptr;
    UI_MessageBubble::Show(text, rect, UI_MessageBubble::TriPosition::Up, 163, 50, 0.2f, 0.2f,
                           3.0f);
    // The board view is the platform's; a failure to open it leaves the bubble as it is.
    try {
        ScreenServices::Current().ShowPlayerLeaderBoard();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The leaderboard could not be opened: ") + e.what());
    }
}

void UI_TopBar::OnScoreBarClick() {
    const std::string text =
        "<size=70%>" + engine::LocalizationManager::GetTranslation("Tutorial/ScoreCurrency_Des");
    UI_MessageBubble::Show(text, scoreBarTransform.Get(), UI_MessageBubble::TriPosition::Up, 30, 20,
                           0.2f, 0.2f, 3.0f);
    if (auto* audio = Audio()) audio->PlaySFX_UIFail();
}

void UI_TopBar::OnBeforeShow() {
    ViewElementLifeCycle::OnBeforeShow();
    if (auto* coins = currencyBar.Get()) coins->Refresh();
}

void UI_TopBar::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    // The player system comes with the application controller, after the pages were made.
    ScreenServices::Current().ConnectPlayerSystem();
    auto* run = RunData();
    // In the result state the values are left to the experience run, which sets its own starting
    // point. A quit run gets no such run from UpdateExpAnimation, so its values are set here.
    if (!ShownInResultState() || (run && run->isQuit)) UpdateExp(true);
    UpdatePlayerIcon();
    UpdateRank();
}

void UI_TopBar::SetBar(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (auto* s = expSliderbar.Get()) s->SetValue(value);  // the slider moves its fill
}

float UI_TopBar::bar() const {
    auto* s = expSliderbar.Get();
    return s ? s->value() : 0.0f;
}

void UI_TopBar::SetExpText(int64_t left, int64_t required) {
    if (auto* t = expText.Get()) t->SetText(std::to_string(left) + "/" + std::to_string(required));
}

void UI_TopBar::UpdateExp(bool instant) {
    if (!instant) return;
    const PlayerLevelValues level = ScreenServices::Current().PlayerLevel();
    if (auto* t = levelText.Get()) t->SetText(LevelText(level.CurrentLevel));
    SetBar(level.CurrentExpRatio());
    if (auto* t = expText.Get()) t->SetText(level.FormattedExpString());
}

void UI_TopBar::UpdatePlayerIcon() {
    if (auto* icon = playerIcon.Get()) icon->SetTexture(defaultPlayerIcon);
}

void UI_TopBar::UpdateRank() {
    // The placeholder goes in first: it remains when the user is signed out, while the answer is
    // awaited, and when the answer holds no usable rank.
    if (auto* t = leaderBoardRankText.Get()) t->SetText(kNoRank);
    auto& services = ScreenServices::Current();
    if (!services.IsSignedIn()) return;
    // Each request keeps its own number. If requests 1 and 2 are both open, m_rankAsk is 2, so the
    // answer to 1 is dropped even when it arrives last.
    const uint64_t ask = ++m_rankAsk;
    engine::Handle<UI_TopBar> self(this);
    services.LoadPlayerRank([self, ask](std::optional<int64_t> rank) {
        auto* me = self.Get();
        if (!me || ask != me->m_rankAsk || !rank || *rank <= 0) return;
        if (auto* t = me->leaderBoardRankText.Get()) t->SetText("#" + std::to_string(*rank));
    });
}

std::shared_ptr<engine::Routine> UI_TopBar::UpdateExpAnimation() {
    // The result is null for a quit run and also without a routine host, so a caller must test it
    // before waiting on it.
    auto* run = RunData();
    if (run && run->isQuit) return nullptr;
    auto* host = QuillbeamGames::RoutineManager::Instance();
    return host ? host->StartCoroutine(UpdateExpToCurrent(engine::Handle<UI_TopBar>(this)))
                : nullptr;
}

void UI_TopBar::TweenExp(float barEnd, int64_t from, int64_t to, int64_t required) {
    engine::Handle<UI_TopBar> self(this);
    // The start is read once, at the call, so a caller that wants another starting point must call
    // SetBar first. From 0.2 to 0.8, the step p = 0.5 puts the bar at 0.5.
    const float barStart = bar();
    engine::TweenManager::Current().Value(0.0f, 1.0f, duration, [=](float p) {
        auto* me = self.Get();
        if (!me) return;
        me->SetBar(barStart + (barEnd - barStart) * p);
        // Rounded to the nearest whole number: from 0 to 5, p = 0.5 gives 2.5 and the text shows
        // 3.
        const auto counter = static_cast<int64_t>(
            std::lround(static_cast<double>(from) + static_cast<double>(to - from) * p));
        me->SetExpText(counter, required);
    });
}

// Static and given a handle, because it runs on another object's routine host and can outlive the
// bar. A pointer taken from the handle holds only up to the next co_yield and must be fetched
// again after it.
engine::Block UI_TopBar::UpdateExpToCurrent(engine::Handle<UI_TopBar> self) {
    // Polls until the result page is the current one, and ends if the bar disappears before that.
    while (!InResultState()) {
        if (!self.Get()) co_return;
        co_yield nullptr;
    }
    auto* me = self.Get();
    if (!me) co_return;
    // A copy: the changes below do not reach the services' values, and a later calculation does
    // not alter this run.
    PlayerLevelValues level = ScreenServices::Current().PlayerLevel();
    // The values before the last calculation belong to the run that made it: a run without a new
    // best (no calculation since the last experience run) changes nothing, whatever they say.
    if (!me->m_levelChanged) {
        // Making last equal to current turns the run into a standstill: at level 3 with 40 points
        // the counter goes from 40 to 40, and the level-up branch is not taken.
        level.LastLevel = level.CurrentLevel;
        level.LastLeftExp = level.CurrentLeftExp;
        level.LastLevelRequirdExp = level.CurrentLevelRequirdExp;
    }
    // Consumed here, so one calculation feeds one experience run.
    me->m_levelChanged = false;
    if (auto* t = me->levelText.Get()) t->SetText(LevelText(level.LastLevel));
    me->SetBar(level.LastExpRatio());
    if (auto* t = me->expText.Get()) t->SetText(level.FormattedExpString());
    const float wait = me->duration;
    // No level gained: a single tween from the old points to the new. The tween runs by itself;
    // the wait of the same length keeps this routine, and whoever waits on it, busy until the bar
    // has arrived.
    if (level.LastLevel >= level.CurrentLevel) {
        me->TweenExp(level.CurrentExpRatio(), level.LastLeftExp, level.CurrentLeftExp,
                     level.CurrentLevelRequirdExp);
        co_yield QuillbeamGames::Yielders::GetSecondsWait(wait);
        co_return;
    }
    // A level-up fills in two parts. From level 2 with 80 of 100 to level 3 with 30 of 150, the
    // counter runs 80 to 100 of 100, is reset to 0/150, and after the overlay runs 0 to 30 of 150.
    // A gain of several levels still makes one full fill, and the overlay names the final level.
    me->TweenExp(1.0f, level.LastLeftExp, level.LastLevelRequirdExp, level.LastLevelRequirdExp);
    co_yield QuillbeamGames::Yielders::GetSecondsWait(wait);

    me = self.Get();
    auto* c = Controller();
    if (!me || !c) co_return;
    me->SetBar(0.0f);
    me->SetExpText(0, level.CurrentLevelRequirdExp);
    // Shared with the callback, which may be called after this routine has ended. The wait further
    // down stops on this flag or on the end of the show's routine, whichever comes first.
    auto shown = std::make_shared<bool>(false);
    const int32_t newLevel = level.CurrentLevel;
    auto show = c->ShowOverlayViewPage(
        kLevelUpPage, false,
        [newLevel] {
            auto* overlay =
                Controller() ? Controller()->GetInjectionInstance<UI_UserLevelUp>() : nullptr;
            if (!overlay) return;
            if (auto* label = overlay->levelText()) {
                // The label is put at level 1 without animation, so that the animated change to
                // the new level has a starting text.
                label->SetTextInstant(OverlayLevelText(1));
                label->SetTextAnimation(OverlayLevelText(newLevel));
            }
            // The tip leaves here and is shown again after levelTextDuration, when its tap is
            // wired up.
            if (auto* tip = overlay->clickTip()) tip->OnLeave(false, true);
        },
        nullptr, [shown] { *shown = true; });
    if (!show) co_return;
    while (!*shown && !show->IsDone()) co_yield nullptr;

    co_yield QuillbeamGames::Yielders::GetSecondsWait(self.Get() ? self.Get()->levelTextDuration
                                                                 : 0.0f);
    // Controller and overlay are looked up afresh, as the waits above leave time for either to
    // change.
    c = Controller();
    auto* overlay = c ? c->GetInjectionInstance<UI_UserLevelUp>() : nullptr;
    auto dismissed = std::make_shared<bool>(false);
    if (overlay) {
        if (auto* tip = overlay->clickTip()) tip->OnShow(true);
        if (auto* button = overlay->clickTipButton()) {
            // Listeners from earlier level-ups hold flags of finished runs; they are removed so
            // that they do not pile up.
            button->onClick().RemoveAllListeners();
            button->onClick().AddListener([dismissed] { *dismissed = true; });
        }
    }
    if ((me = self.Get())) me->m_waitingForTap = true;
    // Without the overlay's tip nothing could dismiss it: the run goes on.
    while (overlay && !*dismissed) {
        co_yield nullptr;
        if (!self.Get()) co_return;
    }
    if ((me = self.Get())) me->m_waitingForTap = false;

    c = Controller();
    if (c) {
        // The leave is waited out, so the second fill begins only after the overlay has finished
        // leaving.
        auto leave = c->LeaveOverlayViewPage(kLevelUpPage, 0.4f);
        while (leave && !leave->IsDone()) co_yield nullptr;
    }
    me = self.Get();
    if (!me) co_return;
    // TweenExp starts from the bar's present value, so zero has to be set before the call.
    me->SetBar(0.0f);
    me->TweenExp(level.CurrentExpRatio(), 0, level.CurrentLeftExp, level.CurrentLevelRequirdExp);
    if (auto* t = me->levelText.Get()) t->SetText(LevelText(level.CurrentLevel));
}

}  // namespace Game
