#pragma once
#include <memory>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class AudioClip;
class Button;
class Localize;
class Routine;
}  // namespace engine
namespace QuillbeamGames {
class JuicyText;
class SelectablePalette;
}  // namespace QuillbeamGames

namespace Game {

class AudioController;
class MainGamePlayData;

// The overlay page "Continue" that the run opens when the last heart is lost: accept (free on
// the player's first death, else through the reward step), decline, or let the 10-second
// countdown run out. The answer goes to MainGamePlayData::isContinueResult; only the first of
// accept, decline and time-out of each show is written, so a later press or the countdown's end
// never overturns it. Main thread; the countdown is a routine on this component.
class UI_ContinuePage : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kPage = PageNames::kContinue;
    // Seconds of unpaused frame time before the page declines by itself.
    static constexpr float kCountDownSeconds = 10.0f;
    // The reward step's tag for a paid continue.
    static constexpr const char* kRewardTag = "Reward_Revive";

    // Taken from the children "AdBtn", "AdBtn/Text", "NoBtn" and "CountDown" when the page
    // wakes, unless set.
    engine::Handle<engine::Button> adBtn;
    engine::Handle<engine::Button> noBtn;
    engine::Handle<engine::Localize> btnText;
    engine::Handle<QuillbeamGames::JuicyText> countDownText;
    // The accept button's look for a free continue (applied when the button has a palette
    // control).
    std::shared_ptr<QuillbeamGames::SelectablePalette> freeContinuePalette;
    // The tick of each shown digit (the game's button sound when not set).
    std::shared_ptr<engine::AudioClip> tickSfx;
    // The run data and the audio controller; the game scene's own when not set.
    MainGamePlayData* mainGamePlayData = nullptr;
    AudioController* audioController = nullptr;

    // Countdown state: seconds left, and whether the count stands still (a reward step runs).
    float counter = kCountDownSeconds;
    bool pauseCountDown = false;
    // The ticks played since the page last started to show.
    int tickCount = 0;

    void Awake() override;
    void OnStartShow() override;

    // The accept button's action.
    void TryContinue();
    // The decline button's action.
    void Decline() { Answer(false); }
    // Whether this show has given its answer.
    bool Answered() const { return m_answered; }

    static engine::Block CountDownTask(engine::Handle<UI_ContinuePage> self);

  private:
    void Answer(bool value);
    void Tick(int digit);
    bool m_answered = false;
    bool m_rewardPending = false;
    int m_shownDigit = 10;
    std::shared_ptr<engine::Routine> m_countDown;
};

}  // namespace Game
