#pragma once
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class AudioClip;
class Button;
class LocalizationParamsManager;
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace Game {

class MainGamePlayData;
class UIManager;

// The overlay "FirstGift": a one-time welcome present of coins. Its text shows the amount through
// the parameter "coin"; the claim pays the coins once, marks the gift as claimed in the
// preference facade (so it travels with the cloud snapshot) and flies coins to the top bar's
// counter. Its parts are found by name when it wakes ("Panel", "Panel/Desc" with the text's
// parameters, "Panel/Claim"; every particle effect below the overlay plays at each show).
// Main thread only.
class UI_FirstGift : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kPage = PageNames::kFirstGift;
    // The int preference: 1 once claimed; missing reads as 0.
    static constexpr const char* PP_FirstGift = "PP_FirstGiftGet";
    static constexpr const char* kCoinParam = "coin";
    static constexpr const char* kRewardReason = "Reward_Result_Double";
    static constexpr int kCoinFlyers = 100;
    // Seconds of the leave and of the panel's pop.
    static constexpr float kLeaveTime = 0.4f;
    static constexpr float kPopTime = 1.0f;
    static constexpr float kPopStartScale = 0.8f;

    engine::Handle<engine::LocalizationParamsManager> prizeParam;
    engine::Handle<engine::Button> rewardBtn;
    engine::Handle<engine::RectTransform> panel;
    // The screen coordinator and the run data (the current coordinator and the application
    // controller's run data when not set).
    UIManager* ui_Manager = nullptr;
    MainGamePlayData* mainGamePlayData = nullptr;
    int firstPrize_coin_count = 500;
    std::shared_ptr<engine::AudioClip> showSfx;
    std::vector<engine::Handle<engine::ParticleSystem>> particlesToPlay;

    // Shows the overlay unless the gift was claimed; true when a show was requested.
    static bool TryShow();
    static bool isFirstGiftClaimed();

    void Awake() override;
    void OnBeforeShow() override;
    void OnStartShow() override;

    // The claim button's action: pays once, and closes the overlay in every case.
    void Claim();

  private:
    void FindParts();
    MainGamePlayData* RunData() const;
    UIManager* Manager() const;
};

}  // namespace Game
