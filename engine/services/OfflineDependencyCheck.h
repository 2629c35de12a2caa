#pragma once
#include <memory>

#include "engine/services/IDependencyCheck.h"

namespace engine {

class ServiceWorker;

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
