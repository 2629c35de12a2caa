/*
 * Runs the ways to unlock a pack and the pop-ups that follow. A coin purchase and a rewarded ad
 * both lead to ShowGetPack, which waits for the cover if needed, passes a prize to ShowPrize and
 * saves the pack's flags. ShowPrize hands the prize to the installed overlay or closes it at once.
 * IsUnlock goes by the licence, not by the `isUnlock` flag stored here.
 */
#include "engine/Log.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/currency/CurrencySystem.h"
#include "game/services/AdFactory.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/songs/SongTerms.h"

// Unlocking a pack, its reward pop-ups and its groups' battle progress. Packs are owned by the
// library for the whole process, so the callbacks below keep `this`.
namespace Game {

RuntimePackData::RewardOverlay RuntimePackData::ShowRewardOverlay;

namespace {

std::string Translate(const std::string& term) {
    return SongTerms::Get(term, term);
}

// The search resumes behind the inserted value, so a value that contains the key is not replaced
// again. The key must not be empty, since an empty one would match without end.
std::string ReplaceAll(std::string text, const std::string& key, const std::string& value) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// Without an overlay `onClose` runs before this returns, so a caller cannot count on its own later
// lines having run by then.
void ShowPrize(RuntimePackData::RewardPrize prize, std::function<void()> onClose) {
    if (RuntimePackData::ShowRewardOverlay) {
        RuntimePackData::ShowRewardOverlay({std::move(prize)}, std::move(onClose));
        return;
    }
    engine::Log::Info("Reward " + prize.text + " has no overlay to show it");
    if (onClose) onClose();
}

}  // namespace

DataBase::UnlockResult RuntimePackData::Unlock(std::function<void()> OnComplete) {
    if (unlockMethod == SongPackUnlockMethod::Coin) {
        if (!isLicenseValid) {
            engine::Log::Warning("Pack " + id + " cannot be unlocked: its licence is not valid");
            return UnlockResult::Error;
        }
        // ConsumeCurrency is the payment itself, so nothing that can refuse the unlock may come
        // after it. A missing currency system also answers Error.
        if (!currencySystem ||
            !currencySystem->ConsumeCurrency(Currency::Type::Coin, unlockPrice, ""))
            return UnlockResult::Error;
        // Saved right after the payment, because ShowGetPack may first wait for the cover to load
        // and sets its flags only then.
        isUnlock = true;
        Save();
        ShowGetPack(nullptr);
        return UnlockResult::Success;
    }
    if (unlockMethod == SongPackUnlockMethod::SongId) {
        OnPackUnlock.Invoke();
        if (OnComplete) OnComplete();
        return UnlockResult::Error;
    }
    return UnlockResult::NotApplicable;
}

void RuntimePackData::UnlockWatchAd(std::function<void()> OnComplete,
                                    std::function<void()> OnUnlockViewComplete) {
    if (unlockMethod != SongPackUnlockMethod::Coin || IsUnlock()) return;
    AdFactory::Instance()->ShowRewardedAds(
        [this, OnComplete = std::move(OnComplete),
         OnUnlockViewComplete = std::move(OnUnlockViewComplete)](AdFactory::RewardResult result) {
            if (result == AdFactory::RewardResult::Success) {
                // Saved after each successful ad, so the count survives leaving the game between
                // two ads.
                ++watchAdCount;
                Save();
                if (IsUnlock()) {
                    ShowGetPack([OnUnlockViewComplete](bool) {
                        if (OnUnlockViewComplete) OnUnlockViewComplete();
                    });
                    OnPackUnlock.Invoke();
                }
            }
            if (OnComplete) OnComplete();
        },
        "", "UnlockSongPack");
}

std::string RuntimePackData::GetLockedMessage(bool isOnlyCurrency) const {
    if (IsUnlock()) return "";
    if (unlockMethod == SongPackUnlockMethod::SongId) return Translate("LockMessage_SongId");
    if (unlockMethod != SongPackUnlockMethod::Coin) return "";
    std::string price = std::to_string(unlockPrice);
    // The colour tags become part of the price before it goes into either text. A price of 500
    // that the player cannot pay gives "<sprite=0><color=#FF0083>500</color>" in the short form. A
    // missing currency system counts as too few coins.
    if (!currencySystem || !currencySystem->VerifyCurrencyEnough(Currency::Type::Coin, unlockPrice))
        price = "<color=#FF0083>" + price + "</color>";
    if (isOnlyCurrency) return "<sprite=0>" + price;
    return ReplaceAll(Translate("LockMessage_Coin"), "{[coin]}", price);
}

std::string RuntimePackData::GetLockedAdMessage() const {
    if (unlockMethod != SongPackUnlockMethod::Coin) return "";
    // Three watched ads give "3/10".
    const std::string time =
        std::to_string(watchAdCount) + "/" + std::to_string(AdWatchUnlockRequireTime);
    return ReplaceAll(Translate("LockMessage_Ad"), "{[time]}", time);
}

void RuntimePackData::ShowGetPack(std::function<void(bool)> OnComplete) {
    if (isGetPackshowed) {
        if (OnComplete) OnComplete(false);
        return;
    }
    // Kept as a closure because it runs either at once or when the cover load completes.
    // OnComplete is copied into it, so the caller's function need not live that long.
    auto show = [this, OnComplete] {
        RewardPrize prize;
        prize.iconTexture = cover();
        prize.packType = SongPackType::Last;
        prize.text = Translate("t_SongPack") + " - " + GetLocalizedName();
        ShowPrize(std::move(prize), [OnComplete] {
            if (OnComplete) OnComplete(true);
        });
        // Set without waiting for the overlay to close, so the pack counts as shown even if the
        // game ends while the pop-up is open.
        isUnlock = true;
        isGetPackshowed = true;
        Save();
    };
    // When a load starts, its completion runs `show`, so this must return or the pop-up would be
    // asked for twice. Without a library LoadImage gives null and the pop-up appears at once
    // without a picture.
    if (!HasCover() && LoadImage(show)) return;
    show();
}

void RuntimePackData::ShowCompletePack(std::function<void()> action) {
    auto show = [this, action] {
        // Read when the pop-up is built, so after a cover load it is the difficulty current at
        // that moment, not at the call. Without a library or list status it is A.
        const SongPackType type = songSaveDataManager && songSaveDataManager->songListStatus
                                      ? songSaveDataManager->songListStatus->currentSongPackType
                                      : SongPackType::A;
        // The hex digits come without "#", which the text below adds itself.
        const std::string colour =
            songSaveDataManager ? songSaveDataManager->GetPackTypeTextColorHex(type) : "FFFFFF";
        RewardPrize prize;
        prize.iconTexture = cover();
        prize.packType = type;
        // An unknown title becomes empty here, while Translate would show the term itself.
        prize.title = SongTerms::Get("SongPack/Pack_Complete", "");
        prize.text = "<i>" + GetLocalizedName() + " <color=#" + colour + ">(" +
                     SongSaveDataManager::GetSongTypeDisplayName(type) +
                     ")</i></color></size>\n<size=60%>" + Translate("SongPack/Pack_Complete_Des") +
                     "</size>";
        ShowPrize(std::move(prize), action);
    };
    // The same rule as in ShowGetPack: either the load's completion shows the pop-up or this call
    // does, not both.
    if (!HasCover() && LoadImage(show)) return;
    show();
}

void RuntimePackData::UpdateProgress(const std::string& songId) {
    for (auto& group : songDatas)
        if (group) group->TryUpdateProgress(songId);
}

// A null song counts as not passed. A group without songs counts as clear, since the loop finds
// nothing against it.
bool RuntimePackData::GetIsPackClear(SongPackType type) const {
    auto* group = GetGroup(type);
    if (!group) return false;
    for (auto* song : group->songDatas)
        if (!song || !song->passed) return false;
    return true;
}

void RuntimePackData::Save() {
    EntityToPrefs::PrefsMapper::Save(*this);
}

}  // namespace Game
