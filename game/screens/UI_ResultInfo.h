#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "game/run/GameResultInfo.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Image;
class RawImage;
class Routine;
class Slider;
class Text;
}  // namespace engine
namespace QuillbeamGames {
class JuicyText;
}

namespace Game {

class MainGamePlayData;

// The result page "Result": reveals the last run's result step by step, pays the run's coins,
// logs the result event, offers the coin double and asks for a store rating once, and hands the
// player's choice (leave or replay) back to the run data. Its leave, replay and double buttons
// are elements of their own that show only at the end of the reveal. A result's coins are paid
// once: showing the page again for the same result reveals it again and pays nothing. Parts are
// found by name when it wakes (see the page's template). Main thread only; the reveal and the
// hue scroll are routines on this component.
class UI_ResultInfo : public ViewSystem::ViewElementLifeCycle,
                      public ViewSystem::IViewElementInjectable {
  public:
    // One payment of this page, in the order made.
    struct Payment {
        int32_t amount = 0;
        std::string reason;
    };
    // The coins of a result and the experience flyers of its score.
    struct Coins {
        int32_t coins = 0;
        int32_t scoreFlyers = 0;
    };

    // The run data (the application controller's when not set).
    MainGamePlayData* mainGamePlayData = nullptr;
    // Parts.
    engine::Handle<engine::Text> songTitleText, songTypeDifficaultytext;
    engine::Handle<engine::RawImage> songCover;
    std::string defaultSongCover;
    engine::Handle<QuillbeamGames::JuicyText> sodaAmountText, comboRateText, scoreText,
        doubleRewardValueText;
    engine::Handle<engine::Slider> comboRateSlider;
    engine::Handle<engine::Image> slideImg;
    engine::Handle<engine::GameObject> fullComboSign, perfectSign, newHighScoreHint;
    engine::Handle<engine::Button> btnLeave, btnReplay, btnDoubleReward;
    engine::Handle<engine::Text> doubleRewardDesText;
    engine::Vector3 shakeMediumMagnetude{12, 12, 0};
    engine::Vector3 shakeHeavyMagnetude{24, 24, 0};
    std::shared_ptr<engine::AudioClip> starSfx, fullComboSfx, slideSfxEnd;
    engine::Handle<engine::AudioSource> slideSfxSrc;
    float scrollHueSpeed = 1.0f;

    // Run-time state.
    int32_t currentCoinCount = 0;
    bool IsDoubleAvailable = false;
    bool IsDoubled() const { return m_isDoubled; }
    bool isHueScroll = false;
    float scrollTimer = 0.0f;
    engine::Color scrollHueColor = engine::Color::White();

    // The coins of a result of a song of `songPackType` (0 A, 1 B, 2 C, 3 the player's own music).
    static Coins CalculateCoins(const GameResultInfo& result, int32_t songPackType);
    // The hit rate as the page shows it: "100%" on a full combo, else two decimals ("87.00%").
    static std::string HitRateText(float hitRate, bool isFullCombo);

    void Awake() override;
    void OnStartShow() override;
    void OnBeforeLeave() override;

    // The coin double: pays the coins of this result once more after the rewarded step succeeds;
    // nothing when it is done already or not offered.
    void DoDoubleReward();

    // What the page made of the result shown last.
    const std::vector<Payment>& payments() const { return m_payments; }
    bool IsRevealDone() const { return m_revealDone; }
    const GameResultInfo& shownResult() const { return m_result; }

  private:
    static engine::Block RevealRoutine(engine::Handle<UI_ResultInfo> self);
    static engine::Block HueRoutine(engine::Handle<UI_ResultInfo> self);
    static engine::Block SignRoutine(engine::Handle<UI_ResultInfo> self,
                                     engine::Handle<engine::GameObject> sign);
    void FindParts();
    void BindButtons();
    void Pay(int32_t amount, const std::string& reason);
    void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip);
    void Shake(const engine::Vector3& magnitude, float seconds);
    void SetSlide(float value);
    void ShowButton(engine::Button* button);
    void HideButton(engine::Button* button);
    void LogResultEvent(int32_t songPackType) const;
    MainGamePlayData* RunData() const;

    GameResultInfo m_result;
    std::vector<Payment> m_payments;
    bool m_isDoubled = false;
    bool m_revealDone = false;
    // The result whose coins were paid, and the one that was doubled (by the run data's result
    // count); -1 for none.
    int64_t m_paidResult = -1;
    int64_t m_doubledResult = -1;
    int64_t m_shownResult = -1;
    std::shared_ptr<engine::Routine> m_reveal, m_hue;
};

}  // namespace Game
