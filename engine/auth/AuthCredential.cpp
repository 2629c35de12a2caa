/*
 * Builds sign-in credentials for the different providers and describes them for logs without
 * showing their texts. Parts that a provider does not use stay empty, and Describe reports them as
 * absent.
 */
#include "engine/auth/AuthCredential.h"

#include <utility>

#include "engine/auth/AuthProviderIds.h"

namespace engine {

AuthCredential AuthCredential::Google(std::string idToken, std::string accessToken) {
    return AuthCredential{AuthProviderIds::kGoogle, std::move(idToken), std::move(accessToken), {}};
}

AuthCredential AuthCredential::Facebook(std::string accessToken) {
    return AuthCredential{AuthProviderIds::kFacebook, {}, std::move(accessToken), {}};
}

AuthCredential AuthCredential::OAuth(std::string providerId, std::string idToken,
                                     std::string rawNonce, std::string accessToken) {
    // The fields are filled in declaration order, which differs from the parameter order: the
    // access token comes before the nonce. All are strings, so a swap would still compile.
    return AuthCredential{std::move(providerId), std::move(idToken), std::move(accessToken),
                          std::move(rawNonce)};
}

std::string AuthCredential::Describe() const {
    std::string text =
        "credential of " + (providerId.empty() ? std::string("no provider") : providerId);
    text += idToken.empty() ? ", no identity token" : ", an identity token";
    text += accessToken.empty() ? ", no access token" : ", an access token";
    text += rawNonce.empty() ? ", no nonce" : ", a nonce";
    return text;
}

}  // namespace engine
