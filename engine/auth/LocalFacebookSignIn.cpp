/*
 * Plays a Facebook log-in from one scripted outcome, which becomes a posted result and, on
 * success, a stored access token. That token is the whole log-in state: an empty one means nobody
 * is logged in. State changes inside the call while the callback is posted, so a caller can see
 * the new state before its answer arrives.
 */
#include "engine/auth/LocalFacebookSignIn.h"

#include <utility>

#include "engine/auth/LocalProviderScript.h"
#include "engine/services/MainThreadHandoff.h"

namespace engine {

LocalFacebookSignIn::LocalFacebookSignIn(LocalIdentityProvider provider,
                                         std::shared_ptr<LocalProviderScript> script)
    : m_provider(std::move(provider)), m_script(std::move(script)) {}

void LocalFacebookSignIn::Init(InitCallback onInitComplete, HideCallback /*onHide*/) {
    m_initialized = true;
    MainThreadHandoff::Post([onInitComplete = std::move(onInitComplete)] {
        if (onInitComplete) onInitComplete();
    });
}

void LocalFacebookSignIn::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                   LoginCallback done) {
    m_permissions = permissions;
    FacebookLoginResult result;
    // Dropped before the outcome is known, so a cancelled or failed attempt also ends an earlier
    // log-in, as does a token that cannot be issued.
    m_accessToken.clear();
    switch (m_script->Next(m_provider.ProviderId())) {
        case LocalProviderScript::Outcome::Cancel:
            result.cancelled = true;
            break;
        case LocalProviderScript::Outcome::Fail:
            result.error = "The Facebook log-in failed";
            break;
        case LocalProviderScript::Outcome::SignIn: {
            auto token = m_provider.Issue(m_script->Account(), "");
            if (token)
                m_accessToken = *token;
            else
                result.error = "The Facebook log-in failed: " + token.why();
            break;
        }
    }
    MainThreadHandoff::Post([result = std::move(result), done = std::move(done)] {
        if (done) done(result);
    });
}

}  // namespace engine
