#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/AdScript.h"
#include "engine/AdSdk.h"

namespace engine {

// The advertising SDK where there is no ad network: fill, load delay, show outcome and paid value
// follow an AdScript. Like a real SDK it answers on a thread of its own: every load result and
// every ad event is delivered on the network's worker thread.
//
// Its time is the loop's: Advance(seconds), called once a frame on the main thread with the
// frame's unscaled delta, moves the network's clock and delivers every answer that is due by
// then, in the order the requests were made, on the worker; it returns once they are delivered,
// so a headless run gives the same answers in the same frames every time. A shown ad's events
// come at the next Advance.
class SimulatedAdNetwork : public IAdSdk {
  public:
    explicit SimulatedAdNetwork(AdScript script);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    void Load(AdSdkFormat format, const std::string& unit, LoadCallback onLoaded) override;
    std::shared_ptr<AdSdkBanner> CreateBanner(const std::string& unit) override;

    void Advance(double seconds);

    // Load requests made so far.
    int loadRequests() const;
    // The network's clock: the seconds advanced so far.
    double now() const;

    struct Core;

  private:
    std::shared_ptr<Core> m_core;
};

}  // namespace engine
