/*
 * Makes a song available through coins, a rewarded ad or a lucky draw, and records results by
 * setting a persisted flag and saving straight away. The coin and ad paths first ask
 * IsSongAvailableOnList, so an available song costs nothing; the lucky draw sets its flag without
 * asking. The ad path continues in a callback that holds this record's pointer, so the record has
 * to stay alive until the ad answers.
 */
#include "game/analytics/AnalyticsManager.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UIManager.h"
#include "game/services/AdFactory.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"

// Unlocking a song, recording its result and advancing its group's battle progress.
namespace Game {

std::function<void()> RuntimeSongData::ShowCurrencyNotEnoughBubble;

int32_t RuntimeSongData::UnlockRequireCoin() const {
    if (songPackType == SongPackType::C) return 300;
    if (songPackType == SongPackType::B) return 250;
    return 200;
}

void RuntimeSongData::LogUnlock(const char* method) const {
    AnalyticsManager::LogCustomEvent(
        "UnlockSong", {{"SongId", id},
                       {"SongName", title},
                       {"SongType", songPackType},
                       {"PackID", runtimeParantPack ? runtimeParantPack->id : std::string()},
                       {"UnlockMethod", std::string(method)}});
}

void RuntimeSongData::UnlockByCoin(std::function<void()> OnComplete) {
    if (IsSongAvailableOnList()) return;
    const int32_t price = UnlockRequireCoin();
    // A missing currency system is treated like too few coins, so the player still gets the
    // bubble.
    if (!currencySystem || !currencySystem->VerifyCurrencyEnough(Currency::Type::Coin, price)) {
        if (ShowCurrencyNotEnoughBubble)
            ShowCurrencyNotEnoughBubble();
        else if (auto* ui = UIManager::Current())
            ui->ShowCurrencyNotEnoughBubble();
        return;
    }
    // The coins must be taken before the flag is set: a refusal here leaves the song locked and
    // unsaved.
    if (!currencySystem->ConsumeCurrency(Currency::Type::Coin, price, "")) return;
    isCoinPurchased = true;
    // Saved before OnComplete, so the callback already finds the song available.
    Save();
    if (OnComplete) OnComplete();
    LogUnlock("Currency");
}

void RuntimeSongData::UnlockByAd(std::function<void()> OnComplete) {
    if (IsSongAvailableOnList()) return;
    // The record outlives the ad: songs are owned by the library for the whole process.
    AdFactory::Instance()->ShowRewardedAds(
        [this, OnComplete = std::move(OnComplete)](AdFactory::RewardResult result) {
            // Any other answer ends here without a call to OnComplete, so a caller cannot use it
            // to learn that the ad failed.
            if (result != AdFactory::RewardResult::Success) return;
            isWatchedAds = true;
            Save();
            LogUnlock("Ad");
            if (OnComplete) OnComplete();
        },
        "", "UnlockSong");
}

void RuntimeSongData::UnlockByLuckyDraw() {
    isLuckyDrawed = true;
    Save();
}

bool RuntimeSongData::UpdateProgress() {
    if (!runtimeParantPack) return false;
    // The pack is advanced before it is asked, so that the answer can take this song into account.
    runtimeParantPack->UpdateProgress(id);
    return runtimeParantPack->GetIsPackClear(songPackType);
}

void RuntimeSongData::SetSongPassed() {
    passed = true;
    Save();
}

void RuntimeSongData::MarkAsFullCombo() {
    isFullCombo = true;
    Save();
}

void RuntimeSongData::SetSongShowed() {
    getRewardShowed = true;
    Save();
}

}  // namespace Game
