#pragma once
#include <memory>

#include "engine/auth/IAppleSignIn.h"
#include "engine/auth/LocalIdentityProvider.h"

namespace engine {

class LocalProviderScript;

// The native Apple sign-in where there is no device: signs in the script's account (or
// cancels or fails as scripted) with an identity token carrying the nonce hash it was given,
// and an authorization code. Answers through MainThreadHandoff. Main thread.
class LocalAppleSignIn : public IAppleSignIn {
  public:
    LocalAppleSignIn(LocalIdentityProvider provider, std::shared_ptr<LocalProviderScript> script);
    void LoginWithAppleId(AppleLoginOptions options, const std::string& hashedNonce,
                          Callback done) override;

  private:
    LocalIdentityProvider m_provider;
    std::shared_ptr<LocalProviderScript> m_script;
};

}  // namespace engine
