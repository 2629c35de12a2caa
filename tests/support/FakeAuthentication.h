#pragma once
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/auth/IAuthentication.h"
#include "engine/services/MainThreadHandoff.h"

namespace testing_support {

// An authentication service that records what the game asks of it and answers as the test sets
// it up, through MainThreadHandoff as the real one does (the test drains it with RunPending):
// each sign-in, link or federated sign-in takes the next of `answers`; with none queued it
// succeeds with `user`, the call's provider linked to it. A successful sign-in makes the
// answer's user current and raises StateChanged() (when the user changed) before the callback,
// in the same hand-over. SetKeptUser makes a user current from the start (a kept sign-in).
class FakeAuthentication : public engine::IAuthentication {
  public:
    enum class CallKind { SignIn, Link, Federated };
    struct Call {
        CallKind kind;
        engine::AuthCredential credential;   // empty for a federated sign-in
        engine::FederatedProvider provider;  // empty but for a federated sign-in
    };

    std::optional<engine::AuthUser> CurrentUser() const override { return current; }
    engine::Event<>& StateChanged() override { return stateChanged; }

    void SignInWithCredential(const engine::AuthCredential& credential,
                              engine::AuthCallback done) override {
        calls.push_back({CallKind::SignIn, credential, {}});
        Answer(credential.providerId, true, std::move(done));
    }
    void LinkWithCredential(const engine::AuthCredential& credential,
                            engine::AuthCallback done) override {
        calls.push_back({CallKind::Link, credential, {}});
        if (!current) {
            Post(engine::AuthResult::Faulted("nobody is signed in"), false, std::move(done));
            return;
        }
        Answer(credential.providerId, false, std::move(done));
    }
    void SignInWithProvider(const engine::FederatedProvider& provider,
                            engine::AuthCallback done) override {
        calls.push_back({CallKind::Federated, {}, provider});
        Answer(provider.providerId, true, std::move(done));
    }
    void SignOut() override {
        ++signOuts;
        if (!current) return;
        current.reset();
        stateChanged.Invoke();
    }

    // A user current from the start, without an event (a sign-in kept from an earlier launch).
    void SetKeptUser(engine::AuthUser kept) { current = std::move(kept); }

    std::optional<engine::AuthUser> current;
    engine::Event<> stateChanged;
    engine::AuthUser user{"fakeuser0001", "Fake Player", {}};
    std::deque<engine::AuthResult> answers;
    std::vector<Call> calls;
    int signOuts = 0;

  private:
    void Answer(const std::string& providerId, bool signIn, engine::AuthCallback done) {
        engine::AuthResult result;
        if (!answers.empty()) {
            result = std::move(answers.front());
            answers.pop_front();
        } else {
            engine::AuthUser base = signIn || !current ? user : *current;
            if (!base.HasProvider(providerId))
                base.providers.push_back({providerId, base.userId, base.displayName});
            if (signIn) user = base;
            result = engine::AuthResult::Success(std::move(base));
        }
        Post(std::move(result), signIn, std::move(done));
    }
    void Post(engine::AuthResult result, bool signIn, engine::AuthCallback done) {
        engine::MainThreadHandoff::Post(
            [this, result = std::move(result), signIn, done = std::move(done)] {
                if (result.Succeeded()) {
                    bool changed = !current || current->userId != result.user->userId;
                    current = result.user;
                    if (changed && signIn) stateChanged.Invoke();
                }
                if (done) done(result);
            });
    }
};

}  // namespace testing_support
