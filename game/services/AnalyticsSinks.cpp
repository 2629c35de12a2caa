/*
 * Connects the analytics facade to the outside services by assigning a function to each of its
 * hooks. An event's parameters are first converted by ToServiceParameters, then handed to the
 * services. The functions capture nothing and look the service up on each call, so one replaced
 * after Install is picked up without installing again.
 */
#include "game/services/AnalyticsSinks.h"

#include <charconv>
#include <exception>

#include "engine/EnumTable.h"
#include "engine/Log.h"
#include "engine/services/Services.h"

namespace Game {

namespace {

// Widening a float directly would expose its rounding error: 0.1f becomes 0.10000000149011612.
// Printing it gives "0.1", and reading that text as a double gives the double nearest to 0.1. If
// printing fails, the plainly widened value is returned.
double FloatAsDecimal(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double out = value;
    if (ec == std::errc()) std::from_chars(text, end, out);
    return out;
}

// The type tests are exact, as typeid comparisons do no conversion: an unsigned integer matches
// none of the number cases and ends up as its type name in angle brackets.
std::variant<int64_t, double, std::string> Convert(const std::any& value) {
    if (!value.has_value()) return std::string();
    const auto& t = value.type();
    if (t == typeid(float)) return FloatAsDecimal(std::any_cast<float>(value));
    if (t == typeid(double)) return std::any_cast<double>(value);
    if (t == typeid(int32_t)) return int64_t{std::any_cast<int32_t>(value)};
    if (t == typeid(int64_t)) return std::any_cast<int64_t>(value);
    if (t == typeid(std::string)) return std::any_cast<const std::string&>(value);
    if (t == typeid(const char*)) return std::string(std::any_cast<const char*>(value));
    if (t == typeid(bool)) return std::string(std::any_cast<bool>(value) ? "true" : "false");
    // Enumerations are found through the global table by their runtime type. One that is not
    // registered, or that cannot be unboxed, falls through to the type name below.
    if (auto info = engine::EnumTable::Global().Find(t)) {
        if (auto n = info->unbox(value)) return info->NameOf(*n);
    }
    return "<" + engine::DemangledName(t.name()) + ">";
}

// Runs one service call; what it throws is logged, never passed on.
template <class Call>
void Guarded(const char* what, Call&& call) {
    // Callers look the service up inside `call`, so an exception from the lookup is caught here as
    // well as one from the service.
    try {
        call();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(what) + ": " + error.what());
    } catch (...) {
        engine::Log::Error(std::string(what) + ": an unknown error");
    }
}

}  // namespace

engine::AnalyticsParameters AnalyticsSinks::ToServiceParameters(
    const AnalyticsManager::Parameters& parameters) {
    engine::AnalyticsParameters out;
    out.reserve(parameters.size());
    for (const auto& [name, value] : parameters) out.push_back({name, Convert(value)});
    return out;
}

void AnalyticsSinks::Install() {
    AnalyticsManager::LogCustomEventImpl = [](const std::string& name,
                                              const AnalyticsManager::Parameters& parameters) {
        // Converted once, so both services receive the same list. Each then has a guard of its
        // own, which lets the second call run after the first has thrown.
        const auto converted = ToServiceParameters(parameters);
        Guarded("Cloud analytics",
                [&] { engine::Services::CloudAnalytics().LogEvent(name, converted); });
        Guarded("Engine analytics",
                [&] { engine::Services::EngineAnalytics().CustomEvent(name, converted); });
    };
    AnalyticsManager::LogTutorialStartImpl = [] {
        try {
            engine::Services::CloudAnalytics().LogTutorialBegin();
        } catch (...) {
            // The tutorial's events are not worth a log line.
        }
    };
    AnalyticsManager::LogTutorialCompleteImpl = [] {
        try {
            engine::Services::CloudAnalytics().LogTutorialComplete();
        } catch (...) {
        }
    };
    AnalyticsManager::LogUserPropertiesImpl = [](const std::string& name,
                                                 const std::string& value) {
        Guarded("Cloud analytics",
                [&] { engine::Services::CloudAnalytics().SetUserProperty(name, value); });
    };
    // Ad revenue goes to the cloud analytics alone; the facade logs what this throws.
    AnalyticsManager::LogServiceEventImpl = [](const std::string& name,
                                               const AnalyticsManager::Parameters& parameters) {
        engine::Services::CloudAnalytics().LogEvent(name, ToServiceParameters(parameters));
    };
}

}  // namespace Game
