/*
 * Keeps the accounts in a records file and this device's signed-in user in a session file.
 * Sign-ins and links run on a worker, which checks the credential, reads the records and writes
 * them if they change; the outcome is then posted to the main thread, where Finish() updates the
 * current user, raises the event and calls back. The worker's code leaves m_current alone, so that
 * member needs no lock. Every posted answer first checks m_alive, because the service may be gone
 * by the time it runs.
 */
#include "engine/auth/LocalAuthentication.h"

#include <cstdio>
#include <random>
#include <utility>

#include "engine/DataFolder.h"
#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "engine/auth/AuthDigest.h"
#include "engine/auth/AuthProviderIds.h"
#include "engine/auth/CredentialToken.h"
#include "engine/auth/LocalIdentityProvider.h"
#include "engine/auth/LocalProviderScript.h"
#include "engine/auth/ProviderKeyFile.h"
#include "engine/auth/SignInNonce.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/ServiceWorker.h"
#include "engine/services/StoreFile.h"

namespace engine {

namespace {
// A token issued a little ahead of this clock is still taken (two devices' clocks differ).
constexpr int64_t kClockSkewSeconds = 300;

// Check() asks this before it loads a key, so keys are looked up only for these three ids.
bool KnownProvider(const std::string& providerId) {
    return providerId == AuthProviderIds::kApple || providerId == AuthProviderIds::kGoogle ||
           providerId == AuthProviderIds::kFacebook;
}

// 128 random bits from the engine's source, as 32 hexadecimal digits.
std::string NewUserId() {
    // Four 32-bit words of eight digits each give the 32 digits. Zero padding keeps the length
    // fixed: 0x1f becomes "0000001f". The buffer's ninth char holds the terminator.
    std::uniform_int_distribution<uint32_t> word;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", word(Random::Engine()));
        id += part;
    }
    return id;
}

const char* StatusName(AuthStatus status) {
    switch (status) {
        case AuthStatus::Succeeded:
            return "succeeded";
        case AuthStatus::Canceled:
            return "was canceled";
        case AuthStatus::Faulted:
            return "failed";
    }
    // Reached only by a value outside the named ones, which an enum can hold; it gives every path
    // a return.
    return "failed";
}
}  // namespace

// The session is restored last, before any work can be posted, so CurrentUser() is right as soon
// as the object exists. No StateChanged() is raised for it. A null script is replaced by a new
// one, so m_script can be used without a test.
LocalAuthentication::LocalAuthentication(std::filesystem::path authFolder,
                                         std::filesystem::path sessionFile, std::string audience,
                                         std::shared_ptr<LocalProviderScript> script)
    : m_authFolder(std::move(authFolder)),
      m_sessionFile(std::move(sessionFile)),
      m_audience(std::move(audience)),
      m_script(script ? std::move(script) : std::make_shared<LocalProviderScript>()),
      m_alive(std::make_shared<bool>(true)),
      m_worker(std::make_unique<ServiceWorker>()) {
    RestoreSession();
}

// The worker goes first because its queued closures use this and the members; they must stay valid
// until the join is over.
LocalAuthentication::~LocalAuthentication() {
    m_worker.reset();  // joins; what it posted finds m_alive gone
    m_alive.reset();
}

void LocalAuthentication::WaitIdle() {
    m_worker->WaitIdle();
}

// Every failure leaves nobody signed in and keeps the session file as it is. A missing file is the
// normal first start and is not logged.
void LocalAuthentication::RestoreSession() {
    auto session = StoreFile::Read(m_sessionFile);
    if (!session) {
        if (session.kind() != ErrorKind::NotFound)
            Log::Warning("Authentication: the kept sign-in is not read: " + session.why());
        return;
    }
    std::string userId;
    const JsonNode* node = session->IsObject() ? session->Find("userId") : nullptr;
    if (!node || node->Read(userId) != JsonNode::Fit::Ok || userId.empty()) {
        Log::Warning("Authentication: the kept sign-in " + m_sessionFile.string() +
                     " holds no user; nobody is signed in");
        return;
    }
    auto records = AuthRecords::Read(m_authFolder / kRecordsFile);
    if (!records) {
        Log::Warning("Authentication: the kept sign-in is not taken: " + records.why());
        return;
    }
    // The session holds only the id. The name and providers come from the records, so links made
    // on another device that shares the auth folder show up here.
    const AuthUser* user = records->FindUser(userId);
    if (!user) {
        Log::Warning("Authentication: the kept sign-in names an account the auth folder " +
                     m_authFolder.string() + " does not hold; nobody is signed in");
        return;
    }
    m_current = *user;
}

// No user means the session file is removed, and a failed removal is ignored. In a read-only data
// folder nothing is removed or created, and the refused write gives no warning, since running
// without a kept sign-in is expected there.
void LocalAuthentication::KeepSession(const std::optional<AuthUser>& user) const {
    if (!user) {
        std::error_code error;
        if (DataFolder::Writable()) std::filesystem::remove(m_sessionFile, error);
        return;
    }
    JsonNode session = JsonNode::Object({{"userId", JsonNode::Text(user->userId)}});
    std::error_code error;
    if (DataFolder::Writable())
        std::filesystem::create_directories(m_sessionFile.parent_path(), error);
    auto written = StoreFile::WriteAtomically(m_sessionFile, session.Dump() + "\n");
    if (!written && written.kind() != ErrorKind::ReadOnly)
        Log::Warning("Authentication: the sign-in is not kept for the next start: " +
                     written.why());
}

// Goes from the credential's form to the signature and only then to the claims, so issuer,
// audience, times and nonce are judged on text the provider's key has vouched for. On success it
// returns the entry to look up or link, built from the token's claims and not from anything the
// caller stated beyond the provider id.
Result<AuthProviderEntry> LocalAuthentication::Check(const AuthCredential& credential) const {
    const std::string& provider = credential.providerId;
    if (!KnownProvider(provider))
        return Fail("the credential's provider \"" + provider + "\" is not one this service takes",
                    ErrorKind::Refused);
    // Facebook credentials carry their token in accessToken, the other two in idToken.
    const std::string& token =
        provider == AuthProviderIds::kFacebook ? credential.accessToken : credential.idToken;
    if (token.empty()) return Fail("the credential carries no token", ErrorKind::Refused);
    // Only the provider makes its key: with none, no token of it can hold.
    auto key = ProviderKeyFile::Load(m_authFolder, provider);
    if (!key) return key.error();
    auto claims = CredentialToken::Verify(token, *key);
    if (!claims) return claims.error();
    if (claims->issuer != provider)
        return Fail("the token was issued by another provider", ErrorKind::Refused);
    if (claims->audience != m_audience)
        return Fail("the token was issued for another audience", ErrorKind::Refused);
    int64_t now = WallClock::NowUnixSeconds();
    // Expiry gets no allowance: a token expiring at 1000 holds at 999 and is refused at 1000. Only
    // the issue time gets the skew: at 1000, one issued at 1300 passes and one issued at 1301 does
    // not.
    if (now >= claims->expiresAt) return Fail("the token has expired", ErrorKind::Refused);
    if (claims->issuedAt > now + kClockSkewSeconds)
        return Fail("the token was issued in the future", ErrorKind::Refused);
    if (claims->subject.empty()) return Fail("the token names no user", ErrorKind::Refused);
    // Apple's tokens must answer this attempt's nonce; any token that carries a nonce hash must
    // match the credential's raw nonce.
    if (provider == AuthProviderIds::kApple && credential.rawNonce.empty())
        return Fail("the credential carries no nonce", ErrorKind::Refused);
    // Skipped only when both sides are empty, as in Facebook's scripted sign-in. A raw nonce with
    // no hash in the token fails, because a 64-digit digest never equals "".
    if (!credential.rawNonce.empty() || !claims->nonceHash.empty()) {
        if (!AuthDigest::SameText(AuthDigest::Sha256Hex(credential.rawNonce), claims->nonceHash))
            return Fail("the token was issued for another nonce", ErrorKind::Refused);
    }
    return AuthProviderEntry{provider, claims->subject, claims->name};
}

// Runs on the worker. The records are read afresh for each attempt, so accounts added meanwhile by
// another device on the same folder are found.
AuthResult LocalAuthentication::SignInOnWorker(const AuthCredential& credential,
                                               const std::string& newUserId) {
    auto entry = Check(credential);
    if (!entry) return AuthResult::Faulted("The credential was refused: " + entry.why());
    std::filesystem::path file = m_authFolder / kRecordsFile;
    auto records = AuthRecords::Read(file);
    if (!records) return AuthResult::Faulted("The accounts cannot be read: " + records.why());
    // A known provider user gets the stored account unchanged: newUserId goes unused, nothing is
    // written, and a new name in the token is not taken over.
    if (const AuthUser* known = records->FindByProvider(entry->providerId, entry->uid))
        return AuthResult::Success(*known);
    AuthUser user{newUserId, entry->displayName, {*entry}};
    records->Put(user);
    // Success is reported only after the write, so nobody is signed in to an account that was not
    // kept.
    auto written = records->Write(file);
    if (!written) return AuthResult::Faulted("The new account cannot be kept: " + written.why());
    Log::Info("Authentication: a new account " + user.userId + " for " + entry->providerId);
    return AuthResult::Success(std::move(user));
}

// Runs on the worker, for the user who was signed in when the link was asked for.
AuthResult LocalAuthentication::LinkOnWorker(const AuthCredential& credential,
                                             const std::string& userId) {
    auto entry = Check(credential);
    if (!entry) return AuthResult::Faulted("The credential was refused: " + entry.why());
    std::filesystem::path file = m_authFolder / kRecordsFile;
    auto records = AuthRecords::Read(file);
    if (!records) return AuthResult::Faulted("The accounts cannot be read: " + records.why());
    const AuthUser* known = records->FindUser(userId);
    if (!known) return AuthResult::Faulted("The signed-in account is not in the auth folder");
    const AuthUser* holder = records->FindByProvider(entry->providerId, entry->uid);
    // Three cases follow. Held by another account: refused. Held by this one: success without a
    // write, so repeating a link does no harm. Held by nobody: added, unless the account already
    // has a user of that provider; with Google user "a" linked, linking Google user "b" is
    // refused.
    if (holder && holder->userId != userId)
        return AuthResult::Faulted("This credential is already linked to another account");
    if (holder) return AuthResult::Success(*known);
    if (known->HasProvider(entry->providerId))
        return AuthResult::Faulted("The account is already linked to another " + entry->providerId +
                                   " user");
    // The found record is const, so the new entry is added to a copy, which Put() then stores.
    AuthUser user = *known;
    user.providers.push_back(*entry);
    records->Put(user);
    auto written = records->Write(file);
    if (!written) return AuthResult::Faulted("The link cannot be kept: " + written.why());
    return AuthResult::Success(std::move(user));
}

// Runs on the main thread and ends every attempt. The order matters: the current user is set and
// kept first, then the event is raised, then the callback runs, so listeners and the callback find
// the new user in place.
void LocalAuthentication::Finish(AuthResult result, bool signIn, const AuthCallback& done) {
    // The user may have changed while the worker ran. If a link was started for A and B has signed
    // in since, storing the result would silently switch back to A, so it becomes Faulted.
    if (result.Succeeded() && !signIn && (!m_current || m_current->userId != result.user->userId))
        result = AuthResult::Faulted("The account was signed out before the link ended");
    if (result.Succeeded()) {
        // A link, or a repeated sign-in of the same user, refreshes m_current and the session but
        // raises no event.
        bool changed = !m_current || m_current->userId != result.user->userId;
        m_current = result.user;
        KeepSession(m_current);
        if (changed) {
            Log::Info("Authentication: signed in " + m_current->userId);
            m_stateChanged.Invoke();
        }
    } else {
        Log::Warning(std::string("Authentication: the ") + (signIn ? "sign-in " : "link ") +
                     StatusName(result.status) + ": " + result.error);
    }
    if (done) done(result);
}

void LocalAuthentication::SignInWithCredential(const AuthCredential& credential,
                                               AuthCallback done) {
    std::weak_ptr<bool> alive = m_alive;
    // The credential is copied because the caller's reference may end before the worker runs. The
    // id is drawn here, on the calling thread, which keeps NewUserId() and its random engine off
    // the worker.
    m_worker->Post([this, alive, credential, id = NewUserId(), done = std::move(done)]() mutable {
        AuthResult result = SignInOnWorker(credential, id);
        MainThreadHandoff::Post([this, alive, result = std::move(result), done = std::move(done)] {
            // The check is made on the main thread, not on the worker, whose closures cannot
            // outlive the object because the destructor joins.
            if (alive.lock()) Finish(result, true, done);
        });
    });
}

void LocalAuthentication::LinkWithCredential(const AuthCredential& credential, AuthCallback done) {
    std::weak_ptr<bool> alive = m_alive;
    // This failure is posted too, so the callback never runs before LinkWithCredential() has
    // returned.
    if (!m_current) {
        MainThreadHandoff::Post([this, alive, done = std::move(done)] {
            if (alive.lock())
                Finish(AuthResult::Faulted("Nobody is signed in to link to"), false, done);
        });
        return;
    }
    // The id is captured now, since m_current belongs to the main thread and may change before the
    // worker gets to it.
    m_worker->Post([this, alive, credential, userId = m_current->userId,
                    done = std::move(done)]() mutable {
        AuthResult result = LinkOnWorker(credential, userId);
        MainThreadHandoff::Post([this, alive, result = std::move(result), done = std::move(done)] {
            if (alive.lock()) Finish(result, false, done);
        });
    });
}

// Only the provider's id is used; scopes and custom parameters have no effect here. The token
// issued for the script's account goes through SignInOnWorker() like one from outside, so it meets
// the same checks.
void LocalAuthentication::SignInWithProvider(const FederatedProvider& provider, AuthCallback done) {
    std::weak_ptr<bool> alive = m_alive;
    // The provider's page: the script says how it ends; a nonce of this attempt rides along.
    SignInNonce nonce = SignInNonce::Fresh();
    m_worker->Post([this, alive, providerId = provider.providerId, nonce, id = NewUserId(),
                    done = std::move(done)]() mutable {
        AuthResult result;
        // An unknown provider is turned away before Next(), so it uses up no scripted outcome.
        if (!KnownProvider(providerId)) {
            result = AuthResult::Faulted("The provider \"" + providerId + "\" has no sign-in page");
        } else {
            switch (m_script->Next(providerId)) {
                case LocalProviderScript::Outcome::Cancel:
                    result = AuthResult::Canceled("The sign-in page was closed");
                    break;
                case LocalProviderScript::Outcome::Fail:
                    result = AuthResult::Faulted("The provider's sign-in failed");
                    break;
                case LocalProviderScript::Outcome::SignIn: {
                    LocalIdentityProvider issuer(providerId, m_authFolder, m_audience);
                    // Facebook's token is issued without a nonce hash and its credential gets no
                    // raw nonce. The others carry both halves: the hash in the token, the raw
                    // value in the credential.
                    bool facebook = providerId == AuthProviderIds::kFacebook;
                    auto token = issuer.Issue(m_script->Account(), facebook ? "" : nonce.hashed);
                    if (!token) {
                        result =
                            AuthResult::Faulted("The provider's sign-in failed: " + token.why());
                        break;
                    }
                    AuthCredential credential =
                        facebook ? AuthCredential::Facebook(*token)
                                 : AuthCredential::OAuth(providerId, *token, nonce.raw, {});
                    result = SignInOnWorker(credential, id);
                    break;
                }
            }
        }
        MainThreadHandoff::Post([this, alive, result = std::move(result), done = std::move(done)] {
            if (alive.lock()) Finish(result, true, done);
        });
    });
}

// Does nothing, and raises no event, when nobody is signed in. Otherwise the user and the session
// file are cleared before the event, so listeners already see no user. The account stays in the
// records for a later sign-in.
void LocalAuthentication::SignOut() {
    if (!m_current) return;
    Log::Info("Authentication: signed out " + m_current->userId);
    m_current.reset();
    KeepSession(std::nullopt);
    m_stateChanged.Invoke();
}

}  // namespace engine
