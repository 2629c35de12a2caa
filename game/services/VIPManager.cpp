#include "game/services/VIPManager.h"

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "utility/components/globaltimer/GlobalTimer.h"

namespace Game {

using EntityToPrefs::PrefsProvider;

void VIPManager::TryShowRewardedAds(const RewardCallback& action, const std::string& placement,
                                    const std::string& analysticData) {
    (void)placement;
    (void)analysticData;
    engine::Log::Info("ShowAds");
    if (action) action(AdFactory::RewardResult::Success);
}

int32_t VIPManager::PlayGameTime() {
    return PrefsProvider::GetInt(PP_PlayGameTime, 0);
}

void VIPManager::AddPlaySongTime() {
    PrefsProvider::SetInt(PP_PlayGameTime, PlayGameTime() + 1);
}

int32_t VIPManager::PassSongTime() {
    return PrefsProvider::GetInt(PP_PassSongTime, 0);
}

void VIPManager::AddPassSongTime() {
    PrefsProvider::SetInt(PP_PassSongTime, PassSongTime() + 1);
}

bool VIPManager::AllowToShowRate() {
    return PrefsProvider::GetInt(pp_show_rate, 0) == 0 && PassSongTime() > 1;
}

void VIPManager::SetRateShowed() {
    PrefsProvider::SetInt(pp_show_rate, 1);
}

int32_t VIPManager::NextDoubleRewardEffectTime() {
    return engine::PreferenceStore::Default()->GetInt(pp_ad_limit_double, kNoDoubleStamp);
}

void VIPManager::NextDoubleRewardEffectTime(int32_t stamp) {
    engine::PreferenceStore::Default()->SetInt(pp_ad_limit_double, stamp);
}

bool VIPManager::IsCoinRequireDouble() {
    return QuillbeamGames::GlobalTimer::CurrentTimeStamp() < NextDoubleRewardEffectTime();
}

}  // namespace Game
