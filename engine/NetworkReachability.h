#pragma once

namespace engine {

// What network the device reports, as the platform layer or a test sets it. Reachable over the
// local network by default (the headless stand-ins need none). Main thread.
class NetworkReachability {
  public:
    enum class Kind {
        NotReachable = 0,
        ReachableViaCarrierDataNetwork = 1,
        ReachableViaLocalAreaNetwork = 2
    };
    static Kind Current();
    static bool IsReachable() { return Current() != Kind::NotReachable; }
    static void Set(Kind kind);
    static void Reset();
};

}  // namespace engine
