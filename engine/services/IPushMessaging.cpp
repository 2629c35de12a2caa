/*
 * Shortens a push token for logs: 40 characters show 6, 10 show 2, 3 none.
 */
#include "engine/services/IPushMessaging.h"

#include <algorithm>

namespace engine {

std::string IPushMessaging::ShortForm(const std::string& token) {
    const size_t shown = std::min<size_t>(6, token.size() / 4);
    return token.substr(0, shown) + "... (" + std::to_string(token.size()) + " characters)";
}

}  // namespace engine
