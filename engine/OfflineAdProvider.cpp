/*
 * Answers ad requests at once from memory, noting the placement before the callback so the
 * callback can already see it.
 */
#include "engine/OfflineAdProvider.h"

namespace engine {

bool OfflineAdProvider::IsRewardVideoAvailable(const std::string&) const {
    return true;
}

void OfflineAdProvider::ShowRewardedAd(const std::string& placement, const Callback& onFinish) {
    m_shown.push_back(placement);
    if (onFinish) onFinish(m_answer);
}

}  // namespace engine
