#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Block.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class Image;
class RawImage;
class RectTransform;
class Routine;
class Slider;
class Text;
}  // namespace engine

namespace Game {

class MainGamePlayData;
class UI_CurrencyBar;
struct PlayerLevelValues;

// The bar at the top of the lobby pages and of the result page: the player's icon, level and
// experience bar, the leaderboard rank, the coin counter and the settings button. On the result
// page (view state "Result") it plays the experience run of the last song: the bar fills from
// the experience before the run to the one after it and, on a level-up, shows the overlay
// "UserLevelUp" until the player taps its tip. Its parts are found by name when it wakes
// ("PlayerIcon", "Level", "ScoreBar" with "Bar/Fill" and "Exp", "Rank" with "Text", "Currency",
// "Setting"). The result state's bar is the unique one that GetInjectionInstance finds (the
// flyers' target, the experience run); the lobby's state "Welcome" shows a copy of the same
// template that is not unique, laid out at the same place, as the page controller warns about a
// unique element listed by two states. Main thread only; the experience run lives on the global
// routine host.
class UI_TopBar : public ViewSystem::ViewElementLifeCycle,
                  public ViewSystem::IViewElementInjectable {
  public:
    static constexpr const char* kLevelUpPage = PageNames::kUserLevelUp;
    static constexpr const char* kResultState = "Result";
    static constexpr const char* kNoRank = "# --";

    // The run data (the application controller's when not set).
    MainGamePlayData* mainGamePlayData = nullptr;
    engine::Handle<UI_CurrencyBar> currencyBar;
    engine::Handle<engine::RectTransform> scoreBarTransform;
    engine::Handle<engine::Button> btnUserLeaderBoard, btnScoreBar, btnSetting;
    engine::Handle<engine::RawImage> playerIcon;
    engine::Handle<engine::Text> leaderBoardRankText, expText, levelText;
    // Its fill ("Bar/Fill") follows its value.
    engine::Handle<engine::Slider> expSliderbar;
    // Seconds of every bar and counter tween.
    float duration = 0.8f;
    // Seconds from the level-up overlay's show to its tap tip.
    float levelTextDuration = 0.4f;
    // The icon shown without a signed-in picture (a texture resource id).
    std::string defaultPlayerIcon;

    void Awake() override;
    void OnDestroy() override;
    void OnBeforeShow() override;
    void OnStartShow() override;

    // With `instant`, the labels and the bar show the current level values; otherwise nothing.
    void UpdateExp(bool instant);
    void UpdatePlayerIcon();
    // "# --", then the rank of the local user once the board has loaded (signed in only).
    void UpdateRank();
    // Starts the experience run on the global routine host and returns it; none for a quit run.
    std::shared_ptr<engine::Routine> UpdateExpAnimation();

    // The level text of the bar ("<cspace=-3><voffset=13><size=25>Lv </size></voffset></cspace>2")
    // and of the level-up overlay.
    static std::string LevelText(int32_t level);
    static std::string OverlayLevelText(int32_t level);
    // The bar's value (0 to 1), with the fill following it.
    void SetBar(float value);
    float bar() const;
    // True from the level-up overlay's tip show until its tap.
    bool IsWaitingForLevelUpTap() const { return m_waitingForTap; }

  private:
    void Bind();
    MainGamePlayData* RunData() const;
    void SetExpText(int64_t left, int64_t required);
    // Tweens the bar to `barEnd` and the counter from `from` to `to` over `duration`, the text
    // reading counter/`required` on every step.
    void TweenExp(float barEnd, int64_t from, int64_t to, int64_t required);
    void OnLeaderBoardClick();
    void OnScoreBarClick();
    static engine::Block UpdateExpToCurrent(engine::Handle<UI_TopBar> self);

    bool m_bound = false;
    bool m_waitingForTap = false;
    // A level calculation of a new best came since the last experience run.
    bool m_levelChanged = false;
    engine::Event<bool>::Token m_levelToken = 0;
    // Bumped whenever the rank is asked again: an older answer is dropped.
    uint64_t m_rankAsk = 0;
};

}  // namespace Game
