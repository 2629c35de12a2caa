/*
 * Makes the decisions that the cloud-save manager acts on, without touching the network or the
 * prefs. A refused upload gets its waiting text here, and a download is allowed or refused by
 * parsing the stored stamp and comparing it with the local clock. Downloaded bytes pass through
 * inflation, JSON parsing and a float check, and come back as a snapshot or a reason. The size cap
 * is read from the settings separately and passed in by the caller.
 */
#include "game/services/CloudSaveRules.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/localization/LocalizationManager.h"
#include "utility/utilitys/GzipCompressor.h"

namespace Game {

namespace {

std::string Unit(const char* name) {
    return engine::LocalizationManager::GetTranslation(std::string("CloudSave/TimeFormat_") + name);
}

}  // namespace

std::string CloudSaveRules::ColdDownText(int64_t elapsedMillis) {
    // After 60000 ms, (1800000 - 60000) / 1000 leaves 1740 seconds, shown as 29 minutes 0 seconds.
    int64_t remaining = (uploadCdTime * 1000 - elapsedMillis) / 1000;
    if (remaining < 0) remaining = 0;
    const int64_t hours = remaining / 3600, minutes = remaining / 60 % 60, seconds = remaining % 60;
    // With a cool-down of 1800 seconds, this needs an elapsed time of -1800000 ms or less, as when
    // the device clock is at least half an hour behind the store's.
    if (hours > 0)
        return std::to_string(hours) + Unit("Hour") + " " + std::to_string(minutes) +
               Unit("Minute");
    if (minutes == 0) return std::to_string(seconds) + Unit("Second");
    return std::to_string(minutes) + Unit("Minute") + " " + std::to_string(seconds) +
           Unit("Second");
}

std::optional<int64_t> CloudSaveRules::ParseDownloadStamp(std::string_view text) {
    // A leading "+" or blanks are not decimal digits as the stamp writes them.
    if (text.empty() || text.front() == '+') return std::nullopt;
    // The 32-bit type sets the range: "2147483647" is read, while "2147483648" makes from_chars
    // report an error and gives none.
    int32_t value = 0;
    // from_chars stops at the first character it cannot use, so the end is compared as well:
    // "123abc" is refused. A leading minus is accepted.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool CloudSaveRules::DownloadPeriodOver(int64_t stamp, int64_t localNowSeconds) {
    // Exactly 86400 seconds is enough. A stamp ahead of the local clock gives a negative
    // difference and keeps the download refused.
    return localNowSeconds - stamp >= eachDownloadMinInterval;
}

std::string CloudSaveRules::Lower(std::string_view text) {
    std::string lower(text);
    // Only A to Z change, so the result does not depend on the locale and the bytes of multi-byte
    // characters stay as they are.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

size_t CloudSaveRules::MaxInflatedBytes() {
    const auto& settings = engine::Settings::Current();
    if (!settings.Has(kMaxInflatedBytesKey)) return kDefaultMaxInflatedBytes;
    auto value = settings.Integer(kMaxInflatedBytesKey);
    if (!value || *value < 1) {
        engine::Log::Warning(
            (value ? settings.source() + ": " + kMaxInflatedBytesKey + " must be at least 1"
                   : value.why()) +
            "; the cloud save takes " + std::to_string(kDefaultMaxInflatedBytes) + " bytes");
        return kDefaultMaxInflatedBytes;
    }
    return static_cast<size_t>(*value);
}

engine::Result<EntityToPrefs::PrefsProvider::SnapShotData> CloudSaveRules::ReadSnapShot(
    std::span<const uint8_t> bytes, size_t maxInflatedBytes) {
    using EntityToPrefs::PrefsProvider;
    std::string json;
    try {
        json = QuillbeamGames::GzipCompressor::Decompress(bytes, maxInflatedBytes);
    } catch (const QuillbeamGames::GzipError& e) {
        return engine::Fail(
            std::string("the downloaded save is not a readable gzip snapshot: ") + e.what(),
            engine::ErrorKind::Malformed);
    }
    try {
        PrefsProvider::SnapShotData data = PrefsProvider::FromJson(json);
        // Parsing alone does not settle this, so each float is checked before the snapshot is
        // handed out; the error names the first offending key.
        for (const auto& [key, value] : data.floatData) {
            if (!std::isfinite(value))
                return engine::Fail(
                    "the downloaded save's floatData." + key + " is not a finite float",
                    engine::ErrorKind::Malformed);
        }
        return data;
    } catch (const std::invalid_argument& e) {
        return engine::Fail(std::string("the downloaded save is not a snapshot: ") + e.what(),
                            engine::ErrorKind::Malformed);
    }
}

}  // namespace Game
