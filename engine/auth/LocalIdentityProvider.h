#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Result.h"
#include "engine/auth/CredentialToken.h"

namespace engine {

// The offline side of one provider (Apple, Google or Facebook): it issues identity tokens for
// an account name, signed with the provider's key in the auth folder, for the audience the
// service accepts, valid kLifetimeSeconds from the wall clock's now. The account name is the
// user's id at the provider. Any thread.
class LocalIdentityProvider {
  public:
    static constexpr int64_t kLifetimeSeconds = 3600;

    LocalIdentityProvider(std::string providerId, std::filesystem::path authFolder,
                          std::string audience);

    // A token for `account`; `nonceHash` is the SHA-256 of the attempt's nonce ("" for none).
    Result<std::string> Issue(const std::string& account, const std::string& nonceHash) const;
    // A token of any claims signed with this provider's key (tests make bad ones with it).
    Result<std::string> IssueClaims(const CredentialToken::Claims& claims) const;
    // The claims a fresh token for `account` carries.
    CredentialToken::Claims ClaimsFor(const std::string& account,
                                      const std::string& nonceHash) const;

    const std::string& ProviderId() const { return m_providerId; }

  private:
    std::string m_providerId;
    std::filesystem::path m_authFolder;
    std::string m_audience;
};

}  // namespace engine
