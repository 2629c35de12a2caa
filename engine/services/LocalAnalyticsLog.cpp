/*
 * Writes analytics calls as JSON lines in a local file. Each public call builds an object that
 * starts with the time and kind, adds its own fields and passes the dumped text to Append, the one
 * place that touches the disk. No call returns an error to the game.
 */
#include "engine/services/LocalAnalyticsLog.h"

#include <fstream>

#include "engine/DataFolder.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

namespace engine {

namespace {

JsonNode Line(const char* kind) {
    return JsonNode::Object(
        {{"time", JsonNode::Integer(WallClock::NowUnixMillis())}, {"kind", JsonNode::Text(kind)}});
}

// Picks the JSON kind by the variant's held type, so the integer 2 and the double 2.0 take
// different paths.
JsonNode ToJson(const AnalyticsParameter& parameter) {
    struct Visitor {
        JsonNode operator()(int64_t v) const { return JsonNode::Integer(v); }
        JsonNode operator()(double v) const { return JsonNode::Number(v); }
        JsonNode operator()(const std::string& v) const { return JsonNode::Text(v); }
    };
    return std::visit(Visitor{}, parameter.value);
}

}  // namespace

LocalAnalyticsLog::LocalAnalyticsLog(const std::string& relativePath) {
    auto file = DataFolder::Resolve(relativePath);
    if (file) {
        m_file = std::move(file).value();
    } else {
        // m_file stays empty here, and that is what makes Append drop every line later.
        Log::Warning("Analytics log path refused (" + file.why() + "): " + relativePath);
    }
}

void LocalAnalyticsLog::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    JsonNode line = Line("event");
    line.Set("name", JsonNode::Text(name));
    JsonNode fields = JsonNode::Object();
    for (const auto& p : parameters) fields.Set(p.name, ToJson(p));
    line.Set("parameters", std::move(fields));
    Append(line.Dump());
}

void LocalAnalyticsLog::SetUserProperty(const std::string& name, const std::string& value) {
    JsonNode line = Line("user_property");
    line.Set("name", JsonNode::Text(name));
    line.Set("value", JsonNode::Text(value));
    Append(line.Dump());
}

void LocalAnalyticsLog::LogTutorialBegin() {
    Append(Line("tutorial_begin").Dump());
}

void LocalAnalyticsLog::LogTutorialComplete() {
    Append(Line("tutorial_complete").Dump());
}

void LocalAnalyticsLog::Append(const std::string& line) {
    if (!m_file || !DataFolder::Writable()) return;
    auto folder = DataFolder::Ensure();
    bool ok = folder.ok();
    std::string why = folder.why();
    if (ok) {
        std::ofstream out(*m_file, std::ios::app | std::ios::binary);
        out << line << '\n';
        // Flushed before the check, since an error on buffered text would otherwise show up only
        // when the stream closes.
        out.flush();
        ok = static_cast<bool>(out);
        if (!ok) why = "cannot write " + m_file->string();
    }
    // The flag silences only repeated warnings; later lines are still tried, so logging resumes
    // once the file can be written.
    if (!ok && !m_warned) {
        m_warned = true;
        Log::Warning("Analytics log: " + why + "; events are dropped");
    }
}

}  // namespace engine
