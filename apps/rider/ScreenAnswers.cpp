#include "ScreenAnswers.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/screens/UI_MessageBox.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace rider {

namespace {

ViewSystem::ViewController* Controller() {
    auto* c = ViewSystem::ViewController::Instance.Get();
    return c && c->IsReady() ? c : nullptr;
}

// Counts the frames an overlay has been up; true once it has been up long enough.
bool UpLongEnough(ViewSystem::ViewController& c, const char* page, int& frames) {
    if (!c.IsViewPageExsit(page) || !c.IsOverPageLive(page, false)) {
        frames = 0;
        return false;
    }
    return ++frames > ScreenAnswers::kReadingFrames;
}

}  // namespace

std::optional<std::string> ScreenAnswers::Answer() {
    auto* c = Controller();
    if (!c) return std::nullopt;
    if (UpLongEnough(*c, Game::UI_MessageBox::kPage, m_boxFrames)) {
        auto* box = c->GetInjectionInstance<Game::UI_MessageBox>();
        if (box && !box->liveButtons().empty()) {
            auto* button = box->liveButtons().front().Get();
            auto* label = button ? button->gameObject()->Find("Text") : nullptr;
            auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
            if (button && button->Press()) {
                m_boxFrames = 0;
                return "rider: message box answered [" + (text ? text->text() : "") + "]";
            }
        }
    }
    if (UpLongEnough(*c, "Tutorial_NoteTap", m_tapLessonFrames)) {
        auto* element = c->GetViewPageElementByName("Tutorial_NoteTap", "Tutorial_NoteTap");
        auto* close = element ? element->gameObject()->Find("Close") : nullptr;
        auto* button = close ? close->GetComponent<engine::Button>() : nullptr;
        if (button && button->Press()) {
            m_tapLessonFrames = 0;
            return std::string("rider: the tap lesson closed");
        }
    }
    return std::nullopt;
}

}  // namespace rider
