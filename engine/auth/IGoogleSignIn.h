#pragma once
#include <functional>
#include <string>

#include "engine/auth/AuthResult.h"

namespace engine {

// What the game asks of the Google sign-in client.
struct GoogleSignInConfiguration {
    bool requestEmail = false;
    bool requestIdToken = false;
    std::string webClientId;  // a setting of the deployment (SettingsKeys::kAuthGoogleWebClientId)
};

// The client's answer: on success the user's ID token (a secret: never log it), e-mail and
// name.
struct GoogleSignInResult {
    AuthStatus status = AuthStatus::Faulted;
    std::string idToken;
    std::string email;
    std::string displayName;
    std::string error;
};

// The Google sign-in client. Answers on the main thread.
class IGoogleSignIn {
  public:
    using Callback = std::function<void(const GoogleSignInResult& result)>;
    virtual ~IGoogleSignIn() = default;

    virtual bool HasConfiguration() const = 0;
    virtual void Configure(const GoogleSignInConfiguration& configuration) = 0;
    virtual void SignIn(Callback done) = 0;
    virtual void SignOut() = 0;
};

}  // namespace engine
