#pragma once
#include <string>

namespace engine {

// What a provider's sign-in gives the authentication service to sign in or link with: the
// provider's signed identity token (Apple, Google), or its access token (Facebook; Apple's
// authorization code travels there too), and for Apple the raw nonce whose SHA-256 the token
// carries. Every text here is a secret: never log it (Describe is the loggable form).
struct AuthCredential {
    std::string providerId;
    std::string idToken;
    std::string accessToken;
    std::string rawNonce;

    // A Google credential from the sign-in client's ID token (the game passes no access token).
    static AuthCredential Google(std::string idToken, std::string accessToken = {});
    // A Facebook credential from the current access token's text.
    static AuthCredential Facebook(std::string accessToken);
    // An OAuth credential of any provider (Apple: identity token, raw nonce, authorization code
    // as the access token).
    static AuthCredential OAuth(std::string providerId, std::string idToken, std::string rawNonce,
                                std::string accessToken);

    // The provider and which parts are present, for logs; no token text.
    std::string Describe() const;
};

}  // namespace engine
