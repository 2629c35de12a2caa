#pragma once
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

// What the cloud-services SDK says of what it needs on the device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

// The cloud-services SDK's check (and repair) of its dependencies. The answer arrives later, on
// the SDK's worker thread: a caller hands what touches game state to the main thread.
class IDependencyCheck {
  public:
    using Done = std::function<void(DependencyStatus status)>;
    virtual ~IDependencyCheck() = default;
    virtual void CheckAndFixDependencies(Done done) = 0;
};

}  // namespace engine
