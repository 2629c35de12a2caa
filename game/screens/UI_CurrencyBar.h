#pragma once
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
}
namespace QuillbeamGames {
class JuicyText;
}

namespace Game {

class Currency;

// The coin counter of the top bar: its label follows the coin balance, popping on every gain and
// set at once on spends and zero changes. It is the target of the coin flyers. Its add button
// (the child "Add"; only the lobby's bar has one, so the result page's flow is never left for the
// store) leads to the store's goods. Main thread only.
class UI_CurrencyBar : public ViewSystem::ViewElementLifeCycle {
  public:
    // The pack's unlock dialog: while it is live the add button does nothing.
    static constexpr const char* kPackUnlockPage = "PackUnlock";

    // The store page's answers to the add button: its goods tab and its scroll view's vertical
    // normalised position 0. The store page sets them while it exists; unset, the add button
    // logs that the store has no goods view and only changes the page.
    static inline std::function<void()> ShowStoreGoods;
    static inline std::function<void()> ScrollStoreToTop;
    static void ResetStatics() {
        ShowStoreGoods = nullptr;
        ScrollStoreToTop = nullptr;
        s_shown.clear();
    }
    // The first counter shown now (from its show until its leave, active), or nullptr.
    static UI_CurrencyBar* Shown();

    // The animated number label (the child "Amount" when not set).
    engine::Handle<QuillbeamGames::JuicyText> juicyText;
    // The add button (the child "Add" when not set).
    engine::Handle<engine::Button> btnAdd;

    // Takes the coin record of the registered coin system and follows it.
    void Awake() override;
    void OnDestroy() override;
    void OnBeforeShow() override;
    void OnBeforeLeave() override;

    // Follows `currency` from now on (tests and the wake-up); none stops following.
    void Bind(Currency* currency);
    Currency* currency() const { return m_currency; }
    // Sets the label at once to the balance.
    void Refresh();
    // The add button's action: nothing while the pack's unlock dialog is live; on the store
    // its goods tab, elsewhere the store through the navigation bar; then the store's list to
    // its top.
    void OnAddClick();

  private:
    // Follows the coin record of the application controller's coin system, when there is one
    // and nothing is followed yet.
    void BindToCoins();
    void OnChange(int32_t change);
    QuillbeamGames::JuicyText* Label();

    void Unlist();

    Currency* m_currency = nullptr;
    engine::Event<int32_t>::Token m_token = 0;
    // The counters between their show and their leave; a destroyed one reads as empty.
    static inline std::vector<engine::Handle<UI_CurrencyBar>> s_shown;
};

}  // namespace Game
