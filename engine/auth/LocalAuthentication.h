#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Result.h"
#include "engine/auth/AuthRecords.h"
#include "engine/auth/IAuthentication.h"

namespace engine {

class LocalProviderScript;
class ServiceWorker;

// The authentication service where there is no cloud: the accounts live in the auth folder
// (AuthRecords, kRecordsFile; written aside then renamed), shared by every data folder whose
// settings name that folder, so two data folders are two devices of one account. Each device
// keeps its own sign-in in `sessionFile` (the signed-in user's id), taken as the current user
// at the next start.
//
// Every credential is checked before anything else happens: it must be signed with its
// provider's key from the auth folder (ProviderKeyFile), be issued by that provider for
// `audience`, not be expired (engine::WallClock), and for Apple carry the SHA-256 of the
// credential's raw nonce (never an empty nonce). A refused credential ends Faulted and changes
// nothing. A new account gets a random 128-bit id (32 hexadecimal digits, engine::Random).
// Linking a credential that another account holds is refused and keeps the user.
//
// Checks and file work run on a worker thread; the answer (and the state change before it)
// runs on the main thread through MainThreadHandoff. No token, key or nonce is ever logged.
class LocalAuthentication : public IAuthentication {
  public:
    static constexpr const char* kRecordsFile = "accounts.json";
    static constexpr const char* kSessionFile = "auth_session.json";

    // `script` serves the federated sign-in's provider page (the local providers' accounts).
    LocalAuthentication(std::filesystem::path authFolder, std::filesystem::path sessionFile,
                        std::string audience, std::shared_ptr<LocalProviderScript> script);
    ~LocalAuthentication() override;
    LocalAuthentication(const LocalAuthentication&) = delete;
    LocalAuthentication& operator=(const LocalAuthentication&) = delete;

    std::optional<AuthUser> CurrentUser() const override { return m_current; }
    Event<>& StateChanged() override { return m_stateChanged; }
    void SignInWithCredential(const AuthCredential& credential, AuthCallback done) override;
    void LinkWithCredential(const AuthCredential& credential, AuthCallback done) override;
    void SignInWithProvider(const FederatedProvider& provider, AuthCallback done) override;
    void SignOut() override;

    // Blocks until the worker has done what was asked so far (its answers are then posted).
    void WaitIdle();
    const std::filesystem::path& AuthFolder() const { return m_authFolder; }
    const std::string& Audience() const { return m_audience; }

  private:
    // The provider entry a credential proves, or why it is refused. Worker.
    Result<AuthProviderEntry> Check(const AuthCredential& credential) const;
    AuthResult SignInOnWorker(const AuthCredential& credential, const std::string& newUserId);
    AuthResult LinkOnWorker(const AuthCredential& credential, const std::string& userId);
    // Runs on the main thread: takes the result's user as current (for a sign-in), raises the
    // state change when the user changed, then calls `done`.
    void Finish(AuthResult result, bool signIn, const AuthCallback& done);
    void KeepSession(const std::optional<AuthUser>& user) const;
    void RestoreSession();

    const std::filesystem::path m_authFolder;
    const std::filesystem::path m_sessionFile;
    const std::string m_audience;
    std::shared_ptr<LocalProviderScript> m_script;
    std::optional<AuthUser> m_current;  // main thread
    Event<> m_stateChanged;
    std::shared_ptr<bool> m_alive;  // answers posted after destruction are dropped
    std::unique_ptr<ServiceWorker> m_worker;
};

}  // namespace engine
