/*
 * Hands a fixed status to the caller's callback through a worker thread.
 */
#include "engine/services/OfflineDependencyCheck.h"

#include "engine/services/ServiceWorker.h"

namespace engine {

OfflineDependencyCheck::OfflineDependencyCheck(DependencyStatus status)
    : m_status(status), m_worker(std::make_unique<ServiceWorker>()) {}

OfflineDependencyCheck::~OfflineDependencyCheck() = default;

void OfflineDependencyCheck::CheckAndFixDependencies(Done done) {
    if (!done) return;
    // The task captures its own copy of the status, so it reads nothing from this object.
    m_worker->Post([status = m_status, done = std::move(done)] { done(status); });
}

void OfflineDependencyCheck::WaitIdle() {
    m_worker->WaitIdle();
}

}  // namespace engine
