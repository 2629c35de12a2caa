#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/auth/AuthResult.h"

namespace engine {

// The native Apple sign-in's login options (flags): full name 1, e-mail 2.
enum class AppleLoginOptions : int {
    None = 0,
    IncludeFullName = 1,
    IncludeEmail = 2,
};
inline AppleLoginOptions operator|(AppleLoginOptions a, AppleLoginOptions b) {
    return static_cast<AppleLoginOptions>(static_cast<int>(a) | static_cast<int>(b));
}

// What the native Apple sign-in answers: on success the identity token and the authorization
// code as bytes (UTF-8 text), and the user's id at Apple. Secrets: never log the bytes.
struct AppleSignInResult {
    AuthStatus status = AuthStatus::Faulted;
    std::vector<uint8_t> identityToken;
    std::vector<uint8_t> authorizationCode;
    std::string userId;
    std::string error;
};

// The native Apple sign-in (iOS). `hashedNonce` is the lower-case hexadecimal SHA-256 of the
// raw nonce the credential will carry; the identity token carries it back, so the service can
// tell that the token was issued for this attempt. Answers on the main thread.
class IAppleSignIn {
  public:
    using Callback = std::function<void(const AppleSignInResult& result)>;
    virtual ~IAppleSignIn() = default;

    virtual void LoginWithAppleId(AppleLoginOptions options, const std::string& hashedNonce,
                                  Callback done) = 0;
};

}  // namespace engine
