/*
 * Answers whether an account has a given provider linked, comparing ids exactly.
 */
#include "engine/auth/AuthUser.h"

#include <algorithm>

namespace engine {

bool AuthUser::HasProvider(const std::string& providerId) const {
    return std::any_of(providers.begin(), providers.end(), [&](const AuthProviderEntry& entry) {
        return entry.providerId == providerId;
    });
}

}  // namespace engine
