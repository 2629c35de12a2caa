#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// How a Facebook log-in ended; after it the SDK's IsLoggedIn() tells whether a user is logged
// in (a closed log-in page leaves nobody logged in and `cancelled` set).
struct FacebookLoginResult {
    bool cancelled = false;
    std::string error;
};

// The Facebook sign-in SDK. Answers on the main thread.
class IFacebookSignIn {
  public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool gameShown)>;
    using LoginCallback = std::function<void(const FacebookLoginResult& result)>;
    virtual ~IFacebookSignIn() = default;

    virtual bool IsInitialized() const = 0;
    // Initialises the SDK; `onInitComplete` runs when that ended (IsInitialized() says how).
    virtual void Init(InitCallback onInitComplete, HideCallback onHide) = 0;
    // Reports the app's activation (analytics of the SDK).
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          LoginCallback done) = 0;
    virtual bool IsLoggedIn() const = 0;
    // The current access token's text ("" when nobody is logged in). A secret: never log it.
    virtual std::string CurrentAccessToken() const = 0;
    virtual void LogOut() = 0;
};

}  // namespace engine
