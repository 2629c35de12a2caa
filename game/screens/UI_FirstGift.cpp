/*
 * Offers a one-time coin gift in an overlay and records its claim in a preference. TryShow opens
 * the overlay only while that preference is not set. Before the show the amount goes into the
 * text; as the show starts, the particles, the sound and the panel's pop play. The claim pays,
 * stores the flag, sends out the flyers and closes the overlay.
 */
#include "game/screens/UI_FirstGift.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/localization/Localize.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/audio/AudioController.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UIManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/utilitys/TweenEase.h"
#include "viewsystem/ViewController.h"

namespace Game {

using EntityToPrefs::PrefsProvider;
using QuillbeamGames::GameSystem::ApplicationController;

bool UI_FirstGift::isFirstGiftClaimed() {
    // Only the value 1 counts as claimed; any other stored number still offers the gift.
    return PrefsProvider::GetInt(PP_FirstGift, 0) == 1;
}

bool UI_FirstGift::TryShow() {
    if (isFirstGiftClaimed()) return false;
    auto* c = Controller();
    // With no controller nothing is requested and the result is false.
    return c && c->ShowOverlayViewPage(kPage) != nullptr;
}

void UI_FirstGift::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    if (auto* b = rewardBtn.Get()) {
        engine::Handle<UI_FirstGift> self(this);
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->Claim();
        });
    }
}

void UI_FirstGift::FindParts() {
    auto* root = gameObject();
    FindPart(root, "Panel", panel);
    FindPart(root, "Panel/Claim", rewardBtn);
    FindPart(root, "Panel/Desc", prizeParam);
    // Effects already set are kept as they are. The search passes true so that inactive children
    // are found too.
    if (particlesToPlay.empty()) {
        for (auto* vfx : root->GetComponentsInChildren<engine::ParticleSystem>(true))
            particlesToPlay.emplace_back(vfx);
    }
}

MainGamePlayData* UI_FirstGift::RunData() const {
    // A run data object set on the overlay wins over the application controller's.
    if (mainGamePlayData) return mainGamePlayData;
    auto* app = ApplicationController::Instance;
    return app ? app->GetGameplayData<MainGamePlayData>() : nullptr;
}

UIManager* UI_FirstGift::Manager() const {
    return ui_Manager ? ui_Manager : UIManager::Current();
}

void UI_FirstGift::OnBeforeShow() {
    ViewElementLifeCycle::OnBeforeShow();
    // Set before the show starts, so the text has its number when it appears: a count of 500 is
    // passed as "500".
    if (auto* params = prizeParam.Get())
        params->SetParameterValue(kCoinParam, std::to_string(firstPrize_coin_count));
}

void UI_FirstGift::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    for (auto& vfx : particlesToPlay)
        if (auto* p = vfx.Get()) p->Play();
    auto* app = ApplicationController::Instance;
    if (auto* audio = app ? app->GetComponentLifeCycle<AudioController>() : nullptr)
        audio->PlaySFX(showSfx, AudioController::AudioOutput::Sfx);
    // A missing panel only skips the pop, as particles and sound have already started.
    auto* p = panel.Get();
    if (!p) return;
    // A pop still running from the last show ends first, so the new one starts from 0.8.
    engine::TweenManager::Current().Complete(p->transform());
    // The pop starts from 0.8 as it starts playing (it has no delay: at once).
    engine::ScaleTo(*p->transform(), 1.0f, kPopTime)
        .SetEase(QuillbeamGames::EaseUtility::TweenEase(QuillbeamGames::EaseStyle::ElasticEaseOut))
        .From(engine::Vector3{kPopStartScale, kPopStartScale, kPopStartScale});
}

void UI_FirstGift::Claim() {
    // The overlay needs 0.4 s to leave, so a second press can still arrive. It finds the flag set,
    // pays nothing and only asks for the leave again.
    if (!isFirstGiftClaimed()) {
        if (auto* run = RunData()) run->AddCurrency(firstPrize_coin_count, kRewardReason);
        PrefsProvider::SetInt(PP_FirstGift, 1);
        if (auto* ui = Manager()) {
            ui->PlayGetRewardSFX();
            // The flyers start from the middle of the screen in pixels: 1080 by 1920 gives (540,
            // 960, 0).
            const engine::Vector3 centre{engine::Screen::width() * 0.5f,
                                         engine::Screen::height() * 0.5f, 0.0f};
            // The number of flyers is fixed and does not follow firstPrize_coin_count; the full
            // amount was added in one call above.
            for (int i = 0; i < kCoinFlyers; ++i) ui->SpawnSoda(centre);
        }
    }
    if (auto* c = Controller()) c->LeaveOverlayViewPage(kPage, kLeaveTime);
}

}  // namespace Game
