/*
 * Finds the settings file, parses it and answers lookups from it. Load picks the path with File,
 * Read takes in the file's text, FromText makes a JSON object of it, and the result replaces the
 * one process-wide Settings that Current hands out. Lookups go through Find, and the typed readers
 * turn a miss or a misfit into an error naming the source.
 */
#include "engine/Settings.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace engine {

namespace {

// An unset file differs from an empty one: SetFile with an empty path still counts as a named
// file.
struct State {
    std::optional<std::filesystem::path> file;
    Settings current;
};

// Built on first use, so callers do not depend on the start-up order of other static objects.
State& Global() {
    static State state;
    return state;
}

const char* EnvironmentFile() {
    const char* named = std::getenv(Settings::kEnvironmentVariable);
    return named && *named ? named : nullptr;
}

}  // namespace

std::filesystem::path Settings::File() {
    if (Global().file) return *Global().file;
    if (const char* named = EnvironmentFile()) return named;
    return DataFolder::Root() / kFileName;
}

bool Settings::FileNamed() {
    return Global().file.has_value() || EnvironmentFile() != nullptr;
}

void Settings::SetFile(std::filesystem::path file) {
    Global().file = std::move(file);
}

Result<void> Settings::Load() {
    Global().current = Settings();
    const std::filesystem::path file = File();
    std::error_code ec;
    if (!FileNamed() && !std::filesystem::exists(file, ec)) return {};
    auto read = Read(file);
    if (!read) return read.error();
    Global().current = std::move(read).value();
    return {};
}

// The reference is to the shared object itself, so a later Load, Install or Reset changes what its
// holder reads.
const Settings& Settings::Current() {
    return Global().current;
}

void Settings::Install(Settings settings) {
    Global().current = std::move(settings);
}

void Settings::Reset() {
    Global() = State();
}

Result<Settings> Settings::Read(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    // On some systems a folder opens as a stream without error, so it is ruled out before the
    // open.
    if (std::filesystem::is_directory(file, ec))
        return Fail(name + ": is a folder, not a settings file", ErrorKind::Malformed);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const bool missing = !std::filesystem::exists(file, ec);
        return Fail(name + (missing ? ": no such settings file" : ": cannot be read"),
                    missing ? ErrorKind::NotFound : ErrorKind::Failed);
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Fail(name + ": cannot be read");
    auto settings = FromText(text.str(), name);
    // Only Read sets a folder. Settings made by FromText alone keep it empty, and Path then leaves
    // relative paths as they are.
    if (settings) settings->m_folder = file.parent_path();
    return settings;
}

Result<Settings> Settings::FromText(std::string_view text, std::string source) {
    auto root = JsonNode::Parse(text);
    if (!root) return Fail(source + ": " + root.why(), ErrorKind::Malformed);
    if (!root->IsObject())
        return Fail(
            source + ": the settings are " + JsonReader::Describe(root->type()) + ", not an object",
            ErrorKind::Malformed);
    Settings settings;
    settings.m_root = std::move(root).value();
    settings.m_source = std::move(source);
    return settings;
}

// For "ads.appId" the root is first asked for that whole name; failing that, it is asked for
// "ads", and the result for "appId". The whole name is tried at the root only, and a missing step
// ends the loop with null. The pointer leads into m_root, so it must not outlive this object.
const JsonNode* Settings::Find(std::string_view key) const {
    const JsonNode* node = &m_root;
    // An exact field wins over a dotted path, so a key may itself hold dots.
    if (const JsonNode* whole = node->Find(key)) return whole;
    while (node) {
        const size_t dot = key.find('.');
        if (dot == std::string_view::npos) return node->Find(key);
        node = node->Find(key.substr(0, dot));
        key.remove_prefix(dot + 1);
    }
    return nullptr;
}

Error Settings::Missing(std::string_view key) const {
    return Fail(m_source + ": no entry \"" + std::string(key) + "\"", ErrorKind::NotFound);
}

// Shared by the four scalar readers. A missing entry and a misfit need different kinds because
// OptionalString tells them apart; `wanted` is the phrase for the message.
template <class T>
Result<T> Settings::Typed(std::string_view key, const char* wanted) const {
    const JsonNode* node = Find(key);
    if (!node) return Missing(key);
    T value{};
    const JsonNode::Fit fit = node->Read(value);
    if (fit != JsonNode::Fit::Ok)
        return Fail(
            m_source + ": the entry \"" + std::string(key) + "\" " + DescribeFit(fit, wanted),
            ErrorKind::Malformed);
    return value;
}

Result<std::string> Settings::String(std::string_view key) const {
    return Typed<std::string>(key, "a text");
}
Result<int64_t> Settings::Integer(std::string_view key) const {
    return Typed<int64_t>(key, "an integer");
}
Result<double> Settings::Number(std::string_view key) const {
    return Typed<double>(key, "a finite number");
}
Result<bool> Settings::Flag(std::string_view key) const {
    return Typed<bool>(key, "true or false");
}

Result<JsonNode> Settings::Object(std::string_view key) const {
    const JsonNode* node = Find(key);
    if (!node) return Missing(key);
    if (!node->IsObject())
        return Fail(m_source + ": the entry \"" + std::string(key) + "\" is not an object",
                    ErrorKind::Malformed);
    return *node;
}

Result<std::filesystem::path> Settings::Path(std::string_view key) const {
    auto text = String(key);
    if (!text) return text.error();
    // An empty text would otherwise join to the folder itself and pass as a path.
    if (text->empty())
        return Fail(m_source + ": the entry \"" + std::string(key) + "\" is an empty path",
                    ErrorKind::Malformed);
    std::filesystem::path path(*text);
    // With settings read from conf/settings.json, "ads.json" becomes conf/ads.json, while an
    // absolute path is kept.
    if (path.is_relative() && !m_folder.empty()) path = m_folder / path;
    return path;
}

std::optional<std::string> Settings::OptionalString(std::string_view key) const {
    auto text = String(key);
    if (text) return std::move(text).value();
    // Absence is normal for an optional entry and stays silent; other failures are logged before
    // they too become nothing.
    if (text.kind() != ErrorKind::NotFound) Log::Warning(text.why());
    return std::nullopt;
}

}  // namespace engine
