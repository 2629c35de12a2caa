/*
 * Ties the store page's tab bar, scroll view and daily gifts together. A tab change from the bar
 * reaches OnTabChange, which shows the matching content, hands it to the scroll view and queues a
 * layout rebuild. Awake also installs the coin counter's shortcut callbacks, which are static and
 * are cleared again in OnDestroy. Parts are collected once, by Awake or by an earlier question
 * about claimable gifts.
 */
#include "game/screens/UI_StoreScrollView.h"

#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_CurrencyBar.h"
#include "game/screens/UI_StoreDailyItem.h"
#include "game/screens/UI_TabControl.h"

namespace Game {

namespace {
// The names of the tab contents below the scroll view's viewport, in tab order.
constexpr const char* kTabContentNames[] = {"Goods"};
}  // namespace

UI_StoreScrollView* UI_StoreScrollView::Instance() {
    auto* c = Controller();
    // Both the controller and its view data are needed before the table can be searched.
    if (!c || !c->viewSystemSaveData) return nullptr;
    // Asked without a store in the table, the controller would log at every dot refresh.
    bool listed = false;
    for (const auto& entry : c->viewSystemSaveData->uniqueViewElementTable)
        listed = listed || entry.type == "UI_StoreScrollView";
    return listed ? c->GetInjectionInstance<UI_StoreScrollView>() : nullptr;
}

void UI_StoreScrollView::FindParts() {
    if (m_partsFound) return;
    m_partsFound = true;
    auto* self = gameObject();
    FindPart(self, "Tabs", tabControl);
    FindPart(self, "Scroll", scrollRect);
    FindPart(self, "BtnDiscord", btnDiscord);
    FindPart(self, "BtnMail", btnMail);
    // Contents assigned beforehand are kept. Otherwise one handle is added per name, even for a
    // content that is not found, so that an index here stays equal to its tab's index.
    if (tabContants.empty()) {
        for (const char* name : kTabContentNames) {
            auto* o = self->Find(std::string("Scroll/Viewport/") + name);
            tabContants.emplace_back(engine::RectTransform::Of(o));
        }
    }
    if (auto* s = scrollRect.Get(); s && !s->viewport())
        s->SetViewport(engine::RectTransform::Of(self->Find("Scroll/Viewport")));
    // The argument `true` includes inactive objects, so gifts under a hidden tab are counted too.
    if (freeDaily.empty()) {
        for (auto* item : self->GetComponentsInChildren<UI_StoreDailyItem>(true))
            freeDaily.emplace_back(item);
    }
    CheckGifts();
}

// The insert fails for an id already seen, so the ids "a", "a", "b" log one error, at the second
// "a". Gifts without an id clash with each other in the same way.
void UI_StoreScrollView::CheckGifts() const {
    std::set<std::string> ids;
    for (const auto& handle : freeDaily) {
        const auto* item = handle.Get();
        if (!item) continue;
        // Both keep going: a shared id shares one claim stamp, a gift of no coins pays nothing.
        if (!ids.insert(item->id).second)
            engine::Log::Error("Store: two daily gifts have the id '" + item->id +
                               "'; they share one claim a day.");
        if (item->rewardAmount <= 0)
            engine::Log::Error("Store: the daily gift '" + item->id + "' pays " +
                               std::to_string(item->rewardAmount) + " coins.");
    }
}

void UI_StoreScrollView::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    // The callbacks below share this handle, so one that fires after the store is gone does
    // nothing.
    engine::Handle<UI_StoreScrollView> self(this);
    if (auto* tab = tabControl.Get())
        tab->OnTabChange.AddListener([self] {
            if (auto* me = self.Get()) me->OnTabChange();
        });
    if (auto* b = btnDiscord.Get()) b->onClick().AddListener([] { ScreenLinks::OpenDiscord(); });
    if (auto* b = btnMail.Get()) b->onClick().AddListener([] { ScreenLinks::OpenGoogleForm(); });
    UI_CurrencyBar::ShowStoreGoods = [self] {
        if (auto* me = self.Get()) me->ChangePageTo(StoreTabs::Goods);
    };
    UI_CurrencyBar::ScrollStoreToTop = [self] {
        auto* me = self.Get();
        if (auto* s = me ? me->scrollRect.Get() : nullptr) s->SetVerticalNormalizedPosition(0);
    };
    // The listener hears only later changes, so the starting tab is applied here by hand.
    OnTabChange();
}

void UI_StoreScrollView::OnDestroy() {
    // The shortcut's answers hold a handle to this store; a store made later installs its own.
    UI_CurrencyBar::ShowStoreGoods = nullptr;
    UI_CurrencyBar::ScrollStoreToTop = nullptr;
    ViewElementLifeCycle::OnDestroy();
}

void UI_StoreScrollView::ChangePageTo(StoreTabs storeTab) {
    if (auto* tab = tabControl.Get()) tab->ChangeTo(static_cast<int>(storeTab));
}

// May be asked before the page wakes: the parts are collected here if needed, and each gift loads
// its own stamp. The search stops at the first claimable gift.
bool UI_StoreScrollView::GetIsNeedNotify() {
    FindParts();
    for (auto& item : freeDaily)
        if (auto* live = item.Get(); live && live->CheckIsAvailable()) return true;
    return false;
}

void UI_StoreScrollView::OnTabChange() {
    // Without a tab bar the first tab, Goods, counts as selected.
    const int selected = tabControl.Get() ? tabControl->currentSelectedToggleIndex : 0;
    currentStoreTabs = static_cast<StoreTabs>(selected);
    engine::RectTransform* shown = nullptr;
    // A selected index with no content hides the others and leaves `shown` null; the scroll view
    // then keeps the content it had.
    for (size_t i = 0; i < tabContants.size(); ++i) {
        auto* content = tabContants[i].Get();
        if (!content) continue;
        const bool on = static_cast<int>(i) == selected;
        content->gameObject()->SetActive(on);
        if (on) shown = content;
    }
    if (auto* s = scrollRect.Get()) {
        // The content is set before the position, because the position is relative to the
        // content's size.
        if (shown) s->SetContent(shown);
        s->SetVerticalNormalizedPosition(1);
    }
    if (gameObject()->activeInHierarchy())
        StartCoroutine(RebuildNextFrame(engine::Handle<UI_StoreScrollView>(this)));
}

// Static, with a handle instead of `this`, because the store may be destroyed during the frame it
// waits.
engine::Block UI_StoreScrollView::RebuildNextFrame(engine::Handle<UI_StoreScrollView> self) {
    co_yield nullptr;
    auto* me = self.Get();
    if (!me) co_return;
    // The tab is read after the wait, so two quick changes both rebuild the tab chosen last. A
    // negative value turns into a huge size_t and fails the range check below.
    auto index = static_cast<size_t>(me->currentStoreTabs);
    if (index < me->tabContants.size())
        if (auto* content = me->tabContants[index].Get())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

}  // namespace Game
