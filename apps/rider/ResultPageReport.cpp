/*
 * Plays the result page through to its end by taps and then describes it from the labels on the
 * screen. Step is a per-frame decision with a fixed order: level-up tip, reveal, settling time,
 * coin-double offer, leave button. It returns as soon as one stage needs more time, and makes no
 * decision while the hands are still busy with an earlier one. The flags and the old level it
 * records on the way are what Lines later adds to the text read from the page and the top bar.
 */
#include "ResultPageReport.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_CurrencyBar.h"
#include "game/screens/UI_DialogTimeSoda.h"
#include "game/screens/UI_ResultInfo.h"
#include "game/screens/UI_TopBar.h"
#include "game/screens/UI_UserLevelUp.h"
#include "game/songs/RuntimeSongData.h"
#include "utility/components/JuicyText.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace rider {

namespace {

using Game::Controller;

// A label's text as drawn: rich-text tags removed, line breaks as spaces.
std::string Shown(const std::string& text) {
    // Characters between '<' and the next '>' are dropped, while a '>' outside a tag is kept:
    // "<b>Lv</b>\n2 > 1" becomes "Lv 2 > 1". Spaces at both ends go last, because removing a tag
    // or a line break can leave some there.
    std::string out;
    bool inTag = false;
    for (char ch : text) {
        if (ch == '<') {
            inTag = true;
        } else if (ch == '>' && inTag) {
            inTag = false;
        } else if (!inTag) {
            out += ch == '\n' ? ' ' : ch;
        }
    }
    while (!out.empty() && out.front() == ' ') out.erase(out.begin());
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string LabelOf(const engine::Text* label) {
    return label ? Shown(label->text()) : std::string();
}

std::string LabelOf(const QuillbeamGames::JuicyText* label) {
    return label ? LabelOf(label->textComponent()) : std::string();
}

// "Lv 2" -> "2".
std::string LevelOf(const engine::Text* label) {
    std::string shown = LabelOf(label);
    const auto at = shown.find("Lv");
    // Skips the two letters, leaving " 2" for the loop below to trim. A label without "Lv" is kept
    // whole.
    if (at != std::string::npos) shown = shown.substr(at + 2);
    while (!shown.empty() && shown.front() == ' ') shown.erase(shown.begin());
    return shown;
}

// Looks at the object's own flag, not at its parents; a missing object counts as inactive.
bool Active(const engine::GameObject* o) {
    return o && o->activeSelf();
}

// Whether the only thing in the way of a tap is a finger already down (a touch script holds
// its finger to the end of its lines): the input module follows that finger, not a second one.
bool PressableOnceTheHandIsOff(const engine::GameObject& object) {
    return ViewSystem::UIPlayerInput::WhyNotPressable(object,
                                                      ViewSystem::UIPlayerInput::Fingers::Ignore)
        .empty();
}

}  // namespace

// A blocked tap is handled in two rounds: this frame lifts the other fingers, and a later frame,
// once the hands are free, finds the target pressable and taps it.
void ResultPageReport::Step(Game::MainGamePlayData& run) {
    auto* c = Controller();
    auto* page = c ? c->GetInjectionInstance<Game::UI_ResultInfo>() : nullptr;
    if (!page) {
        // With no page to wait for, the result ends without a failure being set.
        run.MarkResultPageEnd();
        return;
    }
    // Lifting, tapping and putting back take several frames; deciding again in the middle would
    // start a second tap on top of the first.
    if (m_hands.Busy()) return;
    m_pageSeen = true;
    auto* bar = c->GetInjectionInstance<Game::UI_TopBar>();
    // Once the tip has been tapped this stage is skipped, even if the bar still says it is
    // waiting, so the overlay gets one tap. Frames spent here do not count towards the reveal
    // limit.
    if (bar && bar->IsWaitingForLevelUpTap() && !m_levelUpTapped) {
        auto* overlay = c->GetInjectionInstance<Game::UI_UserLevelUp>();
        auto* tip = overlay ? overlay->clickTip() : nullptr;
        if (tip) {
            const std::string why = ViewSystem::UIPlayerInput::WhyNotPressable(*tip->gameObject());
            // Read before the tap, because afterwards the label may already show the new level.
            // Lines prints it as "up from".
            m_levelBeforeUp = LevelOf(bar->levelText.Get());
            if (why.empty()) {
                // The flag takes the tap's own result, so a tap that was not taken is tried again
                // in a later frame.
                m_levelUpTapped = m_hands.TapAt(*tip->gameObject());
                m_hands.PutBackLiftedFingers();
            } else if (PressableOnceTheHandIsOff(*tip->gameObject())) {
                m_hands.LiftOtherFingers();  // the tap comes once the hand is off
            }
        }
        return;
    }
    if (!page->IsRevealDone()) {
        // Frames 1 to 3600, one minute, are waited for; the 3601st gives up.
        if (++m_revealFrames > kMaxRevealFrames) {
            m_failure = "the result page did not end its reveal";
            run.MarkResultPageEnd();
        }
        return;
    }
    // The count is compared before it is raised, so 60 calls return here and the 61st goes on.
    if (m_settleFrames++ < kSettleFrames) return;
    // The coin-double offer that the reveal opens every seventh game: declined with its own
    // button, as a player would.
    if (c->IsOverPageLive(Game::UI_DialogTimeSoda::kPage, true)) {
        auto* no = ViewSystem::UIPlayerInput::Find(Game::UI_DialogTimeSoda::kPage,
                                                   Game::UI_DialogTimeSoda::kPage, "Panel/NO");
        if (no && ViewSystem::UIPlayerInput::WhyNotPressable(*no).empty()) {
            m_offerDeclined = m_hands.TapAt(*no);
            m_hands.PutBackLiftedFingers();
        } else if (no && PressableOnceTheHandIsOff(*no)) {
            m_hands.LiftOtherFingers();
        }
        // Returns whether or not a tap was made: while the offer is up the leave button is not
        // tried, and a "no" button that is not ready yet is looked at again next frame.
        return;
    }
    auto* leave = page->btnLeave.Get();
    if (!leave) {
        m_failure = "the result page has no leave button";
        run.MarkResultPageEnd();
        return;
    }
    const std::string why = ViewSystem::UIPlayerInput::WhyNotPressable(*leave->gameObject());
    if (why.empty()) {
        // The end is not marked here, since leaving is up to the button's own handler. If the page
        // is still there when the hands are free again, the button is tapped once more.
        m_hands.TapAt(*leave->gameObject());
        m_hands.PutBackLiftedFingers();
    } else if (PressableOnceTheHandIsOff(*leave->gameObject())) {
        m_hands.LiftOtherFingers();  // the tap comes once the hand is off
    } else {
        // Unlike the tip and the offer, a leave button blocked by something other than a finger is
        // not waited for: the run ends with the reason.
        m_failure = "the result page's leave button cannot be pressed: " + why;
        run.MarkResultPageEnd();
    }
}

std::vector<std::string> ResultPageReport::Lines() const {
    std::vector<std::string> lines;
    auto* c = Controller();
    // Needs the page to have been seen by Step and to be still available, since the labels are
    // read now and not copied earlier.
    auto* page = c && m_pageSeen ? c->GetInjectionInstance<Game::UI_ResultInfo>() : nullptr;
    if (!page) return lines;
    const auto& r = page->shownResult();
    std::string line = "rider: result page: " + (r.songData ? r.songData->id : std::string("?")) +
                       " (" + LabelOf(page->songTypeDifficaultytext.Get()) + "), score " +
                       LabelOf(page->scoreText.Get());
    if (Active(page->newHighScoreHint.Get())) line += ", new best";
    line += ", hit rate " + LabelOf(page->comboRateText.Get());
    line += Active(page->fullComboSign.Get()) ? ", full combo" : ", no full combo";
    if (Active(page->perfectSign.Get())) line += ", flawless";
    lines.push_back(line);
    if (m_offerDeclined) lines.push_back("rider: the coin-double offer opened and was declined");

    std::string coins = "rider: coins";
    for (size_t i = 0; i < page->payments().size(); ++i) {
        const auto& p = page->payments()[i];
        // The first payment follows a space and the later ones a comma: amounts 50 and 20 give
        // "rider: coins +50 (...), +20 (...)".
        coins += (i ? ", +" : " +") + std::to_string(p.amount) + " (" + p.reason + ")";
    }
    if (page->payments().empty()) coins += " none";
    auto* bar = c->GetInjectionInstance<Game::UI_TopBar>();
    // The balance is the bar's text as drawn, so it agrees with the screen even if a stored number
    // differs.
    if (bar && bar->currencyBar.Get())
        coins += ", balance " + LabelOf(bar->currencyBar->juicyText.Get());
    lines.push_back(coins);

    if (bar) {
        std::string top = "rider: top bar: level " + LevelOf(bar->levelText.Get());
        if (m_levelUpTapped) top += " (up from " + m_levelBeforeUp + ")";
        top += ", experience " + LabelOf(bar->expText.Get());
        top += ", rank " + LabelOf(bar->leaderBoardRankText.Get());
        lines.push_back(top);
    }
    return lines;
}

}  // namespace rider
