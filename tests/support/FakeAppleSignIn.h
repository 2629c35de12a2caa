#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/auth/IAppleSignIn.h"

namespace testing_support {

// A native Apple sign-in that records each attempt (options and hashed nonce) and answers at
// once with the next of `answers`, else with `fallback`.
class FakeAppleSignIn : public engine::IAppleSignIn {
  public:
    struct Attempt {
        engine::AppleLoginOptions options;
        std::string hashedNonce;
    };
    void LoginWithAppleId(engine::AppleLoginOptions options, const std::string& hashedNonce,
                          Callback done) override {
        attempts.push_back({options, hashedNonce});
        engine::AppleSignInResult result = fallback;
        if (!answers.empty()) {
            result = answers.front();
            answers.pop_front();
        }
        if (done) done(result);
    }

    std::vector<Attempt> attempts;
    std::deque<engine::AppleSignInResult> answers;
    engine::AppleSignInResult fallback{engine::AuthStatus::Faulted, {}, {}, {}, "no answer set"};
};

}  // namespace testing_support
