/*
 * Turns one scripted outcome into a sign-in result and posts it to the main thread. Configure has
 * to come before SignIn, and its latest settings decide which fields a success fills. Between
 * attempts nothing but the configuration is kept here, so there is no signed-in user to clear.
 */
#include "engine/auth/LocalGoogleSignIn.h"

#include <utility>

#include "engine/auth/LocalProviderScript.h"
#include "engine/services/MainThreadHandoff.h"

namespace engine {

LocalGoogleSignIn::LocalGoogleSignIn(LocalIdentityProvider provider,
                                     std::shared_ptr<LocalProviderScript> script)
    : m_provider(std::move(provider)), m_script(std::move(script)) {}

void LocalGoogleSignIn::Configure(const GoogleSignInConfiguration& configuration) {
    m_configuration = configuration;
}

void LocalGoogleSignIn::SignIn(Callback done) {
    GoogleSignInResult result;
    // Tested before the script is asked, so an attempt without a configuration uses up no queued
    // outcome.
    if (!m_configuration) {
        result.error = "The Google sign-in client has no configuration";
    } else {
        switch (m_script->Next(m_provider.ProviderId())) {
            case LocalProviderScript::Outcome::Cancel:
                result.status = AuthStatus::Canceled;
                result.error = "The Google sign-in was closed";
                break;
            case LocalProviderScript::Outcome::Fail:
                result.error = "The Google sign-in failed";
                break;
            case LocalProviderScript::Outcome::SignIn: {
                std::string account = m_script->Account();
                auto token = m_provider.Issue(account, "");
                if (!token) {
                    result.error = "The Google sign-in failed: " + token.why();
                    break;
                }
                result.status = AuthStatus::Succeeded;
                // The ID token and the e-mail are filled on request, the display name on every
                // success. For the account "player" the e-mail is "player@local".
                if (m_configuration->requestIdToken) result.idToken = *token;
                if (m_configuration->requestEmail) result.email = account + "@local";
                result.displayName = account;
                break;
            }
        }
    }
    MainThreadHandoff::Post([result = std::move(result), done = std::move(done)] {
        if (done) done(result);
    });
}

}  // namespace engine
