#pragma once
#include <string>
#include <vector>

#include "engine/auth/IFacebookSignIn.h"

namespace testing_support {

// A Facebook sign-in SDK that the test sets up: initialised or not, and a log-in that logs in
// with `token` unless `closeLogin` (the player closes the page) is set; answers at once.
class FakeFacebookSignIn : public engine::IFacebookSignIn {
  public:
    bool IsInitialized() const override { return initialized; }
    void Init(InitCallback onInitComplete, HideCallback /*onHide*/) override {
        ++inits;
        initialized = initSucceeds;
        if (onInitComplete) onInitComplete();
    }
    void ActivateApp() override { ++activations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback done) override {
        requested.push_back(permissions);
        loggedIn = !closeLogin;
        if (done) done(engine::FacebookLoginResult{closeLogin, ""});
    }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string CurrentAccessToken() const override { return loggedIn ? token : std::string(); }
    void LogOut() override { loggedIn = false; }

    bool initialized = false;
    bool initSucceeds = true;
    bool closeLogin = false;
    bool loggedIn = false;
    std::string token = "facebook-access-token";
    int inits = 0;
    int activations = 0;
    std::vector<std::vector<std::string>> requested;
};

}  // namespace testing_support
