#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/auth/IAppleSignIn.h"
#include "engine/auth/IAuthentication.h"
#include "engine/auth/IFacebookSignIn.h"
#include "engine/auth/IGoogleSignIn.h"
#include "engine/auth/LocalProviderScript.h"
#include "engine/auth/StoreCredentials.h"

namespace engine {

// The process's authentication service, provider sign-ins and store keys. Each is, until a
// platform layer or a test installs another, its offline default, built on first use from the
// settings (Settings::Current) and the data folder:
//   authentication  LocalAuthentication over AuthFolder(), this device's sign-in in
//                   LocalAuthentication::kSessionFile of the data folder
//   Apple, Google,  LocalAppleSignIn, LocalGoogleSignIn, LocalFacebookSignIn, signing in
//   Facebook        Script()'s account with keys from AuthFolder()
//   store keys      LocalStoreKeys on SettingsKeys::kAuthStoreCredentials, else
//                   LocalStoreKeys::kFileName in AuthFolder()
// Set(nullptr) goes back to the default. Main thread (StoreKeys() any thread).
class AuthServices {
  public:
    static constexpr const char* kDefaultFolder = "auth";
    static constexpr const char* kDefaultAudience = "rider";

    static IAuthentication& Authentication();
    static std::shared_ptr<IAuthentication> SharedAuthentication();
    static IAppleSignIn& AppleSignIn();
    static IGoogleSignIn& GoogleSignIn();
    static IFacebookSignIn& FacebookSignIn();
    static IStoreKeys& StoreKeys();
    // The store keys of the current user, or why there are none (NotFound while signed out).
    static Result<StoreCredentials> CurrentUserStoreKeys();

    static void SetAuthentication(std::shared_ptr<IAuthentication> service);
    static void SetAppleSignIn(std::shared_ptr<IAppleSignIn> service);
    static void SetGoogleSignIn(std::shared_ptr<IGoogleSignIn> service);
    static void SetFacebookSignIn(std::shared_ptr<IFacebookSignIn> service);
    static void SetStoreKeys(std::shared_ptr<IStoreKeys> keys);

    // What the offline providers do (the account they sign in, scripted cancels and failures).
    static LocalProviderScript& Script();
    static std::shared_ptr<LocalProviderScript> SharedScript();

    // The offline authentication's folder: SettingsKeys::kAuthFolder, else kDefaultFolder in
    // the data folder. The audience: SettingsKeys::kAuthAudience, else kDefaultAudience.
    static std::filesystem::path AuthFolder();
    static std::string Audience();

    // Every service back to its default and the script to "player" (tests, a new data folder).
    static void ResetAll();
};

}  // namespace engine
