#pragma once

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

const char* ReachabilityName(Reachability state);

}  // namespace engine
