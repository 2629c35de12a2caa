#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

class ServiceWorker;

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

// Answers with the status it is given (from the settings: Available unless they say another),
// on a worker thread of its own.
class OfflineDependencyCheck : public IDependencyCheck {
  public:
    explicit OfflineDependencyCheck(DependencyStatus status = DependencyStatus::Available);
    ~OfflineDependencyCheck() override;
    void CheckAndFixDependencies(Done done) override;
    // Blocks until every answer asked for so far has been given (tests).
    void WaitIdle();

  private:
    DependencyStatus m_status;
    std::unique_ptr<ServiceWorker> m_worker;
};

}  // namespace engine
