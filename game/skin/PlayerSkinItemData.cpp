/*
 * Works out whether a skin is owned, writes changes of its stored state to the preferences, and
 * hands it to the skin system to be worn. Ownership comes from the unlock method, isUnlock and the
 * ad count together, so callers ask IsUnlock rather than read the flag. The ad path is
 * asynchronous: a Success answer raises and saves watchAdTimes, IsUnlock is asked again, and the
 * reward overlay's callback ends in Wear.
 */
#include "game/skin/PlayerSkinItemData.h"

#include <utility>

#include "engine/localization/LocalizationManager.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/audio/AudioController.h"
#include "game/screens/UI_Notify.h"
#include "game/services/AdFactory.h"
#include "game/skin/PlayerSkinData.h"

namespace Game {

bool PlayerSkinItemData::IsUnlock() const {
    if (unlockMethod != UnlockMethod::Normal) return true;
    // With requireAdTimes 3, the third counted ad makes 3 >= 3 true, so the skin is owned while
    // isUnlock stays false.
    return isUnlock || watchAdTimes >= requireAdTimes;
}

bool PlayerSkinItemData::IsNew() const {
    return IsUnlock() && isNew && unlockMethod != UnlockMethod::Direct;
}

void PlayerSkinItemData::Unlock() {
    isUnlock = true;
    Save();
}

void PlayerSkinItemData::Wear() {
    if (playerSkinData) playerSkinData->SetSkin(Kind(), id);
}

void PlayerSkinItemData::ApplySkin() {
    if (IsUnlock()) {
        // Cleared before UI_Notify::Refresh below, so a refresh that asks IsNew finds the mark
        // gone.
        isNew = false;
        Save();
    }
    Wear();
    if (audioController) audioController->PlaySFX_Wear();
    UI_Notify::Refresh();
}

void PlayerSkinItemData::UnlockByAd(std::function<void()> OnComplete) {
    // For the other methods OnComplete is not run either.
    if (!IsAvailableAdUnlock()) return;
    // Skins are owned by the skin system, which lives as long as the application controller;
    // the answer arrives on the main thread while it does.
    AdFactory::Instance()->ShowRewardedAds(
        [this, OnComplete = std::move(OnComplete)](AdFactory::RewardResult result) {
            if (result == AdFactory::RewardResult::Success) {
                ++watchAdTimes;
                Save();
                if (IsUnlock()) {
                    UI_GetReward::PrizeData prize;
                    prize.iconSprite = itemSprite;
                    prize.DisplayText = GetRewardDisplayText();
                    prize.rewardType = GetRewardType();
                    prize.songPackType = SongPackType::A;
                    UI_GetReward::Show({prize}, [this] { Wear(); });
                }
            }
            if (OnComplete) OnComplete();
        },
        "", "UnlockSkin");
}

void PlayerSkinItemData::Save() {
    EntityToPrefs::PrefsMapper::Save(*this);
}

void PlayerSkinItemData::Load() {
    EntityToPrefs::PrefsMapper::Load(*this);
}

std::string PlayerSkinItemData_Head::GetRewardDisplayText() const {
    return engine::LocalizationManager::GetTranslation("Head");
}

std::string PlayerSkinItemData_BodyPaint::GetRewardDisplayText() const {
    return engine::LocalizationManager::GetTranslation("Body");
}

std::string PlayerSkinItemData_BoardPaint::GetRewardDisplayText() const {
    return engine::LocalizationManager::GetTranslation("Skateboard");
}

}  // namespace Game
