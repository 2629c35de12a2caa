#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "engine/Event.h"
#include "game/services/AdTypes.h"

namespace rider {

// One line per ad the facade runs, said when its result comes:
//   rider: ad Rewarded "UnlockSong" (default unit) -> Success (2.1 s)
// with the kind, the caller's analytics tag, the placement (the provider's default unit when
// the caller gave none), the result as the facade names it and the seconds from the request to
// the result on the loop's unscaled clock. Listens to the facade's events from construction to
// destruction. Main thread.
class AdReport {
  public:
    using Clock = std::function<double()>;  // seconds of the loop's unscaled time
    using Sink = std::function<void(const std::string&)>;

    AdReport(Clock now, Sink say);
    ~AdReport();
    AdReport(const AdReport&) = delete;
    AdReport& operator=(const AdReport&) = delete;

    // The line of one ad; a negative `seconds` (a result whose request came before the report
    // listened) prints "time unknown".
    static std::string Line(Game::Ads::AdType type, Game::Ads::RewardResult result,
                            const std::string& tag, const std::string& placement, double seconds);
    static const char* KindName(Game::Ads::AdType type);
    static const char* ResultName(Game::Ads::RewardResult result);

  private:
    using Key = std::tuple<Game::Ads::AdType, std::string, std::string>;

    Clock m_now;
    Sink m_say;
    // Request times of the ads still running, oldest first, per kind, tag and placement: two
    // shows of the same ad may run at once, and they end in the order they began.
    std::map<Key, std::deque<double>> m_running;
    engine::Event<>::Token m_requestToken = 0;
    engine::Event<>::Token m_resultToken = 0;
};

}  // namespace rider
