#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A remote-configuration value as the game uses it: a text, a float (finite, within float
// range) or an int (within 32 bits). A default's type is the type its key must have.
using RemoteValue = std::variant<std::string, float, int32_t>;
using RemoteDefaults = std::vector<std::pair<std::string, RemoteValue>>;

// How an asynchronous task of the service ended.
enum class TaskOutcome { Succeeded, Failed, Canceled };

// The remote-configuration service: defaults registered by the game, values fetched from the
// service and activated. A value read is the activated one when there is one, else the
// default. The tasks run on the service's own thread; their `done` runs later on the main
// thread (through MainThreadHandoff), whatever the outcome.
class IRemoteConfig {
  public:
    using Done = std::function<void(TaskOutcome outcome)>;
    virtual ~IRemoteConfig() = default;

    virtual void SetDefaultsAsync(RemoteDefaults defaults, Done done) = 0;
    virtual void FetchAndActivateAsync(Done done) = 0;
    // The value of a key, or nothing for a key with neither an activated value nor a default.
    virtual std::optional<RemoteValue> GetValue(const std::string& key) const = 0;
};

}  // namespace engine
