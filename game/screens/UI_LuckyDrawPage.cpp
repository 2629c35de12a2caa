/*
 * Runs the lucky-draw overlay from the button press to the granted prize. DoDraw asks the lucky
 * draw for a prize; its callback stops the idle wave and starts the spin, which walks the ring to
 * the prize's cell, hands the prize over to be granted and then restarts the idle wave.
 * animRoutine holds whichever of the two routines was started last. m_pendingPrize carries a drawn
 * prize through the spin, so that leaving or destroying the page midway still grants it through
 * GrantPending.
 */
#include "game/screens/UI_LuckyDrawPage.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/audio/AudioController.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_DrawItem.h"
#include "gamesystem/ApplicationController.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/utilitys/TweenEase.h"

namespace Game {

namespace {

// Null is accepted because the fade tweens pass what their handle yields, which is null once the
// image is gone.
void SetAlpha(engine::Graphic* g, float a) {
    if (!g) return;
    auto c = g->color();
    c.a = a;
    g->SetColor(c);
}

}  // namespace

engine::AnimationCurve UI_LuckyDrawPage::DefaultSpinInterval() {
    // Quick at first, then slowing into the last cells.
    engine::AnimationCurve curve;
    curve.AddKey(0.0f, 0.05f);
    curve.AddKey(0.6f, 0.08f);
    curve.AddKey(0.9f, 0.2f);
    curve.AddKey(1.0f, 0.4f);
    return curve;
}

// Step i bounces cell (start + i) % cells, so the last one is (start + steps - 1) % cells, which
// equals target when twice the passes is a multiple of cells. With start 3, target 7, 30 passes
// and 10 cells, back is 27 % 10 = 7 and the result is 7 + 30 + 7 - 9 = 35; the last step lands on
// (3 + 34) % 10 = 7.
int UI_LuckyDrawPage::SpinSteps(int start, int target, int passes, int cells) {
    // The second modulo keeps back within 0 to cells - 1 even when start exceeds passes.
    const int back = ((passes - start) % cells + cells) % cells;
    return target + passes + back - (cells - 1);
}

int UI_LuckyDrawPage::PickStartCell(int cells) {
    return engine::Random::Range(0, cells);
}

void UI_LuckyDrawPage::FindParts() {
    auto* root = gameObject();
    FindPart(root, "DrawingBG", drawingBG);
    FindPart(root, "Times/Count", todayTimesText);
    FindPart(root, "BtnDraw/Label", btnDrawText);
    FindPart(root, "BtnDraw", btnDraw);
    FindPart(root, "BtnBack", btnBack);
    FindPart(root, "BtnInfo", btnInfo);
    FindPart(root, "BtnDraw", btnDrawTween);
    FindPart(root, "Items", drawItemsRoot);
    // Child order becomes ring order, and Awake pairs it with PrizeOrder by index, so moving a
    // child changes the prize its cell stands for.
    if (drawItems.empty()) {
        if (auto* items = drawItemsRoot.Get()) {
            auto* ring = items->transform();
            for (int i = 0; i < ring->childCount(); ++i) {
                if (auto* cell = ring->GetChild(i)->gameObject()->GetComponent<UI_DrawItem>())
                    drawItems.emplace_back(cell);
            }
        }
    }
}

// Looked up on first use and again while it is still null, so callers must handle a null result.
LuckyDrawSystem* UI_LuckyDrawPage::System() {
    if (!luckyDrawSystem) {
        auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
        if (app) luckyDrawSystem = app->GetAssetLifeCycle<LuckyDrawSystem>();
    }
    return luckyDrawSystem;
}

void UI_LuckyDrawPage::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    engine::Handle<UI_LuckyDrawPage> self(this);
    if (auto* b = btnDraw.Get())
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->DoDraw();
        });
    if (auto* b = btnBack.Get())
        b->onClick().AddListener([] {
            if (auto* c = Controller()) {
                c->LeaveOverlayViewPage(kPage);
                c->ChangePage(lastPage);
            }
        });
    if (auto* b = btnInfo.Get())
        b->onClick().AddListener([] {
            if (auto* c = Controller()) c->ShowOverlayViewPage(PageNames::kLuckyDrawInfo);
        });
    // A wrong count is only logged; the loop below then pairs as many cells as both lists have.
    if (drawItems.size() != static_cast<size_t>(kCells))
        engine::Log::Error("UI_LuckyDrawPage has " + std::to_string(drawItems.size()) +
                           " cells; the ring needs " + std::to_string(kCells));
    auto* system = System();
    if (!audioController) {
        auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
        if (app) audioController = app->GetComponentLifeCycle<AudioController>();
    }
    for (size_t i = 0; i < drawItems.size() && i < LuckyDrawSystem::PrizeOrder.size(); ++i) {
        if (auto* cell = drawItems[i].Get()) {
            cell->itemType = LuckyDrawSystem::PrizeOrder[i];
            cell->luckyDrawSystem = system;
            if (!cell->audioController) cell->audioController = audioController;
        }
    }
}

void UI_LuckyDrawPage::Open() {
    auto* c = Controller();
    if (!c) return;
    // Must happen before ChangePage below, after which the current page would be the plain
    // background.
    if (c->currentViewPage && c->currentViewPage->name != PageNames::kSolidBG)
        lastPage = c->currentViewPage->name;
    c->ShowOverlayViewPage(kPage);
    c->ChangePage(PageNames::kSolidBG);
}

void UI_LuckyDrawPage::OnBeforeShow() {
    ViewElementLifeCycle::OnBeforeShow();
    // The plain background a draw opens over is not a page to return to.
    if (auto* c = Controller();
        c && c->currentViewPage && c->currentViewPage->name != PageNames::kSolidBG)
        lastPage = c->currentViewPage->name;
    if (auto* bg = drawingBG.Get()) bg->gameObject()->SetActive(false);
}

void UI_LuckyDrawPage::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    PlaySpinIdleAnim();
    RefreshAllItems();
    RefreshView();
}

void UI_LuckyDrawPage::OnBeforeLeave() {
    ViewElementLifeCycle::OnBeforeLeave();
    if (audioController) audioController->StopPreviewMusic();
}

void UI_LuckyDrawPage::OnStartLeave() {
    ViewElementLifeCycle::OnStartLeave();
    // The spin is stopped first so that it cannot go on to grant the same prize itself.
    StopItemsAnim();
    GrantPending();
}

// Also covers destruction without a leave; after a normal leave the pending prize is already empty
// and nothing is granted twice.
void UI_LuckyDrawPage::OnDestroy() {
    StopItemsAnim();
    GrantPending();
}

void UI_LuckyDrawPage::GrantPending() {
    if (!m_pendingPrize) return;
    const Prize prize = *m_pendingPrize;
    // Cleared before the grant starts, so a later call finds nothing. The routine host runs the
    // grant because this page's own routines may end with it.
    m_pendingPrize.reset();
    auto* system = System();
    auto* host = QuillbeamGames::RoutineManager::Instance();
    if (!system || !host) {
        engine::Log::Error("UI_LuckyDrawPage: the drawn " + LuckyDrawSystem::PrizeName(prize) +
                           " cannot be granted (no lucky draw or routine host)");
        return;
    }
    host->StartCoroutine(system->ShowGetPrizeAnimation(prize));
}

void UI_LuckyDrawPage::DoDraw() {
    auto* system = System();
    // A press during a spin is ignored, which keeps m_pendingPrize from being overwritten.
    if (!system || m_spinning) return;
    engine::Handle<UI_LuckyDrawPage> self(this);
    // The lucky draw is an asset of the application controller and outlives the page.
    system->DrawPrize([self, system](std::optional<Prize> prize) {
        if (!prize) return;
        auto* me = self.Get();
        if (!me || !me->gameObject()->activeInHierarchy()) {
            // The page went while the ad played: the prize is granted without its spin.
            if (auto* host = QuillbeamGames::RoutineManager::Instance())
                host->StartCoroutine(system->ShowGetPrizeAnimation(*prize));
            return;
        }
        // StopItemsAnim clears m_spinning and stops animRoutine, so it has to run before the spin
        // sets both.
        me->StopItemsAnim();
        me->PlaySpinDrawingAnim(*prize);
        me->DrawingHideObj(true);
    });
}

void UI_LuckyDrawPage::PlaySpinIdleAnim() {
    if (animRoutine) StopCoroutine(animRoutine);
    animRoutine = StartCoroutine(SpinIdleAnimRoutine(engine::Handle<UI_LuckyDrawPage>(this)));
}

void UI_LuckyDrawPage::PlaySpinDrawingAnim(Prize prize) {
    if (animRoutine) StopCoroutine(animRoutine);
    // Both are set before the routine starts, so a leave during the spin finds the prize.
    m_pendingPrize = prize;
    m_spinning = true;
    animRoutine =
        StartCoroutine(SpinDrawingAnimRoutine(engine::Handle<UI_LuckyDrawPage>(this), prize));
}

// Leaves m_pendingPrize alone, because the leave and destroy paths grant it right after this call.
void UI_LuckyDrawPage::StopItemsAnim() {
    if (animRoutine) {
        StopCoroutine(animRoutine);
        animRoutine.reset();
    }
    m_spinning = false;
    for (auto& h : drawItems)
        if (auto* cell = h.Get()) cell->StopAnim();
}

void UI_LuckyDrawPage::RefreshAllItems() {
    auto* system = System();
    for (auto& h : drawItems) {
        if (auto* cell = h.Get()) {
            cell->luckyDrawSystem = system;
            cell->RefreshView();
        }
    }
}

void UI_LuckyDrawPage::SetBadge(bool shown) {
    if (auto* t = todayTimesText.Get()) {
        if (auto* parent = t->transform()->parent()) parent->gameObject()->SetActive(shown);
    }
}

void UI_LuckyDrawPage::DrawingHideObj(bool hide) {
    if (auto* b = btnDraw.Get()) b->gameObject()->SetActive(!hide);
    if (auto* b = btnBack.Get()) b->gameObject()->SetActive(!hide);
    if (auto* t = todayTimesText.Get()) t->gameObject()->SetActive(!hide);
    auto* system = System();
    // While hiding, the first operand already settles the result; afterwards the badge returns
    // only if draws are left.
    SetBadge(!hide && system && system->LeftDrawTimes() > 0);
}

void UI_LuckyDrawPage::RefreshView() {
    auto* system = System();
    const int left = system ? system->LeftDrawTimes() : 0;
    if (auto* b = btnDraw.Get()) b->SetInteractable(left > 0);
    if (auto* t = btnDrawText.Get())
        t->SetText(engine::LocalizationManager::GetTranslation(left <= 0 ? "LuckyDraw_Over"
                                                                         : "LuckyDraw_Action"));
    if (auto* t = todayTimesText.Get()) t->SetText(std::to_string(left));
    SetBadge(left > 0);
    if (auto* tween = btnDrawTween.Get()) {
        if (left <= 0) {
            tween->Pause();
            // Pausing alone would leave the button at whatever scale the tween had reached.
            tween->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        } else {
            tween->Play();
        }
    }
}

engine::Block UI_LuckyDrawPage::SpinIdleAnimRoutine(engine::Handle<UI_LuckyDrawPage> self) {
    auto* me = self.Get();
    if (!me) co_return;
    const size_t n = me->drawItems.size();
    // Opposite cells bounce together: with 10 cells the pairs are 0 and 5, 1 and 6, up to 4 and 9,
    // started 0.35 s apart by default. The loop runs once and then the routine ends.
    for (size_t i = 0; i < n / 2; ++i) {
        // The component can go away during a wait, so the handle is read anew after each one.
        me = self.Get();
        if (!me) co_return;
        for (size_t k : {i, i + n / 2}) {
            if (auto* cell = me->drawItems[k].Get())
                cell->PlayBounceAnim(me->idleItemAnimPower, me->idleItemAnimTime, true,
                                     me->idleItemAnimInterval, false, false);
        }
        co_yield std::make_shared<engine::WaitForSeconds>(me->idleItemAnimInterval);
    }
}

engine::Block UI_LuckyDrawPage::SpinDrawingAnimRoutine(engine::Handle<UI_LuckyDrawPage> self,
                                                       Prize prize) {
    auto* me = self.Get();
    if (!me) co_return;
    const int n = static_cast<int>(me->drawItems.size());
    if (n == 0) co_return;
    // PrizeOrder indexes are cell indexes, as Awake assigned them; t is the cell the spin must end
    // on.
    int t = 0;
    for (int i = 0; i < static_cast<int>(LuckyDrawSystem::PrizeOrder.size()); ++i)
        if (LuckyDrawSystem::PrizeOrder[static_cast<size_t>(i)] == prize) t = i;
    auto& tweens = engine::TweenManager::Current();
    if (auto* bg = me->drawingBG.Get()) {
        bg->gameObject()->SetActive(true);
        SetAlpha(bg, 0.0f);
        engine::Handle<engine::Image> h(bg);
        // Killing the previous tween first keeps two fades from writing the same alpha.
        me->m_bgTween.Kill();
        me->m_bgTween =
            tweens.Value(0.0f, kDrawingBGAlpha, 1.0f, [h](float a) { SetAlpha(h.Get(), a); });
    }
    if (auto* root = me->drawItemsRoot.Get()) {
        me->m_rootTween.Kill();
        me->m_rootTween =
            engine::ScaleTo(*root->transform(), kItemsRootScale, me->spinDrawingItemRootAnimTime)
                .SetEase(QuillbeamGames::EaseUtility::TweenEase(
                    QuillbeamGames::EaseStyle::SineEaseInOut));
    }
    const int s = PickStartCell(n);
    const int steps = SpinSteps(s, t, me->spinDrawingPassCount, n);
    for (int i = 0; i < steps; ++i) {
        me = self.Get();
        if (!me) co_return;
        const bool last = i == steps - 1;
        if (auto* cell = me->drawItems[static_cast<size_t>((s + i) % n)].Get())
            cell->PlayBounceAnim(me->spinDrawingItemAnimPower, me->spinDrawingItemAnimTime, false,
                                 0.0f, last, true);
        // Progress runs from 1 / steps to 1, so the last wait takes the curve's end value, 0.4 s
        // by default.
        const float wait =
            me->spinDrawingInterval.Evaluate(static_cast<float>(i + 1) / static_cast<float>(steps));
        co_yield std::make_shared<engine::WaitForSeconds>(wait);
    }
    co_yield std::make_shared<engine::WaitForSeconds>(0.5f);
    me = self.Get();
    if (!me) co_return;
    if (auto* root = me->drawItemsRoot.Get()) {
        me->m_rootTween.Kill();
        me->m_rootTween = engine::ScaleTo(*root->transform(), 1.0f, 0.5f)
                              .SetEase(QuillbeamGames::EaseUtility::TweenEase(
                                  QuillbeamGames::EaseStyle::QuintEaseOut));
    }
    // From here the prize is the lucky draw's to grant.
    me->m_pendingPrize.reset();
    if (auto* system = me->System()) co_yield system->ShowGetPrizeAnimation(prize);
    me = self.Get();
    if (!me) co_return;
    if (auto* bg = me->drawingBG.Get()) {
        engine::Handle<engine::Image> h(bg);
        me->m_bgTween.Kill();
        me->m_bgTween =
            tweens.Value(bg->color().a, 0.0f, 0.5f, [h](float a) { SetAlpha(h.Get(), a); });
    }
    me->m_spinning = false;
    // StopItemsAnim would stop this routine itself: the cells are stopped here, the idle wave
    // takes over as the page's routine.
    for (auto& h : me->drawItems)
        if (auto* cell = h.Get()) cell->StopAnim();
    // Replaces the handle to this still running routine, so a later StopItemsAnim stops the idle
    // wave instead.
    me->animRoutine = me->StartCoroutine(SpinIdleAnimRoutine(self));
    me->RefreshAllItems();
    me->DrawingHideObj(false);
    // If that was the last draw, this disables the button that has just reappeared.
    me->RefreshView();
}

}  // namespace Game
