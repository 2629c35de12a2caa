/*
 * Builds the three outcomes of a sign-in step: success carries a user and an empty error, the
 * other two a reason and no user.
 */
#include "engine/auth/AuthResult.h"

#include <utility>

namespace engine {

AuthResult AuthResult::Success(AuthUser user) {
    return AuthResult{AuthStatus::Succeeded, std::move(user), {}};
}

AuthResult AuthResult::Canceled(std::string why) {
    return AuthResult{AuthStatus::Canceled, std::nullopt, std::move(why)};
}

AuthResult AuthResult::Faulted(std::string why) {
    return AuthResult{AuthStatus::Faulted, std::nullopt, std::move(why)};
}

}  // namespace engine
