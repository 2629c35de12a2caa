/*
 * Watches the continue page frame by frame and gives it one tap. Each call first checks that the
 * page is up, then whether an answer has been written, and only then considers tapping, so a tap
 * and the line reporting its outcome come from different calls. The frame count and the two flags
 * belong to one showing of the page.
 */
#include "ContinueAnswerer.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_ContinuePage.h"
#include "viewsystem/UIPlayerInput.h"
#include "viewsystem/ViewController.h"

namespace rider {

using Game::UI_ContinuePage;
using ViewSystem::UIPlayerInput;

ContinueAnswerer::ContinueAnswerer(engine::Engine& engine, bool accept)
    : m_hands(std::make_unique<UIPlayerInput>(engine)), m_accept(accept) {}

ContinueAnswerer::~ContinueAnswerer() = default;

std::optional<std::string> ContinueAnswerer::Answer() {
    auto* c = ViewSystem::ViewController::Instance.Get();
    // Leaving counts as up: the run starts the leave in the frame the answer is written.
    const bool up = c && c->IsReady() && c->IsViewPageExsit(UI_ContinuePage::kPage) &&
                    c->IsOverPageLive(UI_ContinuePage::kPage, true);
    if (!up) {
        m_frames = 0;
        // Clearing the flags here lets a later continue page be read, tapped and reported afresh.
        m_tapped = m_reported = false;
        return std::nullopt;
    }
    const auto& answer = Game::MainGamePlayData::isContinueResult;
    if (answer.has_value()) {
        if (m_reported) return std::nullopt;
        m_reported = true;
        // An answer without a tap from here is put down to the page's countdown.
        if (!m_tapped) return std::string("rider: all hearts lost: the continue page timed out");
        return std::string(*answer ? "rider: all hearts lost: continuing"
                                   : "rider: all hearts lost: giving up");
    }
    // With kReadingFrames at 30, the first 30 calls only count and the 31st is the earliest that
    // can tap.
    if (m_tapped || ++m_frames <= kReadingFrames || m_hands->Busy() ||
        !c->IsOverPageLive(UI_ContinuePage::kPage, false))
        return std::nullopt;
    auto* button = UIPlayerInput::Find(UI_ContinuePage::kPage, UI_ContinuePage::kPage,
                                       m_accept ? "AdBtn" : "NoBtn");
    if (!button) return std::nullopt;
    // The hand comes off the screen first (the event system follows one finger); the tap comes
    // in a later frame.
    std::vector<int> down;
    for (const auto& touch : engine::Input::touches()) {
        const bool lifted =
            touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        if (touch.fingerId != UIPlayerInput::kFinger && !lifted) down.push_back(touch.fingerId);
    }
    if (!down.empty()) {
        for (int finger : down) engine::Input::TouchUp(finger);
        return std::nullopt;
    }
    if (!UIPlayerInput::WhyNotPressable(*button).empty()) return std::nullopt;
    // The result is kept, so a tap that was not accepted leaves m_tapped false and is tried again
    // next frame.
    m_tapped = m_hands->TapAt(*button);
    return std::nullopt;
}

}  // namespace rider
