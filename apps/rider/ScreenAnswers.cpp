/*
 * Answers the pages a run opens by tapping their buttons, with one press in progress at a time.
 * Answer counts how long each page has been up and, when one is due, Begin records the target,
 * listens for its click and lifts the other fingers. Later calls go to Step, which taps once the
 * hands are free and, when they are free again, checks that the click arrived. The continue page's
 * answer is told separately, by watching the run data, because its countdown can give it too.
 */
#include "ScreenAnswers.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_ContinuePage.h"
#include "game/screens/UI_MessageBox.h"
#include "viewsystem/PageChangeReporter.h"
#include "viewsystem/UIPlayerInput.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace rider {

using Game::MainGamePlayData;
using Game::UI_ContinuePage;

namespace {

constexpr const char* kTapLesson = "Tutorial_NoteTap";

using Game::Controller;

// The false excludes a page that is already leaving, where a tap would come too late;
// TellContinueAnswer passes true for the opposite reason.
bool Up(ViewSystem::ViewController& c, const std::string& page) {
    return c.IsViewPageExsit(page) && c.IsOverPageLive(page, false);
}

// Counts the frames an overlay has been up; true once it has been up long enough.
bool UpLongEnough(ViewSystem::ViewController& c, const char* page, int& frames) {
    // Going down resets the count, so a page that opens again gets its full reading time. With a
    // limit of 30, the 31st frame in a row is the first to return true.
    if (!Up(c, page)) {
        frames = 0;
        return false;
    }
    return ++frames > ScreenAnswers::kReadingFrames;
}

// The search starts at the object itself and climbs, so a child such as a caption finds the button
// it sits in.
engine::Button* ButtonAbove(engine::GameObject* o) {
    for (; o; o = o->parent()) {
        if (auto* b = o->GetComponent<engine::Button>()) return b;
    }
    return nullptr;
}

}  // namespace

ScreenAnswers::ScreenAnswers(bool acceptContinue) : m_acceptContinue(acceptContinue) {}

ScreenAnswers::~ScreenAnswers() {
    // A listener left on the button would keep a raw pointer to the reporter.
    EndPress();
}

ScreenAnswers::Outcome ScreenAnswers::Answer(engine::Engine& engine,
                                             ViewSystem::PageChangeReporter& pages) {
    if (!m_hands) m_hands = std::make_unique<ViewSystem::UIPlayerInput>(engine);
    // Comes before the early return below, so an answer written while a press is in progress is
    // still told in that frame.
    TellContinueAnswer(pages);
    if (m_press) return Step();
    auto* c = Controller();
    if (!c) return {};
    // The count comes first so that it advances whatever the flags say. The other two conditions
    // prevent a second press in the same show and a press after the countdown has answered.
    if (UpLongEnough(*c, UI_ContinuePage::kPage, m_continueFrames) && !m_continuePressed &&
        !MainGamePlayData::isContinueResult.has_value()) {
        m_continueFrames = 0;
        const char* name = m_acceptContinue ? "AdBtn" : "NoBtn";
        auto* element = c->GetViewPageElementByName(UI_ContinuePage::kPage, UI_ContinuePage::kPage);
        auto* button = element ? element->gameObject()->Find(name) : nullptr;
        if (!button) return {std::string("the continue page has no \"") + name + "\" button"};
        m_continuePressed = true;
        Begin(*button, UI_ContinuePage::kPage,
              std::string("the continue page's ") + (m_acceptContinue ? "accept" : "decline") +
                  " button",
              "", pages);
        return {};
    }
    if (UpLongEnough(*c, Game::UI_MessageBox::kPage, m_boxFrames)) {
        auto* box = c->GetInjectionInstance<Game::UI_MessageBox>();
        // With no live button yet this stays null and the count is not reset, so the box is tried
        // again next frame.
        auto* button =
            box && !box->liveButtons().empty() ? box->liveButtons().front().Get() : nullptr;
        if (button) {
            auto* label = button->gameObject()->Find("Text");
            auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
            const std::string caption = text ? text->text() : "";
            m_boxFrames = 0;
            Begin(*button->gameObject(), Game::UI_MessageBox::kPage,
                  "the message box's \"" + caption + "\"",
                  "rider: message box answered [" + caption + "]", pages);
            return {};
        }
    }
    if (UpLongEnough(*c, kTapLesson, m_tapLessonFrames)) {
        auto* element = c->GetViewPageElementByName(kTapLesson, kTapLesson);
        // Starting from zero means that a lesson still up after the press is answered again after
        // another full wait.
        m_tapLessonFrames = 0;
        auto* close = element ? element->gameObject()->Find("Close") : nullptr;
        if (!close) return {"the tap lesson's page has no close button (\"Close\")"};
        Begin(*close, kTapLesson, "the tap lesson's close button", "rider: the tap lesson closed",
              pages);
    }
    return {};
}

void ScreenAnswers::Begin(engine::GameObject& target, const std::string& page, std::string what,
                          std::string line, ViewSystem::PageChangeReporter& pages) {
    Press press;
    press.target.Reset(&target);
    press.page = page;
    press.what = std::move(what);
    // Shared with the listener, because `press` is moved into m_press below and a captured address
    // inside the local would dangle.
    press.clicked = std::make_shared<bool>(false);
    // Without a button at or above the target there is no listener, `clicked` stays false, and
    // Step reports that the tap pressed nothing.
    if (auto* button = ButtonAbove(&target)) {
        press.button.Reset(button);
        // The listener goes with the press (EndPress), before the reporter could.
        press.listener = button->onClick().AddListener(
            [clicked = press.clicked, line = std::move(line), reporter = &pages] {
                if (*clicked) return;
                *clicked = true;
                // The continue page passes an empty line, since TellContinueAnswer does the
                // telling there.
                if (!line.empty()) reporter->Note(line);
            });
    }
    m_press = std::move(press);
    // The tap comes once the player's other fingers have left the screen.
    m_hands->LiftOtherFingers();
}

ScreenAnswers::Outcome ScreenAnswers::Step() {
    // This refers into m_press, which EndPress clears, so messages are built before EndPress is
    // called and `press` is not used after it.
    Press& press = *m_press;
    Outcome out;
    if (m_hands->Busy()) return out;
    if (!press.tapped) {
        auto* c = Controller();
        engine::GameObject* target = press.target.Get();
        // A page that closed before the tap is not an error, but the fingers lifted for it still
        // have to go back.
        if (!c || !target || !Up(*c, press.page)) {  // it went by itself meanwhile
            m_hands->PutBackLiftedFingers();
            EndPress();
            return {};
        }
        // Tested now, not in Begin, because by this time the other fingers are up and cannot be
        // the obstacle.
        const std::string why = ViewSystem::UIPlayerInput::WhyNotPressable(*target);
        if (!why.empty()) {
            m_hands->PutBackLiftedFingers();
            out.error = press.what + " cannot be pressed: " + why;
            EndPress();
            return out;
        }
        m_hands->TapAt(*target);
        m_hands->PutBackLiftedFingers();
        press.tapped = true;
        return {};
    }
    // The hands are free for the second time: the tap and the putting back are over, so a click
    // that has not come will not come.
    if (!*press.clicked) out.error = "the tap on " + press.what + " pressed nothing";
    EndPress();
    return out;
}

void ScreenAnswers::TellContinueAnswer(ViewSystem::PageChangeReporter& pages) {
    auto* c = Controller();
    // Leaving counts as up: the run starts the leave in the frame the answer is written.
    if (!c || !c->IsViewPageExsit(UI_ContinuePage::kPage) ||
        !c->IsOverPageLive(UI_ContinuePage::kPage, true)) {
        // Cleared whenever the page is down, so that the next time it opens in the same run its
        // answer is told afresh.
        m_continuePressed = m_continueTold = false;
        return;
    }
    const auto& answer = MainGamePlayData::isContinueResult;
    if (!answer.has_value() || m_continueTold) return;
    m_continueTold = true;
    // An answer that appears with no press begun in this show came from the countdown.
    if (!m_continuePressed) {
        pages.Note("rider: all hearts lost: the continue page timed out");
    } else {
        pages.Note(*answer ? "rider: all hearts lost: continuing"
                           : "rider: all hearts lost: giving up");
    }
}

void ScreenAnswers::EndPress() {
    if (!m_press) return;
    // The handle is empty if the button was destroyed with its page, and then there is nothing to
    // remove the listener from.
    if (auto* button = m_press->button.Get()) button->onClick().RemoveListener(m_press->listener);
    m_press.reset();
}

}  // namespace rider
