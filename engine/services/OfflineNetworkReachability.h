#pragma once
#include <atomic>

#include "engine/services/INetworkReachability.h"

namespace engine {

// The state it is given (by default the local network; `rider play --offline` gives none).
class OfflineNetworkReachability : public INetworkReachability {
  public:
    explicit OfflineNetworkReachability(
        Reachability state = Reachability::ReachableViaLocalAreaNetwork)
        : m_state(state) {}
    Reachability Current() const override { return m_state.load(); }
    void Set(Reachability state) { m_state.store(state); }

  private:
    std::atomic<Reachability> m_state;
};

}  // namespace engine
