#pragma once
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/JsonNode.h"
#include "engine/Result.h"
#include "engine/services/IRemoteConfig.h"

namespace engine {

class ServiceWorker;

// Remote configuration without a server. A fetch reads `fetchFile` (named in the settings),
// a JSON object of key to value; with no file named, a missing one, or one that is not a JSON
// object, the fetch fails (logged with the file) and the values activated before stand. Each
// fetched value must have its default's type (a text, a finite number within float range, an
// integer within 32 bits): one that has not is not applied, logged with the file and its key,
// and the rest goes on. Keys without a default are ignored.
//
// Activated values are kept in `activatedFile` in the data folder
// ({"version":1,"values":{...}}, written whole through a temporary file), so a later start
// whose fetch fails still reads them. An activated store that cannot be read is set aside
// (StoreFile) and logged; no activated value then. Tasks run on a worker thread; the values
// are guarded by a lock, so any thread may read them.
class OfflineRemoteConfig : public IRemoteConfig {
  public:
    static constexpr int kVersion = 1;

    OfflineRemoteConfig(std::filesystem::path activatedFile,
                        std::optional<std::filesystem::path> fetchFile);
    ~OfflineRemoteConfig() override;

    // The activated values an activated store holds, by key; the file is only read. NotFound
    // when there is none, Malformed (with what is wrong) when it is not a store of this
    // version, Failed when it cannot be read.
    static Result<std::map<std::string, JsonNode>> ReadActivated(
        const std::filesystem::path& activatedFile);

    void SetDefaultsAsync(RemoteDefaults defaults, Done done) override;
    void FetchAndActivateAsync(Done done) override;
    std::optional<RemoteValue> GetValue(const std::string& key) const override;

    // The outcome of the last fetch that ended, or nothing before the first (polled).
    std::optional<TaskOutcome> LastFetch() const;
    // Blocks until every task asked for so far has ended (tests).
    void WaitIdle();

  private:
    void OpenActivated();
    TaskOutcome Fetch();
    void SaveActivated();

    const std::filesystem::path m_activatedFile;
    const std::optional<std::filesystem::path> m_fetchFile;
    mutable std::mutex m_lock;
    std::map<std::string, RemoteValue> m_defaults;
    std::map<std::string, JsonNode> m_activated;
    // -1 before the first fetch ends, else a TaskOutcome.
    std::atomic<int> m_lastFetch{-1};
    std::unique_ptr<ServiceWorker> m_worker;  // last: joined before the rest goes
};

}  // namespace engine
