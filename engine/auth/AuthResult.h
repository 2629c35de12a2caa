#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/auth/AuthUser.h"

namespace engine {

// How an asynchronous sign-in step ended, as the platforms' tasks end.
enum class AuthStatus {
    Succeeded,
    Canceled,  // the player closed the provider's page, or the call was abandoned
    Faulted,   // refused or failed; `error` says why
};

// The outcome of a sign-in, a link or a federated sign-in: the user it leaves signed in on
// success. `error` is the service's own text (never a token).
struct AuthResult {
    AuthStatus status = AuthStatus::Faulted;
    std::optional<AuthUser> user;
    std::string error;

    bool Succeeded() const { return status == AuthStatus::Succeeded; }
    static AuthResult Success(AuthUser user);
    static AuthResult Canceled(std::string why = "canceled");
    static AuthResult Faulted(std::string why);
};

using AuthCallback = std::function<void(const AuthResult& result)>;

}  // namespace engine
