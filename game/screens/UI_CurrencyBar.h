#pragma once
#include "engine/Event.h"
#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace QuillbeamGames {
class JuicyText;
}

namespace Game {

class Currency;

// The coin counter of the top bar: its label follows the coin balance, popping on every gain and
// set at once on spends and zero changes. It is the target of the coin flyers. Its add button
// (the way to the store) comes with the store page. Main thread only.
class UI_CurrencyBar : public ViewSystem::ViewElementLifeCycle {
  public:
    // The animated number label (the child "Amount" when not set).
    engine::Handle<QuillbeamGames::JuicyText> juicyText;

    // Takes the coin record of the registered coin system and follows it.
    void Awake() override;
    void OnDestroy() override;
    void OnBeforeShow() override;

    // Follows `currency` from now on (tests and the wake-up); none stops following.
    void Bind(Currency* currency);
    Currency* currency() const { return m_currency; }
    // Sets the label at once to the balance.
    void Refresh();

  private:
    // Follows the coin record of the application controller's coin system, when there is one
    // and nothing is followed yet.
    void BindToCoins();
    void OnChange(int32_t change);
    QuillbeamGames::JuicyText* Label();

    Currency* m_currency = nullptr;
    engine::Event<int32_t>::Token m_token = 0;
};

}  // namespace Game
