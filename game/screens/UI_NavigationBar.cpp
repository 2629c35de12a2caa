/*
 * Switches between the five navigation pages and keeps the bar's look in step with the choice.
 * Clicks and next or previous moves end in the two-argument GoToPage, which checks the index and
 * the page controller, requests the page, then has MoveBackground store currentIndex and rebuild
 * the selection tweens. The tweens are built once per switch, while Update reads currentIndex
 * every frame to slide the centre piece and stretch the side pieces. FindParts has to run first:
 * with NavBtns empty, GoToPage refuses every index.
 */
#include "game/screens/UI_NavigationBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/audio/AudioController.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_NavBtn.h"
#include "game/screens/UI_NavSlideHint.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "viewsystem/PageChanger.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewController.h"

namespace Game {

using QuillbeamGames::GameSystem::ApplicationController;
using ViewSystem::ViewController;

namespace {

std::string CurrentPageName() {
    auto* c = Controller();
    return c && c->currentViewPage ? c->currentViewPage->name : "";
}

// A full page request that waits for a change under way to finish.
void RequestFullPage(const std::string& pageName) {
    using ViewSystem::FullPageChangerExtension;
    using ViewSystem::PageChangerExtension;
    if (!Controller()) return;
    auto request = FullPageChangerExtension::SetPage(
        ViewSystem::ViewControllerBase::FullPageChanger(), pageName);
    FullPageChangerExtension::Show(PageChangerExtension::SetWaitPreviousPageFinish(request, true));
}

// A finger or the left mouse button counts, so dragging works the same with touch and mouse.
// MoveCentrePiece uses this to choose between following the drag and easing.
bool PointerHeld() {
    return engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0);
}

// Reads the whole position back and changes y alone, so x and z keep their values. A null rect is
// accepted because a tween may still run after its target is gone.
void SetAnchoredY(engine::RectTransform* rect, float y) {
    if (!rect) return;
    auto p = rect->anchoredPosition3D();
    p.y = y;
    rect->SetAnchoredPosition3D(p);
}

// Null in gives null out, which lets JoinSelectionTweens list the circle and the icon without
// testing either first.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? engine::RectTransform::Of(c->gameObject()) : nullptr;
}

}  // namespace

// The position in this array is the page index that currentIndex and NavBtns also use. Reordering
// the names therefore means reordering Btn0 to Btn4 as well.
std::array<std::string, UI_NavigationBar::kPageCount> UI_NavigationBar::navPageNames() {
    return {PageNames::kStore, PageNames::kSkin, PageNames::kSongListFull, PageNames::kBattle,
            PageNames::kWorkshop};
}

int UI_NavigationBar::GetIndexWithPageName(const std::string& pageName) {
    const auto names = navPageNames();
    const auto it = std::find(names.begin(), names.end(), pageName);
    if (it == names.end()) {
        engine::Log::Error("Page Name Not Found!");
        return 0;
    }
    const int index = static_cast<int>(it - names.begin());
    engine::Log::Info("GetIndexWithPageName\xEF\xBC\x9A" + pageName + " / " +
                      std::to_string(index));
    return index;
}

void UI_NavigationBar::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
}

void UI_NavigationBar::FindParts() {
    // Awake and OnStartShow both call this, and the flag makes the second call free. It is set
    // before the search, so a part missing the first time is not looked for again.
    if (m_inited) return;
    m_inited = true;
    auto* root = gameObject();
    FindPart(root, "BgL", navBgLRect);
    FindPart(root, "BgCenter", navBgCenterRect);
    FindPart(root, "BgR", navBgRRect);
    FindPart(root, "Buttons", NavBtnRoot);
    // A list that already has entries is kept as it is; the search by name only fills an empty
    // one. Positions count the buttons found, so all of Btn0 to Btn4 must exist for list position
    // and page index to agree.
    if (NavBtns.empty() && NavBtnRoot.Get()) {
        for (int i = 0; i < kPageCount; ++i) {
            engine::Handle<UI_NavBtn> btn;
            const std::string path = "Btn" + std::to_string(i);
            FindPart(NavBtnRoot.Get(), path.c_str(), btn);
            if (btn.Get()) NavBtns.push_back(btn);
        }
    }
    for (size_t i = 0; i < NavBtns.size(); ++i) {
        if (auto* b = NavBtns[i].Get()) b->Init(static_cast<int>(i), this);
    }
}

AudioController* UI_NavigationBar::Audio() const {
    // An assigned controller wins. Otherwise the lookup is repeated on every call and not stored,
    // so a null answer early on does not stick.
    if (audioController) return audioController;
    auto* app = ApplicationController::Instance;
    return app ? app->GetComponentLifeCycle<AudioController>() : nullptr;
}

bool UI_NavigationBar::GoToPage(const std::string& pageName) {
    return GoToPage(GetIndexWithPageName(pageName));
}

bool UI_NavigationBar::GoToPage(int index) {
    // The name is read only for an index inside the list.
    if (index < 0 || index >= kPageCount) return false;
    return GoToPage(index, navPageNames()[static_cast<size_t>(index)]);
}

bool UI_NavigationBar::GoToPage(int index, const std::string& pageName) {
    // Tests against the buttons present, not kPageCount, because the index is used on NavBtns from
    // here on.
    if (index < 0 || index >= static_cast<int>(NavBtns.size())) return false;
    // The bar already stands at this index, so nothing moves. The page may still differ, for
    // example when a full page outside the bar was opened while currentIndex stayed at 2; then
    // only the page is requested. The result is false because the selection did not change.
    if (index == currentIndex) {
        // The page controller ignores a request for the page already shown.
        if (CurrentPageName() != pageName) RequestFullPage(pageName);
        return false;
    }
    auto* c = Controller();
    // This test comes before the page request and before currentIndex changes, so a tap refused
    // during a transition leaves bar and page as they were.
    if (c && c->IsPageTransition()) return false;
    TweenHintBack();
    RequestFullPage(pageName);
    MoveBackground(index, kMoveTime);
    if (auto* audio = Audio()) {
        audio->TweenLowpass(index != 0, true);
        audio->StopPreviewMusic();
    }
    return true;
}

void UI_NavigationBar::OnNavBtnClick(int index) {
    auto* c = Controller();
    if (c && c->HasOverlayPageLive()) return;
    GoToPage(index);
}

void UI_NavigationBar::MoveBackground(int index, float time) {
    currentIndex = index;
    // The running sequence is killed before JoinSelectionTweens overwrites the handle; otherwise
    // two sequences could pull at the same heights and scales.
    moveSequence.Kill();
    for (auto& b : NavBtns) {
        if (auto* btn = b.Get()) btn->RefreshView();
    }
    JoinSelectionTweens(index, time);
}

// Joins all tweens into one sequence so they run side by side. With index 2 and the default
// heights, button 2's circle grows to scale 1 and rises with its icon to y 2, while the other
// circles shrink to 0 and sink with their icons to y -42. The heights start from the present
// value, so an interrupted move carries on from where it stood.
void UI_NavigationBar::JoinSelectionTweens(int index, float time) {
    auto& tweens = engine::TweenManager::Current();
    moveSequence = tweens.CreateSequence();
    for (size_t i = 0; i < NavBtns.size(); ++i) {
        auto* btn = NavBtns[i].Get();
        if (!btn) continue;
        const bool selected = static_cast<int>(i) == index;
        const float y = selected ? NavIconYSelected : NavIconYNormal;
        if (auto* circle = btn->ImageCircle.Get()) {
            const float s = selected ? 1.0f : 0.0f;
            moveSequence.Join(
                engine::ScaleTo(*circle->transform(), engine::Vector3{s, s, s}, time));
        }
        for (auto* rect : {RectOf(btn->ImageCircle.Get()), RectOf(btn->Image.Get())}) {
            if (!rect) continue;
            // The setter captures a handle and not the raw pointer, because the rectangle may be
            // destroyed while the tween runs. SetAnchoredY then gets null and does nothing.
            engine::Handle<engine::RectTransform> h(rect);
            moveSequence.Join(tweens.Value(rect->anchoredPosition().y, y, time,
                                           [h](float v) { SetAnchoredY(h.Get(), v); }));
        }
    }
    // An index outside the list has already sent every button towards its unselected pose above.
    // Only the tint and the caption fade need a real selected button.
    if (index < 0 || index >= static_cast<int>(NavBtns.size())) return;
    auto* btn = NavBtns[static_cast<size_t>(index)].Get();
    if (!btn) return;
    if (auto* icon = btn->Image.Get())
        moveSequence.Join(engine::ColorTo(*icon, IconColorSelected, time));
    if (auto* caption = btn->Text.Get()) moveSequence.Join(engine::FadeTo(*caption, 0.0f, time));
}

// Replays the pose for the stored currentIndex without requesting a page, so showing the bar never
// changes the selection.
void UI_NavigationBar::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    FindParts();
    moveSequence.Kill();
    JoinSelectionTweens(currentIndex, kMoveTime);
}

// Goes by the page now current and not by currentIndex, so a page opened without the bar sets the
// filter too: off on kSongListFull, on elsewhere.
void UI_NavigationBar::OnChangedPage() {
    ViewElementLifeCycle::OnChangedPage();
    if (auto* audio = Audio())
        audio->TweenLowpass(CurrentPageName() != PageNames::kSongListFull, true);
}

// The width is measured again each frame because the layout can change. It has to be done before
// MoveCentrePiece, which derives the right piece's width from navWidth.
void UI_NavigationBar::Update() {
    if (auto* root = NavBtnRoot.Get()) {
        if (auto* rect = engine::RectTransform::Of(root)) {
            const float w = rect->rect().width;
            if (w != navWidth) navWidth = w;
        }
    }
    MoveCentrePiece();
}

void UI_NavigationBar::MoveCentrePiece() {
    auto* centre = navBgCenterRect.Get();
    if (!centre || currentIndex < 0 || currentIndex >= static_cast<int>(NavBtns.size())) return;
    auto* btn = NavBtns[static_cast<size_t>(currentIndex)].Get();
    auto* btnRect = btn ? btn->rectTransform.Get() : nullptr;
    if (!btnRect) return;
    const float width = centre->sizeDelta().x;
    // The centre piece's x is its left edge, so half its width is taken off the button's x to
    // centre it there. A button at 500 and a width of 200 give 400.
    navTargetPosition = btnRect->anchoredPosition().x - width * 0.5f;
    const float aim = navTargetPosition + previewAmount;
    auto p = centre->anchoredPosition3D();
    // While held, the piece sits exactly at the aim and follows previewAmount without lag. After
    // release it eases from wherever the drag left it.
    if (PointerHeld()) {
        p.x = aim;
    } else {
        // 15 % of the gap closes per 1/60 s, whatever the frame rate.
        const float dt = QuillbeamGames::GlobalTimer::deltaTime();
        // The power keeps the motion equal at different frame rates: at 1/30 s, 0.85 squared is
        // 0.7225, so about 28 % of the gap closes, the same as two steps of 1/60 s. The clamp
        // keeps the piece from overshooting the aim.
        const float t = std::clamp(1.0f - std::pow(0.85f, dt * 60.0f), 0.0f, 1.0f);
        p.x += (aim - p.x) * t;
    }
    centre->SetAnchoredPosition3D(p);
    // The side pieces follow the centre's present x, not its target, so no gap opens while it
    // glides. Each reaches 4 units under the centre: with a bar of 1000, x 400 and width 200, both
    // become 404 wide.
    leftTargetWidth = p.x + 4.0f;
    rightTargetWidth = navWidth - p.x - width + 4.0f;
    if (auto* l = navBgLRect.Get()) l->SetSizeDelta({leftTargetWidth, l->sizeDelta().y});
    if (auto* r = navBgRRect.Get()) r->SetSizeDelta({rightTargetWidth, r->sizeDelta().y});
}

engine::Transform* UI_NavigationBar::GetItemTransformByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(NavBtns.size())) return nullptr;
    auto* btn = NavBtns[static_cast<size_t>(index)].Get();
    auto* button = btn ? btn->Button.Get() : nullptr;
    return button ? button->transform() : nullptr;
}

void UI_NavigationBar::PlayVfxOnIndex(int index) {
    if (index < 0 || index >= static_cast<int>(NavBtns.size())) return;
    if (auto* btn = NavBtns[static_cast<size_t>(index)].Get()) btn->PlayVfx();
}

bool UI_NavigationBar::CheckIsInAvaliablePage() {
    const auto names = navPageNames();
    return std::find(names.begin(), names.end(), CurrentPageName()) == names.end();
}

// Returns currentIndex itself when no later page is open, and at the last page the loop does not
// run at all. RefreshSlideState reads an unchanged index as having nowhere to go.
int UI_NavigationBar::FindNextAvaliablePageIndex() const {
    const auto open = GetPageAvaliable();
    for (int i = currentIndex + 1; i < kPageCount; ++i) {
        if (open[static_cast<size_t>(i)]) return i;
    }
    return currentIndex;
}

int UI_NavigationBar::FindPeriousAvaliablePageIndex() const {
    const auto open = GetPageAvaliable();
    for (int i = currentIndex - 1; i >= 0; --i) {
        if (open[static_cast<size_t>(i)]) return i;
    }
    return currentIndex;
}

// Both neighbour searches skip a false entry: with false at position 3, moving on from 2 would
// land on 4. Clicks do not consult this table.
std::array<bool, UI_NavigationBar::kPageCount> UI_NavigationBar::GetPageAvaliable() {
    return {true, true, true, true, true};
}

// Whichever way this ends, the swipe hint goes back: a started switch has already called
// TweenHintBack inside GoToPage, and a refused one, at the last page or during a transition, calls
// it here.
bool UI_NavigationBar::MoveToNext() {
    if (currentIndex < static_cast<int>(NavBtns.size()) - 1 &&
        GoToPage(FindNextAvaliablePageIndex()))
        return true;
    TweenHintBack();
    return false;
}

bool UI_NavigationBar::MoveToPerious() {
    if (currentIndex > 0 && GoToPage(FindPeriousAvaliablePageIndex())) return true;
    TweenHintBack();
    return false;
}

// A drag to the left leads to the next page and one to the right to the previous page. A direction
// of 0 matches neither test and gives Normal.
void UI_NavigationBar::RefreshSlideState(float direction) {
    auto* hint = UI_NavSlideHint::ExistingInstance();
    if (!hint) return;
    const bool none = (direction < 0 && FindNextAvaliablePageIndex() == currentIndex) ||
                      (direction > 0 && FindPeriousAvaliablePageIndex() == currentIndex);
    hint->slideState =
        none ? UI_NavSlideHint::SlideState::NotAvaliable : UI_NavSlideHint::SlideState::Normal;
}

void UI_NavigationBar::TweenHintBack() {
    if (auto* hint = UI_NavSlideHint::ExistingInstance()) hint->TweenBack();
}

}  // namespace Game
