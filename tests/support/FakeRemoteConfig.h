#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/IRemoteConfig.h"

namespace testing_support {

// Remote configuration scripted by the test: defaults are taken as given; a fetch ends with
// `fetchOutcome` and, when it succeeds, activates `remote` (already of the right types). Each
// task's `done` waits in `waiting` until the test calls Finish() (one, in order), so a test
// sees every step of a chain; `calls` names the tasks asked for.
class FakeRemoteConfig : public engine::IRemoteConfig {
  public:
    void SetDefaultsAsync(engine::RemoteDefaults d, Done done) override {
        calls.push_back("defaults");
        for (auto& [key, value] : d) defaults[key] = value;
        waiting.push_back({std::move(done), engine::TaskOutcome::Succeeded});
    }
    void FetchAndActivateAsync(Done done) override {
        calls.push_back("fetch");
        if (fetchOutcome == engine::TaskOutcome::Succeeded) {
            for (auto& [key, value] : remote) activated[key] = value;
        }
        waiting.push_back({std::move(done), fetchOutcome});
    }
    std::optional<engine::RemoteValue> GetValue(const std::string& key) const override {
        if (auto a = activated.find(key); a != activated.end()) return a->second;
        if (auto d = defaults.find(key); d != defaults.end()) return d->second;
        return std::nullopt;
    }
    // Ends the oldest waiting task; false when none waits.
    bool Finish() {
        if (waiting.empty()) return false;
        auto task = std::move(waiting.front());
        waiting.erase(waiting.begin());
        if (task.first) task.first(task.second);
        return true;
    }

    engine::TaskOutcome fetchOutcome = engine::TaskOutcome::Failed;
    std::map<std::string, engine::RemoteValue> remote;
    std::map<std::string, engine::RemoteValue> defaults;
    std::map<std::string, engine::RemoteValue> activated;
    std::vector<std::string> calls;
    std::vector<std::pair<Done, engine::TaskOutcome>> waiting;
};

}  // namespace testing_support
