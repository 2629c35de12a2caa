/*
 * Holds two maps: defaults, which fix the known keys and their types, and activated values, kept
 * as raw JSON. The constructor loads the activated store. SetDefaultsAsync and
 * FetchAndActivateAsync then run as worker tasks that change the maps under m_lock and report
 * through MainThreadHandoff. Defaults must be set before a fetch, since Fetch skips keys that have
 * none. GetValue joins the two maps and converts the activated value at each read.
 */
#include "engine/services/OfflineRemoteConfig.h"

#include "engine/Log.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/ServiceWorker.h"
#include "engine/services/StoreFile.h"

namespace engine {

namespace {

// The value of `node` in the type of `like`, or why it has none.
std::optional<RemoteValue> Convert(const JsonNode& node, const RemoteValue& like,
                                   std::string* why) {
    // The type of the first argument picks which JsonNode read is tried. The reason is written
    // only when the caller passed somewhere to put it.
    auto read = [&](auto value, const char* wanted) -> std::optional<RemoteValue> {
        const JsonNode::Fit fit = node.Read(value);
        if (fit == JsonNode::Fit::Ok) return RemoteValue(value);
        if (why) *why = DescribeFit(fit, wanted);
        return std::nullopt;
    };
    if (std::holds_alternative<std::string>(like)) return read(std::string(), "a text");
    if (std::holds_alternative<float>(like)) return read(0.0f, "a finite float");
    return read(int32_t{0}, "a 32-bit integer");
}

void Answer(IRemoteConfig::Done done, TaskOutcome outcome) {
    // With no callback nothing is posted, though the task itself has still run.
    if (done) MainThreadHandoff::Post([done = std::move(done), outcome] { done(outcome); });
}

}  // namespace

OfflineRemoteConfig::OfflineRemoteConfig(std::filesystem::path activatedFile,
                                         std::optional<std::filesystem::path> fetchFile)
    : m_activatedFile(std::move(activatedFile)), m_fetchFile(std::move(fetchFile)) {
    // Runs before the worker exists, so OpenActivated can fill m_activated without the lock.
    OpenActivated();
    m_worker = std::make_unique<ServiceWorker>();
}

OfflineRemoteConfig::~OfflineRemoteConfig() = default;

Result<std::map<std::string, JsonNode>> OfflineRemoteConfig::ReadActivated(
    const std::filesystem::path& activatedFile) {
    auto root = StoreFile::Read(activatedFile);
    if (!root) return root.error();
    int32_t version = 0;
    const JsonNode* v = root->Find("version");
    const JsonNode* values = root->Find("values");
    if (!v || v->Read(version) != JsonNode::Fit::Ok || version != kVersion)
        return Fail("it is not of version " + std::to_string(kVersion), ErrorKind::Malformed);
    if (!values || !values->IsObject())
        return Fail("it has no \"values\" object", ErrorKind::Malformed);
    std::map<std::string, JsonNode> activated;
    // Values stay JSON nodes because the defaults, and so the wanted types, are not known while
    // the store opens.
    for (const auto& [key, value] : values->fields()) activated[key] = value;
    return activated;
}

void OfflineRemoteConfig::OpenActivated() {
    auto read = ReadActivated(m_activatedFile);
    if (read) {
        m_activated = std::move(read).value();
        return;
    }
    if (read.kind() == ErrorKind::NotFound) return;
    // Whether the move succeeds changes only the log text; either way the service starts with no
    // activated values.
    auto aside = StoreFile::SetAside(m_activatedFile);
    Log::Warning("The remote configuration store " + m_activatedFile.string() +
                 " cannot be read (" + read.why() + ")" +
                 (aside ? "; it is kept as " + aside->string() : "") +
                 " and no activated value stands");
}

void OfflineRemoteConfig::SetDefaultsAsync(RemoteDefaults defaults, Done done) {
    // The lambda is mutable because it moves its captured defaults and callback out.
    m_worker->Post([this, defaults = std::move(defaults), done = std::move(done)]() mutable {
        {
            std::lock_guard lock(m_lock);
            // Merges into the defaults: a key given again takes the new value, and keys from
            // earlier calls stay.
            for (auto& [key, value] : defaults) m_defaults[key] = std::move(value);
        }
        Answer(std::move(done), TaskOutcome::Succeeded);
    });
}

void OfflineRemoteConfig::FetchAndActivateAsync(Done done) {
    m_worker->Post([this, done = std::move(done)]() mutable {
        const TaskOutcome outcome = Fetch();
        // Stored before the answer is posted, so a callback that asks LastFetch sees this outcome
        // or a later one.
        m_lastFetch.store(static_cast<int>(outcome));
        Answer(std::move(done), outcome);
    });
}

TaskOutcome OfflineRemoteConfig::Fetch() {
    if (!m_fetchFile) {
        Log::Info("Remote configuration: no file is set to fetch from; the fetch fails");
        return TaskOutcome::Failed;
    }
    const std::string name = m_fetchFile->string();
    auto root = StoreFile::Read(*m_fetchFile);
    if (!root) {
        Log::Warning("Remote configuration " + name + ": " + root.why() + "; nothing is applied");
        return TaskOutcome::Failed;
    }
    if (!root->IsObject()) {
        Log::Warning("Remote configuration " + name + ": the values are not an object; nothing " +
                     "is applied");
        return TaskOutcome::Failed;
    }
    {
        std::lock_guard lock(m_lock);
        for (const auto& [key, value] : root->fields()) {
            auto like = m_defaults.find(key);
            if (like == m_defaults.end()) continue;
            std::string why;
            // The conversion serves only as a check, and the raw node is what gets stored. With an
            // integer default, a fetched text is skipped and the loop goes on to the next key.
            if (!Convert(value, like->second, &why)) {
                Log::Warning("Remote configuration " + name + ": the entry \"" + key + "\" " + why +
                             "; it is not applied");
                continue;
            }
            // Values are replaced key by key, so an activated key absent from this fetch keeps its
            // earlier value.
            m_activated[key] = value;
        }
    }
    // Called after the lock's scope has ended, because SaveActivated takes the same non-recursive
    // mutex. A failed write does not change the outcome, as the values already stand in memory.
    SaveActivated();
    return TaskOutcome::Succeeded;
}

void OfflineRemoteConfig::SaveActivated() {
    JsonNode values = JsonNode::Object();
    {
        std::lock_guard lock(m_lock);
        // The values are copied under the lock and written outside it, so readers do not wait for
        // the disk.
        for (const auto& [key, value] : m_activated) values.Set(key, value);
    }
    const std::string text =
        JsonNode::Object({{"version", JsonNode::Integer(kVersion)}, {"values", std::move(values)}})
            .Dump();
    auto written = StoreFile::WriteAtomically(m_activatedFile, text);
    if (!written && written.kind() != ErrorKind::ReadOnly)
        Log::Warning("The remote configuration store cannot be written: " + written.why() +
                     "; the values stand for this run only");
}

std::optional<RemoteValue> OfflineRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(m_lock);
    auto like = m_defaults.find(key);
    // Without a default there is no type to convert to, so a value in the store for this key stays
    // hidden.
    if (like == m_defaults.end()) return std::nullopt;
    auto activated = m_activated.find(key);
    // A stored value of another type (the default's type changed since) is not taken.
    if (activated != m_activated.end()) {
        // A stored text under an integer default does not convert, and the default is returned
        // instead. No reason is wanted here, hence the null.
        if (auto value = Convert(activated->second, like->second, nullptr)) return value;
    }
    return like->second;
}

std::optional<TaskOutcome> OfflineRemoteConfig::LastFetch() const {
    const int last = m_lastFetch.load();
    // Outcomes are stored as their enum numbers, and a negative number is kept for "no fetch has
    // ended yet".
    if (last < 0) return std::nullopt;
    return static_cast<TaskOutcome>(last);
}

void OfflineRemoteConfig::WaitIdle() {
    m_worker->WaitIdle();
}

}  // namespace engine
