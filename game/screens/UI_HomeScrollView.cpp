/*
 * Ties the home page's top area and tab bar to the song list's scroll position, and wires the side
 * column and feedback cell to their screens. Awake finds the parts, reserves room for the top area
 * and subscribes to the scroller. Each scroll value then goes through SongScrollOnValueChanged,
 * which moves the top area before deciding where the tab bar belongs. The last value is kept so
 * that a new show can replay it.
 */
#include "game/screens/UI_HomeScrollView.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "game/PageNames.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_FirstGift.h"
#include "game/screens/UI_NavigationBar.h"
#include "game/screens/UI_SongListFull.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

namespace {

// The screen height of a transform's rectangle centre (its position when it has no rectangle
// placed on a canvas).
float ScreenHeight(engine::Transform& t) {
    if (auto* rect = engine::RectTransform::Of(t.gameObject())) {
        if (engine::UILayout::PlacementOf(*rect)) {
            const auto r = engine::UILayout::ScreenRectOf(*rect);
            return r.y + r.height * 0.5f;
        }
    }
    return t.position().y;
}

}  // namespace

// The search starts at the enclosing view element, or at this object when there is none. The
// scroller comes last because it is read from the list found above.
void UI_HomeScrollView::FindParts() {
    auto* element = GetComponentInParent<ViewSystem::ViewElement>();
    auto* root = element ? element->gameObject() : gameObject();
    FindPart(root, "List", ui_SongListFull);
    FindPart(root, "List/Top", topRect);
    FindPart(root, "List/Top/TabLocation", tabLocation);
    FindPart(root, "TabLocationFloat", tabLocationFloat);
    FindPart(root, "List/Top/BtnSkin", btnSkin);
    // The bar may already sit in the docked place, so both places are tried.
    if (!tabs.Get()) {
        auto* bar = root->Find("List/Top/TabLocation/Tabs");
        if (!bar) bar = root->Find("TabLocationFloat/Tabs");
        tabs.Reset(bar ? engine::RectTransform::Of(bar) : nullptr);
    }
    if (!songScroll.Get()) {
        if (auto* list = ui_SongListFull.Get()) songScroll.Reset(list->scroller());
    }
}

void UI_HomeScrollView::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    if (auto* b = btnSkin.Get()) {
        b->onClick().AddListener([] {
            auto* c = Controller();
            if (auto* bar = c ? c->GetInjectionInstance<UI_NavigationBar>() : nullptr)
                bar->GoToPage(PageNames::kSkin);
        });
    }
    if (auto* scroller = songScroll.Get()) {
        engine::Handle<UI_HomeScrollView> self(this);
        scroller->OnValueChanged([self](float value) {
            if (auto* me = self.Get()) me->SongScrollOnValueChanged(value);
        });
    }
    auto* list = ui_SongListFull.Get();
    auto* top = topRect.Get();
    // Padding equal to the top area's height keeps the first rows below it.
    if (list && top) {
        list->PaddingTop(top->sizeDelta().y);
        list->Relayout();
    }
}

void UI_HomeScrollView::Start() {
    if (auto* scroller = songScroll.Get()) scroller->SetPosition(0.0f);
}

void UI_HomeScrollView::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    UI_FirstGift::TryShow();
    SongScrollOnValueChanged(lastValue);
}

void UI_HomeScrollView::SongScrollOnValueChanged(float value) {
    lastValue = value;
    auto* scroller = songScroll.Get();
    auto* top = topRect.Get();
    // Converts the scroll value to a distance: value 2 with a viewport of 1000 and a sensitivity
    // of 4 gives 2 * 1000 / 4 = 500. A sensitivity of 0 would divide by zero, so the top area then
    // stays put.
    if (top && scroller && scroller->scrollSensitivity() != 0.0f)
        top->SetAnchoredPosition(
            {0.0f, value * scroller->viewportSize() / scroller->scrollSensitivity()});
    auto* bar = tabs.Get();
    auto* inner = tabLocation.Get();
    auto* docked = tabLocationFloat.Get();
    if (!bar || !inner || !docked) return;
    // Measured after the move above, since the inner place travels with the top area.
    const float innerY = ScreenHeight(*inner), dockedY = ScreenHeight(*docked);
    engine::Transform* holder = bar->gameObject()->transform()->parent();
    // Equal heights change nothing, and the holder test avoids reparenting the bar on every scroll
    // event. With the inner place at 1850 and the docked one at 1800 the bar docks; at 1790 it
    // returns.
    if (innerY > dockedY && holder != docked) {
        Dock(docked);
    } else if (innerY < dockedY && holder != inner) {
        Dock(inner);
    }
}

// The bar must exist, which the caller has checked. Its offsets are zeroed after the parent change
// so that it sits exactly at the new place.
void UI_HomeScrollView::Dock(engine::Transform* place) {
    auto* bar = tabs.Get();
    bar->SetParent(place, false);
    bar->SetAnchoredPosition({0.0f, 0.0f});
    bar->gameObject()->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void UI_HomeSideBtns::Awake() {
    ViewElementLifeCycle::Awake();
    if (!ve.Get()) ve.Reset(GetComponent<ViewSystem::ViewElement>());
    FindPart(gameObject(), kLuckyDrawPath, luckyDrawViewElement);
    if (auto* draw = luckyDrawViewElement.Get()) {
        if (auto* b = draw->GetComponent<engine::Button>())
            b->onClick().AddListener([] { ScreenLinks::OpenLuckyDraw(); });
    }
}

void UI_HomeSideBtns::OnChangedPage() {
    ViewElementLifeCycle::OnChangedPage();
    auto* c = Controller();
    if (!c) return;
    // The page test and the view state test below are independent, so one change can trigger both.
    if (c->currentViewPage && c->currentViewPage->name == PageNames::kStore) {
        if (auto* own = ve.Get()) own->OnLeave();
    }
    if (c->currentViewState && c->currentViewState->name == kWelcomeState) {
        if (auto* draw = luckyDrawViewElement.Get()) draw->OnShow(true);
    }
}

void UI_SongItemFeedback::Awake() {
    FindPart(gameObject(), "Discord", discordBtn);
    FindPart(gameObject(), "Mail", mailBtn);
    if (auto* b = discordBtn.Get()) b->onClick().AddListener([] { ScreenLinks::OpenDiscord(); });
    if (auto* b = mailBtn.Get()) b->onClick().AddListener([] { ScreenLinks::OpenGoogleForm(); });
}

}  // namespace Game
