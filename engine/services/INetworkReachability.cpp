/*
 * Gives each reachability state its name as text.
 */
#include "engine/services/INetworkReachability.h"

namespace engine {

const char* ReachabilityName(Reachability state) {
    switch (state) {
        case Reachability::NotReachable:
            return "NotReachable";
        case Reachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case Reachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // A value outside the enum, such as a cast integer, reads as no network.
    return "NotReachable";
}

}  // namespace engine
