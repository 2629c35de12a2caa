/*
 * Drives the local Apple, Google and Facebook sign-ins through a shared script and hands what they
 * produce to the local authentication service. The script sets the account and can queue outcomes
 * per provider; an attempt uses up a queued outcome, and with none queued it signs in. Answers
 * from the local providers come through the main-thread queue, so a test starts an attempt, runs
 * the pending work and only then looks at the result. Other tests cover the fresh nonce of each
 * Apple attempt, the owner-only rule for provider key files and the checks on account names and
 * outcomes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/auth/AuthDigest.h"
#include "engine/auth/LocalAppleSignIn.h"
#include "engine/auth/LocalFacebookSignIn.h"
#include "engine/auth/LocalGoogleSignIn.h"
#include "engine/auth/NativeAppleSignIn.h"
#include "engine/auth/ProviderKeyFile.h"
#include "engine/auth/SignInNonce.h"
#include "support/FakeAppleSignIn.h"
#include "support/LocalAuthFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::AuthStatus;
using Outcome = engine::LocalProviderScript::Outcome;
namespace Ids = engine::AuthProviderIds;

class LocalProvidersTest : public testing_support::LocalAuthTest {
  protected:
    // These three build a new provider object on each call, while the script they follow is the
    // fixture's. Outcomes queued there therefore reach whichever object makes the next attempt.
    engine::LocalAppleSignIn Apple() { return {Provider(Ids::kApple), script}; }
    engine::LocalGoogleSignIn Google() { return {Provider(Ids::kGoogle), script}; }
    engine::LocalFacebookSignIn Facebook() { return {Provider(Ids::kFacebook), script}; }

    // The native Apple flow to the credential, through the local provider.
    engine::NativeAppleSignIn::Outcome AppleAttempt(engine::IAppleSignIn& apple) {
        // Stays empty until the callback runs, which tells a missing answer from a failed one. The
        // check below is an EXPECT because ASSERT cannot be used in a function that returns a
        // value, and value_or then avoids reading an empty optional.
        std::optional<engine::NativeAppleSignIn::Outcome> outcome;
        engine::NativeAppleSignIn::Start(apple, [&](const auto& o) { outcome = o; });
        engine::MainThreadHandoff::RunPending();
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(engine::NativeAppleSignIn::Outcome{});
    }
    // Returns the optional itself, so the caller can assert that an answer came before looking
    // into it.
    std::optional<engine::FacebookLoginResult> FacebookLogIn(engine::LocalFacebookSignIn& fb) {
        std::optional<engine::FacebookLoginResult> result;
        fb.LogInWithReadPermissions({"gaming_profile", "gaming_user_picture", "email"},
                                    [&](const auto& r) { result = r; });
        engine::MainThreadHandoff::RunPending();
        return result;
    }
};

TEST_F(LocalProvidersTest, TheNativeAppleSignInGetsAFreshNonceAndTheServiceChecksIt) {
    testing_support::FakeAppleSignIn fake;
    // The fake answers with bytes, and the credential must hold them as text: 't', 'o', 'k'
    // becomes the id token "tok", and 'c' the code "c".
    fake.fallback = {AuthStatus::Succeeded, {'t', 'o', 'k'}, {'c'}, "player", ""};
    std::vector<engine::NativeAppleSignIn::Outcome> outcomes;
    for (int i = 0; i < 2; ++i)
        engine::NativeAppleSignIn::Start(fake, [&](const auto& o) { outcomes.push_back(o); });
    // No pending work is run before this check, because the fake, unlike the local providers,
    // answers within the call.
    ASSERT_EQ(outcomes.size(), 2u);
    ASSERT_EQ(fake.attempts.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& credential = outcomes[i].credential;
        EXPECT_EQ(credential.providerId, "apple.com");
        EXPECT_EQ(credential.idToken, "tok");
        EXPECT_EQ(credential.accessToken, "c");  // the authorization code
        EXPECT_EQ(credential.rawNonce.size(), 32u);
        // The provider gets the SHA-256 of the nonce the credential carries, never the raw one.
        EXPECT_EQ(fake.attempts[i].hashedNonce, engine::AuthDigest::Sha256Hex(credential.rawNonce));
        EXPECT_EQ(static_cast<int>(fake.attempts[i].options), 3);
    }
    // Two attempts are made just for this: a nonce reused between them would let the answer to one
    // serve for the other.
    EXPECT_NE(outcomes[0].credential.rawNonce, outcomes[1].credential.rawNonce);

    // Through the local provider the whole round holds, and a credential of one attempt with
    // the nonce of another is refused.
    auto apple = Apple();
    auto first = AppleAttempt(apple);
    auto second = AppleAttempt(apple);
    ASSERT_EQ(first.status, AuthStatus::Succeeded) << first.error;
    auto& device = Device("phone");
    // The token holds the hash of the first nonce, so putting in the second attempt's raw nonce
    // breaks the match while the signature stays right.
    auto swapped = first.credential;
    swapped.rawNonce = second.credential.rawNonce;
    EXPECT_EQ(SignIn(device, swapped).status, AuthStatus::Faulted);
    // The same credential with its own nonce still works, so the refusal above came from the swap
    // and did not use the token up.
    auto result = SignIn(device, first.credential);
    ASSERT_TRUE(result.Succeeded()) << result.error;
    EXPECT_EQ(result.user->providers.at(0).uid, "player");
}

TEST_F(LocalProvidersTest, ProvidersSignInTheScriptsAccount) {
    // The script's account name comes back as the provider uid, so "alice" is what the service
    // must report below.
    script->SetAccount("alice");
    auto google = Google();
    // Has to come before SignIn, since a Google client without configuration answers with a fault.
    google.Configure({true, true, "web-client"});
    std::optional<engine::GoogleSignInResult> g;
    google.SignIn([&](const auto& r) { g = r; });
    engine::MainThreadHandoff::RunPending();
    ASSERT_TRUE(g.has_value());
    ASSERT_EQ(g->status, AuthStatus::Succeeded) << g->error;

    auto facebook = Facebook();
    auto fb = FacebookLogIn(facebook);
    ASSERT_TRUE(fb.has_value());
    EXPECT_TRUE(facebook.IsLoggedIn());
    EXPECT_EQ(facebook.LastPermissions(),
              (std::vector<std::string>{"gaming_profile", "gaming_user_picture", "email"}));

    auto& device = Device("phone");
    auto viaGoogle = SignIn(device, engine::AuthCredential::Google(g->idToken));
    ASSERT_TRUE(viaGoogle.Succeeded()) << viaGoogle.error;
    EXPECT_EQ(viaGoogle.user->providers.at(0).uid, "alice");
    // Linking keeps the Google user and adds Facebook to it. The access token is there to read
    // because the login above has completed.
    auto viaFacebook =
        Link(device, engine::AuthCredential::Facebook(facebook.CurrentAccessToken()));
    ASSERT_TRUE(viaFacebook.Succeeded()) << viaFacebook.error;
    EXPECT_TRUE(viaFacebook.user->HasProvider("facebook.com"));
}

TEST_F(LocalProvidersTest, AScriptedCancelOrFailureEndsEachProvidersSignIn) {
    struct Case {
        Outcome outcome;
        AuthStatus status;
    };
    for (const Case& c :
         {Case{Outcome::Cancel, AuthStatus::Canceled}, Case{Outcome::Fail, AuthStatus::Faulted}}) {
        // Adds the outcome to failure messages, as both cases run through the same checks.
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // One outcome per provider, and each provider makes one attempt below, so a pass uses up
        // what it queued. One left over would be taken by the next pass and shift its results.
        for (const char* id : {Ids::kApple, Ids::kGoogle, Ids::kFacebook})
            script->Push(id, c.outcome);

        auto apple = Apple();
        EXPECT_EQ(AppleAttempt(apple).status, c.status);

        auto google = Google();
        google.Configure({true, true, ""});
        std::optional<engine::GoogleSignInResult> g;
        google.SignIn([&](const auto& r) { g = r; });
        engine::MainThreadHandoff::RunPending();
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->status, c.status);
        EXPECT_TRUE(g->idToken.empty());

        auto facebook = Facebook();
        auto fb = FacebookLogIn(facebook);
        ASSERT_TRUE(fb.has_value());
        // Facebook's result tells the two endings apart by a flag rather than a status: true for
        // Cancel, false for Fail. Neither may leave a login or a token behind.
        EXPECT_EQ(fb->cancelled, c.outcome == Outcome::Cancel);
        EXPECT_FALSE(facebook.IsLoggedIn());
        EXPECT_TRUE(facebook.CurrentAccessToken().empty());
    }
    // The queue is spent: the next attempt signs in again.
    auto facebook = Facebook();
    ASSERT_TRUE(FacebookLogIn(facebook).has_value());
    EXPECT_TRUE(facebook.IsLoggedIn());
}

TEST_F(LocalProvidersTest, TheFederatedSignInFollowsTheScriptAndSignsInOnly) {
    auto& device = Device("phone");
    // Wraps the asynchronous call so that it reads like a function; Await returns once the
    // completion has been called.
    auto federated = [&](const char* provider) {
        return Await(device, [&](engine::AuthCallback done) {
            device.SignInWithProvider({provider, {}, {{"language", "en"}}}, done);
        });
    };
    // Queued before the attempt that is to take it. Each push covers a single call, so the later
    // calls without one sign in normally.
    script->Push(Ids::kApple, Outcome::Cancel);
    EXPECT_EQ(federated(Ids::kApple).status, AuthStatus::Canceled);
    script->Push(Ids::kApple, Outcome::Fail);
    EXPECT_EQ(federated(Ids::kApple).status, AuthStatus::Faulted);
    // Checked after both endings and before the first success, so a user left by either would be
    // seen.
    EXPECT_FALSE(device.CurrentUser().has_value());

    auto apple = federated(Ids::kApple);
    ASSERT_TRUE(apple.Succeeded()) << apple.error;
    // A second provider signs in its own account rather than linking.
    auto google = federated(Ids::kGoogle);
    ASSERT_TRUE(google.Succeeded()) << google.error;
    EXPECT_NE(google.user->userId, apple.user->userId);
    EXPECT_FALSE(google.user->HasProvider("apple.com"));
}

TEST_F(LocalProvidersTest, TheGoogleClientWithoutConfigurationFails) {
    auto google = Google();
    EXPECT_FALSE(google.HasConfiguration());
    std::optional<engine::GoogleSignInResult> g;
    // The missing configuration is reported through the callback like other results, so the queue
    // still has to be run before the fault can be seen.
    google.SignIn([&](const auto& r) { g = r; });
    engine::MainThreadHandoff::RunPending();
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->status, AuthStatus::Faulted);
}

TEST_F(LocalProvidersTest, AProvidersKeyIsOwnerOnlyAndOneOthersCanReadIsRefused) {
    // Issuing a token needs the provider's key, so once this has succeeded the key file is there
    // to inspect.
    auto token = Provider(Ids::kGoogle).Issue("player", "");
    ASSERT_TRUE(token) << token.why();
    fs::path key = engine::ProviderKeyFile::PathFor(AuthFolder(), Ids::kGoogle);
    struct stat info {};
    ASSERT_EQ(::stat(key.c_str(), &info), 0);
    // The mask drops the file-type bits of st_mode and leaves the permissions: 0600 for the file,
    // and 0700 for its folder below.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(key.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
    // The same request worked a moment ago, so a key that was accepted before is not exempt once
    // its mode has changed.
    auto again = Provider(Ids::kGoogle).Issue("player", "");
    ASSERT_FALSE(again);
    EXPECT_EQ(again.kind(), engine::ErrorKind::Refused);
    EXPECT_NE(again.why().find("0644"), std::string::npos) << again.why();
    EXPECT_NE(again.why().find("owner-only"), std::string::npos) << again.why();
    // The token was signed while the file was still owner-only and is itself valid. The service
    // must refuse because of the key's mode, and say so.
    auto result = SignIn(Device("phone"), engine::AuthCredential::Google(*token));
    EXPECT_EQ(result.status, AuthStatus::Faulted);
    EXPECT_NE(result.error.find("owner-only"), std::string::npos) << result.error;
}

TEST_F(LocalProvidersTest, AccountNamesAndOutcomesAreCheckedSayingWhy) {
    using Script = engine::LocalProviderScript;
    for (const char* good : {"player", "alice.b", "A-1_z"})
        EXPECT_TRUE(Script::CheckAccount(good)) << good;
    // Covers an empty name, a parent path, a separator, a space and bytes outside ASCII. Each must
    // be refused with a reason.
    for (const char* bad : {"", "..", "a/b", "a b", "\xc3\xa9"}) {
        auto checked = Script::CheckAccount(bad);
        EXPECT_FALSE(checked) << bad;
        EXPECT_FALSE(checked.why().empty());
    }
    // Made only of allowed letters, so its length of 65 is the one thing that can be refused.
    EXPECT_FALSE(Script::CheckAccount(std::string(65, 'a')));
    EXPECT_EQ(Script::ParseOutcome("cancel").value(), Outcome::Cancel);
    EXPECT_EQ(Script::ParseOutcome("fail").value(), Outcome::Fail);
    EXPECT_EQ(Script::ParseOutcome("signin").value(), Outcome::SignIn);
    auto bad = Script::ParseOutcome("maybe");
    ASSERT_FALSE(bad);
    // The message must repeat the unknown word, so that whoever typed it can find the mistake.
    EXPECT_NE(bad.why().find("maybe"), std::string::npos);
}

}  // namespace
