#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {

// The identity tokens the offline providers issue and the offline service checks:
//   base64url(claims as JSON) "." base64url(HMAC-SHA256 of the first part under the provider's key)
// The claims: issuer (the provider id), audience, subject (the user's id at the provider), name,
// issued and expiry time (Unix seconds) and the SHA-256 of the attempt's nonce ("" without one).
class CredentialToken {
  public:
    struct Claims {
        std::string issuer;
        std::string audience;
        std::string subject;
        std::string name;
        int64_t issuedAt = 0;
        int64_t expiresAt = 0;
        std::string nonceHash;
    };

    static std::string Sign(const Claims& claims, std::string_view key);
    // The claims of a token whose signature holds under `key`; else Refused, saying which part
    // failed (never the token's text). Times, audience and nonce are the caller's to check.
    static Result<Claims> Verify(std::string_view token, std::string_view key);
};

}  // namespace engine
