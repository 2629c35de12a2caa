#pragma once
#include <atomic>

namespace engine {

enum class Reachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// Whether the device can reach the network now. Polled; any thread.
class INetworkReachability {
  public:
    virtual ~INetworkReachability() = default;
    virtual Reachability Current() const = 0;
};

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

const char* ReachabilityName(Reachability state);

}  // namespace engine
