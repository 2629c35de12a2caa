#pragma once
#include <functional>
#include <string>

#include "engine/auth/AuthCredential.h"
#include "engine/auth/AuthResult.h"
#include "engine/auth/IAppleSignIn.h"

namespace engine {

// One attempt of the native Apple sign-in, up to the credential the authentication service
// takes: a fresh nonce (SignInNonce) whose SHA-256 goes to the provider, then an OAuth credential
// for AuthProviderIds::kApple from the identity token, the raw nonce and the authorization code
// (as the access token). Full name and e-mail are requested.
class NativeAppleSignIn {
  public:
    // What an attempt gives: the credential when `status` is Succeeded.
    struct Outcome {
        AuthStatus status = AuthStatus::Faulted;
        AuthCredential credential;
        std::string error;
    };
    using Callback = std::function<void(const Outcome& outcome)>;

    static void Start(IAppleSignIn& signIn, Callback done);
};

}  // namespace engine
