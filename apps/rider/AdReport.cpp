/*
 * Listens to ad requests and results and turns each result into one line of text with the seconds
 * since its request. Requests wait in queues keyed by type, tag and placement, and a result takes
 * the oldest with the same key. The handlers capture `this`, so the object must stay at its
 * address until its destructor removes them.
 */
#include "AdReport.h"

#include <cstdio>

#include "game/services/AdFactory.h"

namespace rider {

using Game::AdFactory;
using Game::Ads::AdType;
using Game::Ads::RewardResult;

AdReport::AdReport(Clock now, Sink say) : m_now(std::move(now)), m_say(std::move(say)) {
    m_requestToken = AdFactory::OnAdRequestToShow.Add(
        [this](AdType type, const std::string& tag, const std::string& placement) {
            m_running[{type, tag, placement}].push_back(m_now());
        });
    m_resultToken =
        AdFactory::OnAdResult.Add([this](AdType type, RewardResult result, const std::string& tag,
                                         const std::string& placement) {
            // Stays negative when no request matches, which Line prints as an unknown time.
            double seconds = -1.0;
            auto running = m_running.find({type, tag, placement});
            if (running != m_running.end() && !running->second.empty()) {
                // With requests at 10 and 12 s, a result at 15 s reports 5.0 s and the next one
                // counts from 12.
                seconds = m_now() - running->second.front();
                running->second.pop_front();
                // Dropping empty queues keeps the map down to keys with a request still open.
                if (running->second.empty()) m_running.erase(running);
            }
            if (m_say) m_say(Line(type, result, tag, placement, seconds));
        });
}

AdReport::~AdReport() {
    AdFactory::OnAdRequestToShow.Remove(m_requestToken);
    AdFactory::OnAdResult.Remove(m_resultToken);
}

const char* AdReport::KindName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "Banner";
        case AdType::Reward:
            return "Rewarded";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::None:
            break;
    }
    // Reached for None and for values outside the enum.
    return "None";
}

const char* AdReport::ResultName(RewardResult result) {
    switch (result) {
        case RewardResult::Success:
            return "Success";
        case RewardResult::Declined:
            return "Declined";
        case RewardResult::Faild:
            return "Faild";
        case RewardResult::Error:
            break;
    }
    return "Error";
}

std::string AdReport::Line(AdType type, RewardResult result, const std::string& tag,
                           const std::string& placement, double seconds) {
    std::string line = std::string("rider: ad ") + KindName(type) + " \"" + tag + "\" ";
    line += placement.empty() ? "(default unit)" : "(unit \"" + placement + "\")";
    line += std::string(" -> ") + ResultName(result) + " (";
    // Tested before formatting, so the negative marker never appears as a figure.
    if (seconds < 0) return line + "time unknown)";
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f s)", seconds);
    return line + figure;
}

}  // namespace rider
