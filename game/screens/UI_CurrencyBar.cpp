/*
 * Keeps a label in step with one currency record and holds a shared list of the counters on show.
 * Waking and each show try to find the coin record; binding subscribes to its change event, which
 * then drives the label, while a refresh writes the balance directly. A show enters the counter in
 * the list, and its leave or destruction takes it out. The add button asks the view controller for
 * the current page and reaches the store through two static callbacks.
 */
#include "game/screens/UI_CurrencyBar.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "game/PageNames.h"
#include "game/currency/Currency.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UIManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/JuicyText.h"
#include "viewsystem/ViewController.h"

namespace Game {

using QuillbeamGames::GameSystem::ApplicationController;

void UI_CurrencyBar::Awake() {
    ViewElementLifeCycle::Awake();
    BindToCoins();
    FindPart(gameObject(), "Add", btnAdd);
    if (auto* add = btnAdd.Get()) {
        // Cleared first, so one press runs OnAddClick once even if the button already carried
        // listeners.
        add->onClick().RemoveAllListeners();
        engine::Handle<UI_CurrencyBar> self(this);
        add->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnAddClick();
        });
    }
}

void UI_CurrencyBar::OnAddClick() {
    auto* c = ViewSystem::ViewController::Instance.Get();
    if (!c || !c->IsReady()) return;
    // The dialog's page comes with the pack panel: until the view data has it, it is never live
    // (asked without the page, the controller would log an error at every press).
    if (c->viewPages.count(kPackUnlockPage) && c->IsOverPageLive(kPackUnlockPage, false)) return;
    // With no current page this is false, and the press takes the navigation path.
    const bool onStore = c->currentViewPage && c->currentViewPage->name == PageNames::kStore;
    if (onStore) {
        if (ShowStoreGoods)
            ShowStoreGoods();
        else
            engine::Log::Info("The store has no goods view to show.");
    } else {
        UIManager::GoToNavigationPage(PageNames::kStore);
    }
    // Runs after either branch, so it also follows a page change just requested above.
    if (ScrollStoreToTop) ScrollStoreToTop();
}

void UI_CurrencyBar::BindToCoins() {
    // A record already followed is kept, which lets every show repeat this call without
    // subscribing twice.
    if (m_currency) return;
    auto* app = ApplicationController::Instance;
    auto* coins = app ? app->GetAssetLifeCycle<CurrencySystem>() : nullptr;
    if (coins) Bind(coins->GetCurrency(Currency::Type::Coin));
}

void UI_CurrencyBar::OnDestroy() {
    Unlist();
    // Removes the subscription; the refresh inside Bind then leaves the label alone, as there is
    // no record.
    Bind(nullptr);
    ViewElementLifeCycle::OnDestroy();
}

UI_CurrencyBar* UI_CurrencyBar::Shown() {
    for (auto& counter : s_shown) {
        auto* c = counter.Get();
        // A listed counter can still sit under an inactive parent, so the hierarchy is checked as
        // well.
        if (c && c->gameObject()->activeInHierarchy()) return c;
    }
    return nullptr;
}

void UI_CurrencyBar::Unlist() {
    // Entries whose counter has been destroyed are dropped in the same pass.
    std::erase_if(s_shown, [this](const engine::Handle<UI_CurrencyBar>& c) {
        return !c.Get() || c.Get() == this;
    });
}

void UI_CurrencyBar::OnBeforeLeave() {
    ViewElementLifeCycle::OnBeforeLeave();
    Unlist();
}

void UI_CurrencyBar::OnBeforeShow() {
    ViewElementLifeCycle::OnBeforeShow();
    // Taking the counter out before adding it keeps it listed once, even if two shows come without
    // a leave between them.
    Unlist();
    s_shown.emplace_back(this);
    // The pages are made before the application controller: the coins may come only now.
    BindToCoins();
    Refresh();
}

void UI_CurrencyBar::Bind(Currency* currency) {
    // The old record is left before the new one is stored; otherwise its changes would go on
    // reaching this label. Token 0 means no subscription.
    if (m_currency && m_token) m_currency->OnCurrencyChange.Remove(m_token);
    m_token = 0;
    m_currency = currency;
    // The record belongs to the coin system, which outlives the pages; the handle makes a late
    // change after this counter has gone do nothing.
    if (m_currency) {
        engine::Handle<UI_CurrencyBar> self(this);
        m_token = m_currency->OnCurrencyChange.Add([self](int32_t change) {
            if (auto* me = self.Get()) me->OnChange(change);
        });
    }
    Refresh();
}

QuillbeamGames::JuicyText* UI_CurrencyBar::Label() {
    // The lookup is repeated only while the handle is empty. The bar's own object is tried only
    // when there is no child "Amount".
    if (!juicyText.Get()) {
        auto* amount = gameObject()->Find("Amount");
        juicyText.Reset(amount ? amount->GetComponent<QuillbeamGames::JuicyText>()
                               : gameObject()->GetComponent<QuillbeamGames::JuicyText>());
    }
    return juicyText.Get();
}

void UI_CurrencyBar::Refresh() {
    auto* label = Label();
    if (label && m_currency) label->SetTextInstant(std::to_string(m_currency->amount));
}

void UI_CurrencyBar::OnChange(int32_t change) {
    auto* label = Label();
    if (!label || !m_currency) return;
    // The text is the whole balance and the change only picks the style: a gain of 5 that brings
    // the balance to 105 pops "105".
    const std::string text = std::to_string(m_currency->amount);
    if (change > 0)
        label->SetTextAnimation(text);
    else
        label->SetTextInstant(text);
}

}  // namespace Game
