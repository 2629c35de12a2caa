#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AdScript.h"
#include "engine/Result.h"

namespace engine {
class Engine;
class Settings;
class SimulatedAdNetwork;
}  // namespace engine

namespace Game {

// The deployment's ad settings: the ad app id, the default units of each kind, the ad network's
// name (sent with ad revenue) and the script of the simulated network. Read from a JSON object
// with the fields "appId", "rewardedUnit", "interstitialUnit", "bannerUnit", "networkName" and
// "simulation" (an ad script); the built-in ones are the content's Services/Ads.json.
struct AdSettings {
    std::string appId;
    std::string rewardedUnit;
    std::string interstitialUnit;
    std::string bannerUnit;
    std::string networkName;
    engine::AdScript simulation;

    static constexpr const char* kContentPath = "Services/Ads.json";

    // A missing unit or a bad entry fails with a message naming `source` and the entry.
    static engine::Result<AdSettings> Parse(std::string_view json, const std::string& source);
    static engine::Result<AdSettings> Load(const std::filesystem::path& file);
    // The defaults (the content's file) with what the deployment's settings give over them:
    // SettingsKeys::kAdsAppId, the three units and kAdsNetworkName as texts, kAdsSimulation as a
    // file holding an ad script. A bad entry fails naming the settings file and the key, or the
    // script's file and its entry.
    static engine::Result<AdSettings> FromSettings(const engine::Settings& settings,
                                                   AdSettings defaults);
    // The deployment's: the content's file under the content root with the current settings
    // (engine::Settings::Current) over it; fails with the message of the first fault.
    static engine::Result<AdSettings> ForDeployment();
};

// The simulated ad network over `settings.simulation`, stepped by the loop's unscaled time at
// the start of every frame of `engine` (the frame hook keeps it).
std::shared_ptr<engine::SimulatedAdNetwork> StartSimulatedAdNetwork(engine::Engine& engine,
                                                                    const AdSettings& settings);

}  // namespace Game
