/*
 * Builds the ad settings in layers and starts the simulated ad network from them. ForDeployment
 * loads the content's file through Load and Parse, then FromSettings lays the deployment's entries
 * over that result. Both steps use a table pairing each key with the member it fills, so a new
 * text setting needs a row in each. Errors travel as results, and the first one ends the chain:
 * the content's file has to be complete even when the deployment overrides every text in it.
 */
#include "game/services/AdSettings.h"

#include <fstream>
#include <sstream>

#include "engine/ApplicationPaths.h"
#include "engine/Engine.h"
#include "engine/JsonReader.h"
#include "engine/Settings.h"
#include "engine/SettingsKeys.h"
#include "engine/SimulatedAdNetwork.h"

namespace Game {

// The field callback returns nothing, so `why` carries the verdict: while it is empty the reading
// goes on, and once it is set the remaining fields are skipped. The message therefore names the
// first bad field in the order of the file.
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
                // The script is the one field that is not a text, so it is taken before the table
                // is searched. It is also optional: the completeness check below covers the texts
                // alone.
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
                // Reached when no row matched, so a misspelt key is refused by name instead of
                // passing unnoticed.
                why = std::string(key) + " is not a field of the ad settings";
            });
            if (!why.empty()) return;
            // Runs after all fields are read, since they may come in any order. The table's order
            // decides which gap is named: an object holding only "appId" and "bannerUnit" fails
            // with "rewardedUnit is missing or empty".
            for (const Text& text : texts)
                if (text.out->empty()) {
                    why = std::string(text.key) + " is missing or empty";
                    return;
                }
        },
        &syntax);
    // A syntax error is reported ahead of anything in `why`, which counts only for text that could
    // be read as JSON.
    if (!read) return engine::Fail(source + ": not JSON: " + syntax, engine::ErrorKind::Malformed);
    if (!why.empty()) return engine::Fail(source + ": " + why, engine::ErrorKind::Malformed);
    return settings;
}

engine::Result<AdSettings> AdSettings::Load(const std::filesystem::path& file) {
    // Binary mode hands the parser the bytes as stored, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Fail(file.string() + ": cannot be read", engine::ErrorKind::NotFound);
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

engine::Result<AdSettings> AdSettings::FromSettings(const engine::Settings& settings,
                                                    AdSettings defaults) {
    namespace keys = engine::SettingsKeys;
    struct Text {
        const char* key;
        std::string* out;
    };
    // The rows point into `defaults`, which is this function's own by-value parameter, so a
    // failure halfway leaves no half-changed settings with the caller.
    const Text texts[] = {{keys::kAdsAppId, &defaults.appId},
                          {keys::kAdsRewardedUnit, &defaults.rewardedUnit},
                          {keys::kAdsInterstitialUnit, &defaults.interstitialUnit},
                          {keys::kAdsBannerUnit, &defaults.bannerUnit},
                          {keys::kAdsNetworkName, &defaults.networkName}};
    for (const Text& text : texts) {
        // An absent key keeps the default, while a key that is present but empty is an error
        // below, so an entry cannot blank out a unit.
        if (!settings.Has(text.key)) continue;
        auto value = settings.String(text.key);
        if (!value) return value.error();
        if (value->empty())
            return engine::Fail(settings.source() + ": the entry \"" + text.key + "\" is empty",
                                engine::ErrorKind::Malformed);
        *text.out = *value;
    }
    // The entry names a file, not an inline script. Its script replaces the default one whole; the
    // two are not merged.
    if (settings.Has(keys::kAdsSimulation)) {
        auto file = settings.Path(keys::kAdsSimulation);
        if (!file) return file.error();
        std::ifstream in(*file, std::ios::binary);
        if (!in)
            return engine::Fail(settings.source() + ": the entry \"" + keys::kAdsSimulation +
                                    "\": " + file->string() + " cannot be read",
                                engine::ErrorKind::NotFound);
        std::ostringstream text;
        text << in.rdbuf();
        auto script = engine::AdScript::Parse(text.str(), file->string());
        if (!script) return script.error();
        defaults.simulation = std::move(*script);
    }
    return defaults;
}

engine::Result<AdSettings> AdSettings::ForDeployment() {
    auto defaults = Load(engine::ApplicationPaths::contentRoot().path / kContentPath);
    if (!defaults) return defaults.error();
    return FromSettings(engine::Settings::Current(), std::move(*defaults));
}

std::shared_ptr<engine::SimulatedAdNetwork> StartSimulatedAdNetwork(engine::Engine& engine,
                                                                    const AdSettings& settings) {
    auto network = std::make_shared<engine::SimulatedAdNetwork>(settings.simulation);
    // The driver shares ownership of the network, so it lives on even if the caller drops the
    // returned pointer. Each call adds another driver with a network of its own.
    engine.AddInputDriver([network, &engine] { network->Advance(engine.unscaledDeltaTime()); });
    return network;
}

}  // namespace Game
