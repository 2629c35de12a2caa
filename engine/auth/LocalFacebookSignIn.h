#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/auth/IFacebookSignIn.h"
#include "engine/auth/LocalIdentityProvider.h"

namespace engine {

class LocalProviderScript;

// The Facebook sign-in SDK where there is no device: initialises at once, logs in the script's
// account (its access token is a signed token of the account) or ends as scripted: a cancelled
// or failed log-in leaves nobody logged in. Answers through MainThreadHandoff. Main thread.
class LocalFacebookSignIn : public IFacebookSignIn {
  public:
    LocalFacebookSignIn(LocalIdentityProvider provider,
                        std::shared_ptr<LocalProviderScript> script);
    bool IsInitialized() const override { return m_initialized; }
    void Init(InitCallback onInitComplete, HideCallback onHide) override;
    void ActivateApp() override { ++m_activations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback done) override;
    bool IsLoggedIn() const override { return !m_accessToken.empty(); }
    std::string CurrentAccessToken() const override { return m_accessToken; }
    void LogOut() override { m_accessToken.clear(); }

    int Activations() const { return m_activations; }
    // The permissions of the last log-in, in the order asked.
    const std::vector<std::string>& LastPermissions() const { return m_permissions; }

  private:
    LocalIdentityProvider m_provider;
    std::shared_ptr<LocalProviderScript> m_script;
    bool m_initialized = false;
    int m_activations = 0;
    std::string m_accessToken;
    std::vector<std::string> m_permissions;
};

}  // namespace engine
