#pragma once
#include <optional>
#include <string>

#include "engine/auth/IGoogleSignIn.h"

namespace testing_support {

// A Google sign-in client that keeps its configuration, counts sign-ins and answers at once
// with `answer`.
class FakeGoogleSignIn : public engine::IGoogleSignIn {
  public:
    bool HasConfiguration() const override { return configuration.has_value(); }
    void Configure(const engine::GoogleSignInConfiguration& c) override {
        configuration = c;
        ++configures;
    }
    void SignIn(Callback done) override {
        ++signIns;
        if (done) done(answer);
    }
    void SignOut() override { ++signOuts; }

    std::optional<engine::GoogleSignInConfiguration> configuration;
    engine::GoogleSignInResult answer{engine::AuthStatus::Succeeded, "google-id-token", "", "", ""};
    int configures = 0;
    int signIns = 0;
    int signOuts = 0;
};

}  // namespace testing_support
