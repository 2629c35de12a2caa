#include "game/services/AdSettings.h"

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/JsonReader.h"
#include "engine/SimulatedAdNetwork.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/services/AdFactory.h"
#include "game/services/AdMobManager.h"

namespace Game {

engine::Result<AdSettings> AdSettings::Parse(std::string_view json, const std::string& source) {
    AdSettings settings;
    std::string why;
    std::string syntax;
    struct Text {
        const char* key;
        std::string* out;
    };
    const Text texts[] = {{"appId", &settings.appId},
                          {"rewardedUnit", &settings.rewardedUnit},
                          {"interstitialUnit", &settings.interstitialUnit},
                          {"bannerUnit", &settings.bannerUnit},
                          {"networkName", &settings.networkName}};
    const bool read = engine::JsonReader::ReadChecked(
        json,
        [&](engine::JsonValue& root) {
            if (root.type() != engine::JsonValue::Type::Object) {
                why = std::string("the ad settings are ") +
                      engine::JsonReader::Describe(root.type()) + ", not an object";
                return;
            }
            root.ForEachField([&](std::string_view key, engine::JsonValue& field) {
                if (!why.empty()) return;
                if (key == "simulation") {
                    engine::AdScript::Read(field, "simulation", settings.simulation, why);
                    return;
                }
                for (const Text& text : texts) {
                    if (key != text.key) continue;
                    if (field.Read(*text.out) != engine::JsonValue::Fit::Ok)
                        why = std::string(text.key) + " must be a text";
                    return;
                }
                why = std::string(key) + " is not a field of the ad settings";
            });
            if (!why.empty()) return;
            for (const Text& text : texts)
                if (text.out->empty()) {
                    why = std::string(text.key) + " is missing or empty";
                    return;
                }
        },
        &syntax);
    if (!read) return engine::Fail(source + ": not JSON: " + syntax, engine::ErrorKind::Malformed);
    if (!why.empty()) return engine::Fail(source + ": " + why, engine::ErrorKind::Malformed);
    return settings;
}

engine::Result<AdSettings> AdSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Fail(file.string() + ": cannot be read", engine::ErrorKind::NotFound);
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::shared_ptr<engine::SimulatedAdNetwork> InstallAds(engine::Engine& engine,
                                                       const AdSettings& settings) {
    auto network = std::make_shared<engine::SimulatedAdNetwork>(settings.simulation);
    engine.AddInputDriver([network, &engine] { network->Advance(engine.unscaledDeltaTime()); });
    AnalyticsManager::AdPlatformName = settings.networkName;
    AdFactory* ads = AdFactory::Instance();
    ads->Init(std::make_shared<AdMobManager>(network, settings.appId, settings.rewardedUnit,
                                             settings.interstitialUnit, settings.bannerUnit));
    ads->PreLoadRewardedAd({""});
    return network;
}

}  // namespace Game
