#include "game/screens/ScreenServices.h"

namespace Game {

namespace {
float Ratio(int64_t left, int32_t required) {
    return required != 0 ? static_cast<float>(left) / static_cast<float>(required) : 0.0f;
}
}  // namespace

float PlayerLevelValues::CurrentExpRatio() const {
    return Ratio(CurrentLeftExp, CurrentLevelRequirdExp);
}

float PlayerLevelValues::LastExpRatio() const {
    return Ratio(LastLeftExp, LastLevelRequirdExp);
}

std::string PlayerLevelValues::FormattedExpString() const {
    return std::to_string(CurrentLeftExp) + "/" + std::to_string(CurrentLevelRequirdExp);
}

ScreenServices& ScreenServices::Current() {
    static ScreenServices services;
    return services;
}

void ScreenServices::Reset() {
    Current() = ScreenServices();
}

PlayerLevelValues ScreenServices::PlayerLevel() const {
    return playerLevel ? playerLevel() : PlayerLevelValues{};
}

bool ScreenServices::IsSignedIn() const {
    return isSignedIn && isSignedIn();
}

void ScreenServices::LoadPlayerRank(std::function<void(std::optional<int64_t>)> done) const {
    if (loadPlayerRank)
        loadPlayerRank(std::move(done));
    else if (done)
        done(std::nullopt);
}

void ScreenServices::ShowPlayerLeaderBoard() const {
    if (showPlayerLeaderBoard) showPlayerLeaderBoard();
}

void ScreenServices::ShowPackLeaderBoard() const {
    if (showPackLeaderBoard) showPackLeaderBoard();
}

void ScreenServices::TryShowRewardedAds(RewardCallback done, const std::string& tag) const {
    if (tryShowRewardedAds)
        tryShowRewardedAds(std::move(done), tag);
    else if (done)
        done(0);
}

bool ScreenServices::IsCoinRequireDouble() const {
    return isCoinRequireDouble && isCoinRequireDouble();
}

bool ScreenServices::AllowToShowRate() const {
    return allowToShowRate && allowToShowRate();
}

void ScreenServices::SetRateShowed() const {
    if (setRateShowed) setRateShowed();
}

void ScreenServices::ShowRateUsDialog() const {
    if (showRateUsDialog) showRateUsDialog();
}

int32_t ScreenServices::PlayGameTime() const {
    return playGameTime ? playGameTime() : 0;
}

}  // namespace Game
