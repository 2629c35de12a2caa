#include "ScreenAnswers.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/screens/UI_MessageBox.h"
#include "viewsystem/PageChangeReporter.h"
#include "viewsystem/UIPlayerInput.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace rider {

namespace {

constexpr const char* kTapLesson = "Tutorial_NoteTap";

ViewSystem::ViewController* Controller() {
    auto* c = ViewSystem::ViewController::Instance.Get();
    return c && c->IsReady() ? c : nullptr;
}

bool Up(ViewSystem::ViewController& c, const std::string& page) {
    return c.IsViewPageExsit(page) && c.IsOverPageLive(page, false);
}

// Counts the frames an overlay has been up; true once it has been up long enough.
bool UpLongEnough(ViewSystem::ViewController& c, const char* page, int& frames) {
    if (!Up(c, page)) {
        frames = 0;
        return false;
    }
    return ++frames > ScreenAnswers::kReadingFrames;
}

engine::Button* ButtonAbove(engine::GameObject* o) {
    for (; o; o = o->parent()) {
        if (auto* b = o->GetComponent<engine::Button>()) return b;
    }
    return nullptr;
}

}  // namespace

ScreenAnswers::ScreenAnswers() = default;

ScreenAnswers::~ScreenAnswers() {
    EndPress();
}

ScreenAnswers::Outcome ScreenAnswers::Answer(engine::Engine& engine,
                                             ViewSystem::PageChangeReporter& pages) {
    if (!m_hands) m_hands = std::make_unique<ViewSystem::UIPlayerInput>(engine);
    if (m_press) return Step();
    auto* c = Controller();
    if (!c) return {};
    if (UpLongEnough(*c, Game::UI_MessageBox::kPage, m_boxFrames)) {
        auto* box = c->GetInjectionInstance<Game::UI_MessageBox>();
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
    press.clicked = std::make_shared<bool>(false);
    if (auto* button = ButtonAbove(&target)) {
        press.button.Reset(button);
        // The listener goes with the press (EndPress), before the reporter could.
        press.listener = button->onClick().AddListener(
            [clicked = press.clicked, line = std::move(line), reporter = &pages] {
                if (*clicked) return;
                *clicked = true;
                reporter->Note(line);
            });
    }
    m_press = std::move(press);
    // The tap comes once the player's other fingers have left the screen.
    m_hands->LiftOtherFingers();
}

ScreenAnswers::Outcome ScreenAnswers::Step() {
    Press& press = *m_press;
    Outcome out;
    if (m_hands->Busy()) return out;
    if (!press.tapped) {
        auto* c = Controller();
        engine::GameObject* target = press.target.Get();
        if (!c || !target || !Up(*c, press.page)) {  // it went by itself meanwhile
            m_hands->PutBackLiftedFingers();
            EndPress();
            return {};
        }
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
    if (!*press.clicked) out.error = "the tap on " + press.what + " pressed nothing";
    EndPress();
    return out;
}

void ScreenAnswers::EndPress() {
    if (!m_press) return;
    if (auto* button = m_press->button.Get()) button->onClick().RemoveListener(m_press->listener);
    m_press.reset();
}

}  // namespace rider
