/*
 * Plays the native Apple sign-in from a script. Each call takes one outcome from the script at
 * once, builds the whole result, and posts it to the main thread, so the callback never runs
 * inside LoginWithAppleId(). The options do not affect the result.
 */
#include "engine/auth/LocalAppleSignIn.h"

#include <utility>

#include "engine/auth/LocalProviderScript.h"
#include "engine/auth/SignInNonce.h"
#include "engine/services/MainThreadHandoff.h"

namespace engine {

namespace {
std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}
}  // namespace

LocalAppleSignIn::LocalAppleSignIn(LocalIdentityProvider provider,
                                   std::shared_ptr<LocalProviderScript> script)
    : m_provider(std::move(provider)), m_script(std::move(script)) {}

void LocalAppleSignIn::LoginWithAppleId(AppleLoginOptions /*options*/,
                                        const std::string& hashedNonce, Callback done) {
    AppleSignInResult result;
    switch (m_script->Next(m_provider.ProviderId())) {
        case LocalProviderScript::Outcome::Cancel:
            result.status = AuthStatus::Canceled;
            result.error = "The Apple sign-in was closed";
            break;
        case LocalProviderScript::Outcome::Fail:
            result.status = AuthStatus::Faulted;
            result.error = "The Apple sign-in failed";
            break;
        case LocalProviderScript::Outcome::SignIn: {
            std::string account = m_script->Account();
            // The hash goes into the token as it was given; the service later hashes the
            // credential's raw nonce and compares the two.
            auto token = m_provider.Issue(account, hashedNonce);
            // The status is not set here because a new result already starts as Faulted.
            if (!token) {
                result.error = "The Apple sign-in failed: " + token.why();
                break;
            }
            result.status = AuthStatus::Succeeded;
            result.identityToken = Bytes(*token);
            // The authorization code is single-use at a real provider; offline it is a fresh
            // random text the service does not read.
            result.authorizationCode = Bytes(SignInNonce::Fresh().raw);
            result.userId = account;
            break;
        }
    }
    // The closure owns the result and the callback and does not capture this, so the answer still
    // arrives if the sign-in object is destroyed first.
    MainThreadHandoff::Post([result = std::move(result), done = std::move(done)] {
        if (done) done(result);
    });
}

}  // namespace engine
