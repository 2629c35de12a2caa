#pragma once
#include <memory>
#include <optional>

#include "engine/auth/IGoogleSignIn.h"
#include "engine/auth/LocalIdentityProvider.h"

namespace engine {

class LocalProviderScript;

// The Google sign-in client where there is no device: signs in the script's account (or
// cancels or fails as scripted) with an ID token when one is requested. Without a configuration
// a sign-in fails. Answers through MainThreadHandoff. Main thread.
class LocalGoogleSignIn : public IGoogleSignIn {
  public:
    LocalGoogleSignIn(LocalIdentityProvider provider, std::shared_ptr<LocalProviderScript> script);
    bool HasConfiguration() const override { return m_configuration.has_value(); }
    void Configure(const GoogleSignInConfiguration& configuration) override;
    void SignIn(Callback done) override;
    void SignOut() override {}

  private:
    LocalIdentityProvider m_provider;
    std::shared_ptr<LocalProviderScript> m_script;
    std::optional<GoogleSignInConfiguration> m_configuration;
};

}  // namespace engine
