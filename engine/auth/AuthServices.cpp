/*
 * Hands out the sign-in services and store keys from five holders, each given a factory for its
 * offline default. A factory reads the folder and audience through AuthFolder() and Audience()
 * when it runs, so a changed setting reaches a default only when that default is built anew.
 * Authentication and the three provider sign-ins share one script object, so what a test scripts
 * there reaches all four. The setters replace what a holder gives out, and ResetAll() undoes them
 * together.
 */
#include "engine/auth/AuthServices.h"

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/auth/AuthProviderIds.h"
#include "engine/auth/AuthSettingsKeys.h"
#include "engine/auth/LocalAppleSignIn.h"
#include "engine/auth/LocalAuthentication.h"
#include "engine/auth/LocalFacebookSignIn.h"
#include "engine/auth/LocalGoogleSignIn.h"
#include "engine/auth/LocalStoreKeys.h"
#include "engine/services/ServiceHolder.h"

namespace engine {

namespace {

// Never destroyed: a provider's worker may read it while the process exits.
std::shared_ptr<LocalProviderScript>& ScriptHolder() {
    // The static is built on the first call, so a factory can ask for the script without depending
    // on the order in which namespace-scope objects are initialised.
    static auto* script =
        new std::shared_ptr<LocalProviderScript>(std::make_shared<LocalProviderScript>());
    return *script;
}

LocalIdentityProvider Provider(const char* providerId) {
    return LocalIdentityProvider(providerId, AuthServices::AuthFolder(), AuthServices::Audience());
}

// Ensure() comes before the session file's path is taken from Root(). Its result is dropped, so a
// reported failure does not by itself keep the service from being built.
ServiceHolder<IAuthentication> g_authentication([] {
    (void)DataFolder::Ensure();
    return std::make_shared<LocalAuthentication>(
        AuthServices::AuthFolder(), DataFolder::Root() / LocalAuthentication::kSessionFile,
        AuthServices::Audience(), AuthServices::SharedScript());
});
ServiceHolder<IAppleSignIn> g_apple([] {
    return std::make_shared<LocalAppleSignIn>(Provider(AuthProviderIds::kApple),
                                              AuthServices::SharedScript());
});
ServiceHolder<IGoogleSignIn> g_google([] {
    return std::make_shared<LocalGoogleSignIn>(Provider(AuthProviderIds::kGoogle),
                                               AuthServices::SharedScript());
});
ServiceHolder<IFacebookSignIn> g_facebook([] {
    return std::make_shared<LocalFacebookSignIn>(Provider(AuthProviderIds::kFacebook),
                                                 AuthServices::SharedScript());
});
ServiceHolder<IStoreKeys> g_storeKeys([] {
    // A missing setting quietly selects the file in the auth folder; any other error is logged
    // first and then falls back to the same file.
    auto file = Settings::Current().Path(SettingsKeys::kAuthStoreCredentials);
    if (file) return std::make_shared<LocalStoreKeys>(std::move(file).value());
    if (file.kind() != ErrorKind::NotFound) Log::Warning(file.why());
    return std::make_shared<LocalStoreKeys>(AuthServices::AuthFolder() / LocalStoreKeys::kFileName,
                                            true);
});

}  // namespace

IAuthentication& AuthServices::Authentication() {
    return g_authentication.Current();
}
std::shared_ptr<IAuthentication> AuthServices::SharedAuthentication() {
    return g_authentication.Shared();
}
IAppleSignIn& AuthServices::AppleSignIn() {
    return g_apple.Current();
}
IGoogleSignIn& AuthServices::GoogleSignIn() {
    return g_google.Current();
}
IFacebookSignIn& AuthServices::FacebookSignIn() {
    return g_facebook.Current();
}
IStoreKeys& AuthServices::StoreKeys() {
    return g_storeKeys.Current();
}

// Goes through the installed services, so a replacement set by a platform layer or a test decides
// both who the user is and which keys belong to them.
Result<StoreCredentials> AuthServices::CurrentUserStoreKeys() {
    auto user = Authentication().CurrentUser();
    if (!user) return Fail("Nobody is signed in: no store keys", ErrorKind::NotFound);
    return StoreKeys().For(*user);
}

void AuthServices::SetAuthentication(std::shared_ptr<IAuthentication> service) {
    g_authentication.Set(std::move(service));
}
void AuthServices::SetAppleSignIn(std::shared_ptr<IAppleSignIn> service) {
    g_apple.Set(std::move(service));
}
void AuthServices::SetGoogleSignIn(std::shared_ptr<IGoogleSignIn> service) {
    g_google.Set(std::move(service));
}
void AuthServices::SetFacebookSignIn(std::shared_ptr<IFacebookSignIn> service) {
    g_facebook.Set(std::move(service));
}
void AuthServices::SetStoreKeys(std::shared_ptr<IStoreKeys> keys) {
    g_storeKeys.Set(std::move(keys));
}

LocalProviderScript& AuthServices::Script() {
    return *ScriptHolder();
}
std::shared_ptr<LocalProviderScript> AuthServices::SharedScript() {
    return ScriptHolder();
}

// Asks the settings on each call and keeps nothing. Only NotFound is silent; a setting that is
// there but cannot be used leaves a warning before the default folder is taken.
std::filesystem::path AuthServices::AuthFolder() {
    auto folder = Settings::Current().Path(SettingsKeys::kAuthFolder);
    if (folder) return std::move(folder).value();
    if (folder.kind() != ErrorKind::NotFound) Log::Warning(folder.why());
    return DataFolder::Root() / kDefaultFolder;
}

std::string AuthServices::Audience() {
    return Settings::Current()
        .OptionalString(SettingsKeys::kAuthAudience)
        .value_or(kDefaultAudience);
}

// The script is cleared in place rather than replaced, because services handed out earlier may
// still share the same object.
void AuthServices::ResetAll() {
    SetAuthentication(nullptr);
    SetAppleSignIn(nullptr);
    SetGoogleSignIn(nullptr);
    SetFacebookSignIn(nullptr);
    SetStoreKeys(nullptr);
    Script().Clear();
}

}  // namespace engine
