// The sign-in half of CloudSaveAndAuthManager: start-up, the provider sign-ins and links, the
// state change of the authentication service and sign-out.
#include "game/services/CloudSaveAndAuthManager.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RuntimePlatform.h"
#include "engine/Settings.h"
#include "engine/auth/AuthProviderIds.h"
#include "engine/auth/AuthServices.h"
#include "engine/auth/AuthSettingsKeys.h"
#include "engine/auth/IAppleSignIn.h"
#include "engine/auth/IAuthentication.h"
#include "engine/auth/IFacebookSignIn.h"
#include "engine/auth/IGoogleSignIn.h"
#include "engine/auth/NativeAppleSignIn.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/services/ObjectStores.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/PageNames.h"
#include "viewsystem/ViewController.h"

namespace Game {

namespace {

// One installed client is enough for Init to take the installed set as it stands. The others then
// stay null and are not filled from the defaults, so a test can leave out a provider on purpose.
bool HasAny(const CloudSaveAndAuthManager::Clients& c) {
    return c.auth || c.google || c.facebook || c.apple || c.openStore;
}

// The two-letter region of the current language, as the provider's page takes it.
std::string RegionCode() {
    // English is matched by name because its first two letters would give "En". Other names are
    // cut as they are spelt: "French" would give "Fr". A name shorter than two characters falls
    // back to "US".
    const std::string& language = engine::LocalizationManager::CurrentLanguage();
    if (language == "English") return "US";
    return language.size() >= 2 ? language.substr(0, 2) : std::string("US");
}

}  // namespace

// The set belongs to the process, not to one manager, so it outlives a destroyed instance. The
// Google, Facebook and native Apple sign-ins read it on every attempt, whereas the authentication
// service is copied into m_auth by Init.
CloudSaveAndAuthManager::Clients& CloudSaveAndAuthManager::Installed() {
    static Clients clients;
    return clients;
}

// Replaces the whole set. To change the authentication service this has to come before Init,
// because a manager already started keeps the one in m_auth.
void CloudSaveAndAuthManager::InstallClients(Clients clients) {
    Installed() = std::move(clients);
}

CloudSaveAndAuthManager::Clients CloudSaveAndAuthManager::DefaultClients() {
    Clients clients;
    clients.auth = engine::AuthServices::SharedAuthentication();
    // The SDKs are the process's for its whole life; the manager only borrows them.
    clients.google = std::shared_ptr<engine::IGoogleSignIn>(&engine::AuthServices::GoogleSignIn(),
                                                            [](engine::IGoogleSignIn*) {});
    clients.facebook = std::shared_ptr<engine::IFacebookSignIn>(
        &engine::AuthServices::FacebookSignIn(), [](engine::IFacebookSignIn*) {});
    clients.apple = std::shared_ptr<engine::IAppleSignIn>(&engine::AuthServices::AppleSignIn(),
                                                          [](engine::IAppleSignIn*) {});
    // Keys and settings are fetched when a store is opened, not when the clients are built, so
    // each opening uses the keys of the user passed in. If there are no keys, their error is
    // returned and no store is opened.
    clients.openStore = [](const engine::AuthUser& forUser)
        -> engine::Result<std::shared_ptr<engine::IObjectStore>> {
        auto keys = engine::AuthServices::StoreKeys().For(forUser);
        if (!keys) return keys.error();
        return engine::ObjectStores::Open(
            engine::Settings::Current(),
            engine::ObjectStoreCredentials{keys->accessKey, keys->secret});
    };
    return clients;
}

// Can be called on every pass through the splash: an existing manager is reused and its Init
// returns at once. Without an engine or an active scene no object is created here.
void CloudSaveAndAuthManager::StartFromSplash() {
    auto* engine = engine::Engine::TryCurrent();
    if (!ExistingInstance() && engine && engine->GetActiveScene()) {
        auto* object =
            engine::GameObject::Create("CloudSaveAndAuthManager", engine->GetActiveScene());
        object->AddComponent<CloudSaveAndAuthManager>();
        engine->DontDestroyOnLoad(object);
    }
    if (auto* manager = Instance()) manager->Init();
}

void CloudSaveAndAuthManager::Init() {
    if (isInit) return;
    EntityToPrefs::PrefsMapper::Load(*this);
    isInit = true;
    Clients clients = HasAny(Installed()) ? Installed() : DefaultClients();
    // Writing the choice back matters when the defaults were taken: the provider sign-ins look
    // their clients up in Installed() and would otherwise find none.
    Installed() = clients;
    m_auth = clients.auth;
    if (m_auth) {
        // The callback holds a handle, not `this`, so a state change arriving after the manager is
        // gone does nothing. The same pattern guards the sign-in callbacks below.
        engine::Handle<CloudSaveAndAuthManager> self(this);
        m_stateToken = m_auth->StateChanged().Add([self] {
            if (auto* me = self.Get()) me->AuthStateChanged();
        });
    }
    // A sign-in the service kept from an earlier launch is taken over here.
    AuthStateChanged();
    if (auto& facebook = clients.facebook) {
        if (facebook->IsInitialized()) {
            facebook->ActivateApp();
        } else {
            // A weak pointer keeps the SDK from being owned by its own callback. If no one holds
            // the client by the time it answers, the lock fails and the warning is logged.
            std::weak_ptr<engine::IFacebookSignIn> weak = facebook;
            facebook->Init(
                [weak] {
                    auto sdk = weak.lock();
                    if (sdk && sdk->IsInitialized())
                        sdk->ActivateApp();
                    else
                        engine::Log::Warning("Failed to Initialize the Facebook SDK");
                },
                [](bool) {});
        }
    }
}

// Takes the subscription back before letting go of the service. Token 0 stands for "not
// subscribed", which is also the state of a manager that had no service.
void CloudSaveAndAuthManager::HandleDestroyed() {
    if (m_auth && m_stateToken) m_auth->StateChanged().Remove(m_stateToken);
    m_stateToken = 0;
    m_auth.reset();
}

// Compares the service's user with the stored one by id. Only a real change resets the per-user
// state, raises the event and asks for the save's metadata.
void CloudSaveAndAuthManager::AuthStateChanged() {
    std::optional<engine::AuthUser> current = m_auth ? m_auth->CurrentUser() : std::nullopt;
    // Same means both absent or equal ids: none and none, or "a" and "a". None and "a", or "a" and
    // "b", count as a change.
    const bool same =
        current.has_value() == user.has_value() && (!current || current->userId == user->userId);
    if (same) {
        // The same account: keep what the service says of it now (a link adds a provider).
        if (current) user = std::move(current);
        return;
    }
    if (!current) {
        if (user) engine::Log::Info("Signed out " + user->userId);
    } else {
        engine::Log::Info("Signed in " + current->userId);
    }
    // The user is stored before the event, so a listener that calls User() sees the new one. The
    // event itself carries none even on a sign-in; the metadata request comes last because it
    // concerns the new user.
    SetUser(std::move(current));
    if (OnLoginProgressFinish.HasListeners()) OnLoginProgressFinish.Invoke(std::nullopt);
    GetStorageMetadata(nullptr);
}

// Always stores the new value, so a changed provider list or name is kept, but clears the store
// and references only when the id differs.
void CloudSaveAndAuthManager::SetUser(std::optional<engine::AuthUser> newUser) {
    const bool changed =
        newUser.has_value() != user.has_value() || (newUser && newUser->userId != user->userId);
    user = std::move(newUser);
    if (!changed) return;
    // The object references, the store and the cached metadata all belong to the user they were
    // made for: another user (or none) starts without them.
    storage.reset();
    _storage_ref.clear();
    _storege_token_ref.clear();
    m_storageUser.clear();
    const std::string id = user ? user->userId : std::string();
    // The metadata cache is static and outlives the manager. After a restart the user goes from
    // none to "a", and a cache tagged "a" is kept; for "b" it is emptied and retagged. A sign-out
    // has an empty id and clears it in any case.
    if (CachedUserId() != id || id.empty()) SetCachedMetadata(id, std::nullopt);
}

// Recomputed from the user's provider list on each call. The values are bit flags, so an account
// linked to Apple (1) and Google (2) gives 3. Ids other than these three are ignored, so a
// signed-in user can still yield None.
CloudSaveAndAuthManager::Provider CloudSaveAndAuthManager::CurrentAuthProvider() {
    Provider result = Provider::None;
    if (user) {
        for (const auto& entry : user->providers) {
            if (entry.providerId == AppleProviderId) result = result | Provider::Apple;
            if (entry.providerId == engine::AuthProviderIds::kGoogle)
                result = result | Provider::Google;
            if (entry.providerId == engine::AuthProviderIds::kFacebook)
                result = result | Provider::Facebook;
        }
    }
    _currentAuthProvider = result;
    return result;
}

// The common end of a sign-in that brought no user: it closes the loading page, if there is a view
// controller, and raises the event with none, so a listener waiting for an outcome gets one.
void CloudSaveAndAuthManager::ResetLogin() {
    if (auto* views = ViewSystem::ViewController::Instance.Get())
        views->LeaveOverlayViewPage(PageNames::kLoading, 0.4f, nullptr, false, false, false, true);
    if (OnLoginProgressFinish.HasListeners()) OnLoginProgressFinish.Invoke(std::nullopt);
}

// Closes the loading page as ResetLogin does, but without raising OnLoginProgressFinish.
void CloudSaveAndAuthManager::LeaveLoading() {
    if (auto* views = ViewSystem::ViewController::Instance.Get())
        views->LeaveOverlayViewPage(PageNames::kLoading, 0.4f, nullptr, false, false, false, true);
}

void CloudSaveAndAuthManager::SignInOrLink(const engine::AuthCredential& credential) {
    if (!m_auth) {
        engine::Log::Warning("Sign-in failed: no authentication service");
        ResetLogin();
        return;
    }
    engine::Handle<CloudSaveAndAuthManager> self(this);
    // Decided from the service's own user and captured before the request. Asked again in the
    // callback, a fresh sign-in would look like a link, because the service has a user by then.
    const bool link = m_auth->CurrentUser().has_value();
    auto done = [self, link](const engine::AuthResult& result) {
        if (auto* me = self.Get()) me->OnSignedIn(result, link);
    };
    if (link)
        m_auth->LinkWithCredential(credential, done);
    else
        m_auth->SignInWithCredential(credential, done);
}

// Handles the answer to both requests; `link` changes only the name in the log. A failed link
// leaves the existing user stored, although the event raised by ResetLogin carries none.
void CloudSaveAndAuthManager::OnSignedIn(const engine::AuthResult& result, bool link) {
    const char* what = link ? "LinkWithCredentialAsync" : "SignInWithCredentialAsync";
    if (result.status == engine::AuthStatus::Canceled) {
        engine::Log::Warning(std::string(what) + " was canceled.");
        ResetLogin();
        return;
    }
    // A success that comes without a user is treated as an error too, so `user` is known to be set
    // when the log line below reads it.
    if (!result.Succeeded() || !result.user) {
        engine::Log::Warning(std::string(what) + " encountered an error: " + result.error);
        ResetLogin();
        return;
    }
    // A new account is already the stored user (the state change came first); a link keeps the
    // account and adds the provider.
    SetUser(result.user);
    // If AuthStateChanged has already run for a new account, listeners were given none at that
    // point; this call is the one that gives them the user.
    if (OnLoginProgressFinish.HasListeners()) OnLoginProgressFinish.Invoke(user);
    engine::Log::Info("User signed in successfully: " + user->displayName + " (" + user->userId +
                      ")");
}

void CloudSaveAndAuthManager::Google_SignIn() {
    auto google = Installed().google;
    if (!isInit || !google) {
        engine::Log::Warning(kNotInit);
        ResetLogin();
        return;
    }
    // The configuration is set once and kept for later attempts, so a client that arrives already
    // configured is left as it is.
    if (!google->HasConfiguration()) {
        engine::GoogleSignInConfiguration configuration;
        configuration.requestEmail = true;
        // Required by the callback below, which builds the credential from the id token.
        configuration.requestIdToken = true;
        configuration.webClientId =
            engine::Settings::Current()
                .OptionalString(engine::SettingsKeys::kAuthGoogleWebClientId)
                .value_or("");
        google->Configure(configuration);
    }
    engine::Handle<CloudSaveAndAuthManager> self(this);
    google->SignIn([self](const engine::GoogleSignInResult& result) {
        auto* me = self.Get();
        if (!me) return;
        if (result.status != engine::AuthStatus::Succeeded) {
            engine::Log::Warning(result.status == engine::AuthStatus::Canceled
                                     ? "Error while login to google,Code : 1"
                                     : "Error while login to google,Code : 2");
            me->ResetLogin();
            return;
        }
        me->SignInOrLink(engine::AuthCredential::Google(result.idToken));
    });
}

void CloudSaveAndAuthManager::Facebook_SignIn() {
    auto facebook = Installed().facebook;
    // The SDK's start-up in Init may still be running, so an attempt made too early ends here in
    // the same way as one made with no client at all.
    if (!isInit || !facebook || !facebook->IsInitialized()) {
        engine::Log::Warning(kNotInit);
        ResetLogin();
        return;
    }
    engine::Handle<CloudSaveAndAuthManager> self(this);
    std::weak_ptr<engine::IFacebookSignIn> weak = facebook;
    // The callback ignores the login result it is given and asks the SDK whether a user is logged
    // in. Every outcome without a login, an error included, takes the cancelled path.
    facebook->LogInWithReadPermissions(
        {"gaming_profile", "gaming_user_picture", "email"},
        [self, weak](const engine::FacebookLoginResult&) {
            auto* me = self.Get();
            auto sdk = weak.lock();
            if (!me) return;
            if (sdk && sdk->IsLoggedIn()) {
                me->SignInOrLink(engine::AuthCredential::Facebook(sdk->CurrentAccessToken()));
                return;
            }
            engine::Log::Info("User cancelled login");
            me->ResetLogin();
        });
}

// Has two routes. On an iPhone the native sign-in yields a credential that goes through
// SignInOrLink like the other providers'; elsewhere the authentication service runs the provider's
// sign-in and answers with the user directly.
void CloudSaveAndAuthManager::Apple_SignIn() {
    if (!isInit) {
        engine::Log::Warning(kNotInit);
        ResetLogin();
        return;
    }
    engine::Handle<CloudSaveAndAuthManager> self(this);
    if (engine::GetRuntimePlatform() == engine::RuntimePlatform::IPhonePlayer) {
        auto apple = Installed().apple;
        if (!apple) {
            engine::Log::Warning(kNotInit);
            ResetLogin();
            return;
        }
        // A fresh nonce per attempt: its hash goes to the provider, the raw one in the credential.
        engine::NativeAppleSignIn::Start(
            *apple, [self](const engine::NativeAppleSignIn::Outcome& outcome) {
                auto* me = self.Get();
                if (!me) return;
                if (outcome.status != engine::AuthStatus::Succeeded) {
                    engine::Log::Warning("Error while login to apple : 1");
                    me->ResetLogin();
                    return;
                }
                me->SignInOrLink(outcome.credential);
            });
        return;
    }
    // Checked here because this route calls the service itself; on the native route SignInOrLink
    // makes the check.
    if (!m_auth) {
        engine::Log::Warning(kNotInit);
        ResetLogin();
        return;
    }
    engine::FederatedProvider provider;
    provider.providerId = AppleProviderId;
    provider.customParameters = {{"language", RegionCode()}};
    m_auth->SignInWithProvider(provider, [self](const engine::AuthResult& result) {
        auto* me = self.Get();
        if (!me) return;
        if (!result.Succeeded() || !result.user) {
            engine::Log::Warning(result.status == engine::AuthStatus::Canceled
                                     ? "SignInWithProviderAsync was canceled."
                                     : "SignInWithProviderAsync encountered an error: " +
                                           result.error);
            me->ResetLogin();
            return;
        }
        // There is no credential to pass on, so the last steps of OnSignedIn are repeated here:
        // store the user first, then raise the event with it.
        me->SetUser(result.user);
        if (me->OnLoginProgressFinish.HasListeners()) me->OnLoginProgressFinish.Invoke(me->user);
    });
}

// `user` is not cleared here but by AuthStateChanged, when the service reports the change.
// Clearing the store and references again does no harm after that, and it covers a manager without
// a service, where no change is reported.
void CloudSaveAndAuthManager::SignOut() {
    if (m_auth) m_auth->SignOut();
    // The state change has reported the sign-out by now; the references go with the user.
    storage.reset();
    _storage_ref.clear();
    _storege_token_ref.clear();
    m_storageUser.clear();
}

}  // namespace Game
