/*
 * Holds one process-wide network state, created on first use as the local network; Set replaces it
 * and Reset restores that first value.
 */
#include "engine/NetworkReachability.h"

namespace engine {

namespace {
NetworkReachability::Kind& State() {
    static NetworkReachability::Kind kind = NetworkReachability::Kind::ReachableViaLocalAreaNetwork;
    return kind;
}
}  // namespace

NetworkReachability::Kind NetworkReachability::Current() {
    return State();
}
void NetworkReachability::Set(Kind kind) {
    State() = kind;
}
void NetworkReachability::Reset() {
    State() = Kind::ReachableViaLocalAreaNetwork;
}

}  // namespace engine
