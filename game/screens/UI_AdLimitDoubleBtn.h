#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "viewsystem/ViewElementBehaviour.h"
#include "viewsystem/ViewElementOverride.h"

namespace engine {
class Button;
class Localize;
class LocalizationParamsManager;
}  // namespace engine

namespace Game {

// The coin-double button on the side-button column of the home and result pages (the object
// "BtnRect_AdLimitDouble" under "HomeSideBtns"). While a coin double runs it shows the running
// look and counts the period down on its label; otherwise it shows the free offer, and a click
// opens the overlay "TimeSoda". Parts are found by name when it wakes (its own button and view
// element, "Label" with the label's term and parameters); an empty override set gets the shipped
// looks ("Running" or "Offer" shown). Main thread only; the countdown is a GlobalTimer timer,
// held only while the button is shown (the buttons of both pages share its id).
class UI_AdLimitDoubleBtn : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kObjectName = "BtnRect_AdLimitDouble";
    static constexpr const char* kTimerId = "CoinDoubleing";
    static constexpr const char* kTimeParam = "time";
    static constexpr const char* kRunningTerm = "TimeLeft";
    static constexpr const char* kOfferTerm = "LimitDouble";

    engine::Handle<engine::Button> button;
    engine::Handle<ViewSystem::ViewElement> viewElement;
    engine::Handle<engine::Localize> countTextLocalize;
    engine::Handle<engine::LocalizationParamsManager> countTextLocalizeParam;
    ViewSystem::ViewElementOverride doubleingOverride;
    ViewSystem::ViewElementOverride freeDoubleOverride;

    std::shared_ptr<QuillbeamGames::GlobalTimer::Timer> doubleingTimer;
    // The last time text, and the last time left (seconds).
    std::string message;
    int64_t t = 0;

    // The text of `timeLeft` seconds in its two largest units (only seconds under a minute),
    // from the localised unit texts.
    static std::string TimeText(int64_t timeLeft);

    void Awake() override;
    void OnStartShow() override;
    void OnDestroy() override;

    // Nothing while a double runs; otherwise redraws and opens "TimeSoda" (once).
    void OnBtnClick();
    void RefreshView() override;
    void UpdateTime(int timeLeft);

  private:
    void FindParts();
    engine::Event<>::Token m_doubleToken = 0;
};

}  // namespace Game
