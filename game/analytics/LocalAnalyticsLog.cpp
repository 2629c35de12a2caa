/*
 * Turns analytics calls into single-line JSON records and appends them to one file. The
 * constructor settles the path once; each logging method then starts a record with Line, adds its
 * own fields and sends it through Dump to Append, the one place that writes. A record that cannot
 * be written is dropped without telling the caller.
 */
#include "game/analytics/LocalAnalyticsLog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/EnumTable.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

namespace Game {

namespace {

using Json = nlohmann::ordered_json;

// Type matches are exact: a uint32_t is not taken as a number but ends as its type name in angle
// brackets, as does a registered enumeration value that fails to unbox.
Json ToJson(const std::any& value) {
    const auto& t = value.type();
    if (t == typeid(std::string)) return std::any_cast<const std::string&>(value);
    if (t == typeid(const char*)) return std::string(std::any_cast<const char*>(value));
    if (t == typeid(int32_t)) return std::any_cast<int32_t>(value);
    if (t == typeid(int64_t)) return std::any_cast<int64_t>(value);
    if (t == typeid(float)) return static_cast<double>(std::any_cast<float>(value));
    if (t == typeid(double)) return std::any_cast<double>(value);
    if (t == typeid(bool)) return std::any_cast<bool>(value);
    if (auto info = engine::EnumTable::Global().Find(t)) {
        if (auto n = info->unbox(value)) return info->NameOf(*n);
    }
    if (!value.has_value()) return nullptr;
    std::string unknown(1, '<');
    unknown += engine::DemangledName(t.name());
    unknown += '>';
    return unknown;
}

Json Line(const char* kind) {
    Json line = Json::object();
    line["time"] = engine::WallClock::NowUnixMillis();
    line["kind"] = kind;
    return line;
}

// The indent of -1 keeps a record on one line; replace substitutes invalid UTF-8, where the
// default handler would throw.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

LocalAnalyticsLog::LocalAnalyticsLog(const std::string& relativePath) {
    auto file = engine::DataFolder::Resolve(relativePath);
    if (file) {
        m_file = std::move(file).value();
    } else {
        engine::Log::Warning("Analytics log path refused (" + file.why() + "): " + relativePath);
    }
}

void LocalAnalyticsLog::LogCustomEvent(const std::string& name,
                                       const AnalyticsManager::Parameters& parameters) {
    Json line = Line("event");
    line["name"] = name;
    Json params = Json::object();
    // A repeated key keeps its first place and takes its last value: a=1, b=2, a=3 gives a:3, b:2.
    for (const auto& [key, value] : parameters) params[key] = ToJson(value);
    line["parameters"] = std::move(params);
    Append(Dump(line));
}

void LocalAnalyticsLog::LogUserProperty(const std::string& name, const std::string& value) {
    Json line = Line("user_property");
    line["name"] = name;
    line["value"] = value;
    Append(Dump(line));
}

void LocalAnalyticsLog::LogTutorialStart() {
    Append(Dump(Line("tutorial_start")));
}
void LocalAnalyticsLog::LogTutorialComplete() {
    Append(Dump(Line("tutorial_complete")));
}

void LocalAnalyticsLog::Append(const std::string& line) {
    if (!m_file) return;
    auto folder = engine::DataFolder::Ensure();
    bool ok = folder.ok();
    std::string why = folder.why();
    if (ok) {
        std::ofstream out(*m_file, std::ios::app | std::ios::binary);
        out << line << '\n';
        // Flushed before the test below, since a buffered write may fail only on reaching the
        // file.
        out.flush();
        ok = static_cast<bool>(out);
        if (!ok) why = "cannot write " + m_file->string();
    }
    // The flag silences only the warning; later lines are still tried, so logging resumes once
    // writing works.
    if (!ok && !m_warned) {
        m_warned = true;
        engine::Log::Warning("Analytics log: " + why + "; events are dropped");
    }
}

}  // namespace Game
