/*
 * Makes signed identity tokens in two steps: the claims are filled from the account and the clock,
 * then signed with the provider's key. The steps can be called apart, so a caller can take the
 * claims, change them and still get a valid signature over them.
 */
#include "engine/auth/LocalIdentityProvider.h"

#include <utility>

#include "engine/WallClock.h"
#include "engine/auth/ProviderKeyFile.h"

namespace engine {

LocalIdentityProvider::LocalIdentityProvider(std::string providerId,
                                             std::filesystem::path authFolder, std::string audience)
    : m_providerId(std::move(providerId)),
      m_authFolder(std::move(authFolder)),
      m_audience(std::move(audience)) {}

CredentialToken::Claims LocalIdentityProvider::ClaimsFor(const std::string& account,
                                                         const std::string& nonceHash) const {
    CredentialToken::Claims claims;
    claims.issuer = m_providerId;
    claims.audience = m_audience;
    claims.subject = account;
    claims.name = account;
    claims.issuedAt = WallClock::NowUnixSeconds();
    // Counted from the stored issue time and not from a second clock reading, so the span is
    // exact: issued at 1000, it expires at 4600.
    claims.expiresAt = claims.issuedAt + kLifetimeSeconds;
    claims.nonceHash = nonceHash;
    return claims;
}

Result<std::string> LocalIdentityProvider::Issue(const std::string& account,
                                                 const std::string& nonceHash) const {
    return IssueClaims(ClaimsFor(account, nonceHash));
}

Result<std::string> LocalIdentityProvider::IssueClaims(
    const CredentialToken::Claims& claims) const {
    // Looked up for each token, so the first one may create the key file. A key that cannot be had
    // ends the call with that error.
    auto key = ProviderKeyFile::LoadOrCreate(m_authFolder, m_providerId);
    if (!key) return key.error();
    return CredentialToken::Sign(claims, *key);
}

}  // namespace engine
