/*
 * Drives the sign-in flow of the cloud save manager from a provider's answer, through the
 * authentication service, to the finish event and the resulting user. The first group of tests
 * uses fakes whose answers are set beforehand and whose calls are recorded, so it can tell a link
 * from a new sign-in, or show that the service was not reached. The second group swaps in the
 * engine's offline service, which checks the issued tokens itself. In both, a listener must be
 * added before the step it observes, and pending answers must be settled before the results are
 * read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CloudSaveFixture.h"
#include "engine/auth/AuthProviderIds.h"
#include "engine/auth/LocalAuthentication.h"
#include "engine/auth/LocalIdentityProvider.h"

namespace game_test {
namespace {

using Call = testing_support::FakeObjectStore::Call;
using Provider = Game::CloudSaveAndAuthManager::Provider;
namespace Ids = engine::AuthProviderIds;

class CloudSaveSignInTest : public CloudSaveTest {
  protected:
    // Facebook starts out initialized, so a test can go straight to its log-in.
    CloudSaveSignInTest() { facebook->initialized = true; }
    // Every OnLoginProgressFinish of the manager: the user's id, or none.
    void Listen() {
        // Every call adds one more handler and removes none. A test that listens twice gets two
        // entries for one event, so it should compare the last entry and not the count.
        M().OnLoginProgressFinish.Add([this](const std::optional<engine::AuthUser>& u) {
            finished.push_back(u ? std::optional(u->userId) : std::nullopt);
        });
    }
    std::vector<std::optional<std::string>> finished;
};

TEST_F(CloudSaveSignInTest, AKeptSignInAtLaunchIsTheUserRaisesNoneAndFetchesTheMetadataOnce) {
    auth->SetKeptUser(UserWith("kept01", {Ids::kGoogle}));
    // Listening starts before Init, because the event of the launch itself is under test. It is
    // raised with no user even though a kept user is present.
    Listen();
    M().Init();
    M().Init();  // once only
    Settle();
    ASSERT_TRUE(M().User());
    EXPECT_EQ(M().User()->userId, "kept01");
    EXPECT_EQ(finished, (std::vector<std::optional<std::string>>{std::nullopt}));
    // Init ran twice, yet there is one metadata request: the second call must not start the launch
    // work again.
    EXPECT_EQ(store->Requests(Call::GetMetadata), 1);
    EXPECT_EQ(opened, (std::vector<std::string>{"kept01"}));
    EXPECT_TRUE(log.sink->Contains("Signed in kept01"));
}

TEST_F(CloudSaveSignInTest, GoogleWhileSignedInWithAppleLinksToTheSameAccount) {
    StartSignedIn(UserWith("apple01", {Ids::kApple}));
    EXPECT_EQ(M().CurrentAuthProvider(), Provider::Apple);
    Listen();
    M().Google_SignIn();
    Settle();
    // A single call of kind Link is the point here: a plain sign-in could replace the apple01
    // account instead of adding Google to it. Providers are flags, so the result is the two
    // combined.
    ASSERT_EQ(auth->calls.size(), 1u);
    EXPECT_EQ(auth->calls[0].kind, testing_support::FakeAuthentication::CallKind::Link);
    ASSERT_TRUE(M().User());
    EXPECT_EQ(M().User()->userId, "apple01");
    EXPECT_EQ(M().CurrentAuthProvider(), Provider::Apple | Provider::Google);
    EXPECT_EQ(finished, (std::vector<std::optional<std::string>>{"apple01"}));
    ASSERT_TRUE(google->configuration);
    EXPECT_TRUE(google->configuration->requestIdToken);
    EXPECT_TRUE(google->configuration->requestEmail);
}

TEST_F(CloudSaveSignInTest, AClosedFacebookLogInLogsTheCancelAndEndsWithNone) {
    M().Init();
    Settle();
    Listen();
    facebook->closeLogin = true;
    M().Facebook_SignIn();
    Settle();
    EXPECT_TRUE(log.sink->Contains("User cancelled login"));
    EXPECT_EQ(finished, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_FALSE(M().User());
    // The cancel ends the flow at the provider, so the authentication service receives no call.
    EXPECT_TRUE(auth->calls.empty());
    ASSERT_EQ(facebook->requested.size(), 1u);
    EXPECT_EQ(facebook->requested[0],
              (std::vector<std::string>{"gaming_profile", "gaming_user_picture", "email"}));
}

TEST_F(CloudSaveSignInTest, AFailedOrCanceledLinkKeepsTheUserAndEndsLikeAFailedSignIn) {
    StartSignedIn(UserWith("apple01", {Ids::kApple}));
    for (auto answer : {engine::AuthResult::Faulted("the credential is held by another account"),
                        engine::AuthResult::Canceled()}) {
        finished.clear();
        Listen();
        // The answer is queued before the sign-in that consumes it. In the second round two
        // handlers are listening, which is why the last entry is compared below.
        auth->answers.push_back(answer);
        M().Google_SignIn();
        Settle();
        ASSERT_TRUE(M().User());
        EXPECT_EQ(M().User()->userId, "apple01");
        // Google must not show up among the providers after a link that failed; the account keeps
        // Apple alone.
        EXPECT_EQ(M().CurrentAuthProvider(), Provider::Apple);
        EXPECT_EQ(finished.back(), std::nullopt);
    }
}

TEST_F(CloudSaveSignInTest, EveryProviderFailureBeforeTheServiceEndsWithNone) {
    M().Init();
    Settle();
    Listen();
    // Both Google failures go through the same log line and are told apart by the code at its end.
    google->answer.status = engine::AuthStatus::Canceled;
    M().Google_SignIn();
    google->answer.status = engine::AuthStatus::Faulted;
    M().Google_SignIn();
    // The platform is process-wide and decides which way Apple_SignIn goes. It is switched for
    // this one call and set back at once, so that later tests do not run as an iPhone.
    engine::SetRuntimePlatform(engine::RuntimePlatform::IPhonePlayer);
    M().Apple_SignIn();  // the native sign-in answers with an error
    engine::SetRuntimePlatform(engine::RuntimePlatform::LinuxPlayer);
    Settle();
    EXPECT_TRUE(log.sink->Contains("Error while login to google,Code : 1"));
    EXPECT_TRUE(log.sink->Contains("Error while login to google,Code : 2"));
    EXPECT_TRUE(log.sink->Contains("Error while login to apple : 1"));
    EXPECT_EQ(finished.size(), 3u);
    for (const auto& f : finished) EXPECT_EQ(f, std::nullopt);
    // The native attempt asked with a nonce of its own, never the empty one.
    ASSERT_EQ(apple->attempts.size(), 1u);
    EXPECT_EQ(apple->attempts[0].hashedNonce.size(), 64u);
    EXPECT_TRUE(auth->calls.empty());
}

TEST_F(CloudSaveSignInTest, SignInsBeforeInitAreRefused) {
    Listen();
    M().Google_SignIn();
    M().Facebook_SignIn();
    M().Apple_SignIn();
    // A refused sign-in still raises the finish event, so a caller waiting for it is released.
    // Nothing has to be settled first: log line and event both come within the call.
    EXPECT_EQ(log.sink->Count("SignIn return due to the manager is not init."), 3u);
    EXPECT_EQ(finished.size(), 3u);
    EXPECT_EQ(google->signIns, 0);
}

TEST_F(CloudSaveSignInTest, AppleOffTheIPhoneSignsInThroughTheServicesOwnPage) {
    M().Init();
    Settle();
    Listen();
    M().Apple_SignIn();
    Settle();
    ASSERT_EQ(auth->calls.size(), 1u);
    // Off the iPhone there is no native credential to hand over, so the service gets a Federated
    // call that names the provider by its id.
    EXPECT_EQ(auth->calls[0].kind, testing_support::FakeAuthentication::CallKind::Federated);
    EXPECT_EQ(auth->calls[0].provider.providerId, "apple.com");
    ASSERT_TRUE(M().User());
    EXPECT_EQ(M().CurrentAuthProvider(), Provider::Apple);
    EXPECT_EQ(finished.back(), M().User()->userId);
}

TEST_F(CloudSaveSignInTest, WithoutAUserNoProviderIsLinked) {
    M().Init();
    Settle();
    EXPECT_EQ(M().CurrentAuthProvider(), Provider::None);
}

// The offline authentication service of the engine, checking what the providers issued.
class CloudSaveCredentialTest : public CloudSaveTest {
  protected:
    CloudSaveCredentialTest() {
        // The fixture's set of clients is copied and its authentication alone replaced, so the
        // Google answers still come from the fake while the tokens are checked for real. This has
        // to happen before a test calls Init.
        auto clients = Clients();
        clients.auth = engine::AuthServices::SharedAuthentication();
        Manager::InstallClients(clients);
    }
    // Waits for the service's worker and runs its answers, until nothing more comes.
    void SettleAuth() {
        // The cast yields null for a service of another type; the rounds then just settle the main
        // thread.
        auto* local =
            dynamic_cast<engine::LocalAuthentication*>(&engine::AuthServices::Authentication());
        // Repeated because an answer run by Settle can give the worker a further job, whose own
        // answer then needs another round.
        for (int i = 0; i < 10; ++i) {
            if (local) local->WaitIdle();
            Settle();
        }
    }
    std::string Token(int64_t expiresIn) {
        engine::LocalIdentityProvider issuer(Ids::kGoogle, engine::AuthServices::AuthFolder(),
                                             engine::AuthServices::Audience());
        auto claims = issuer.ClaimsFor("player", "");
        // Expiry is counted in whole seconds since 1970, hence the division. A negative expiresIn
        // gives a token that was issued properly but has already run out.
        claims.expiresAt = engine::WallClock::NowUnixMillis() / 1000 + expiresIn;
        auto token = issuer.IssueClaims(claims);
        // Google Test's fatal assertions need a function returning void, so a failure is recorded
        // here and an empty token returned.
        EXPECT_TRUE(token) << token.why();
        return token ? *token : std::string();
    }
};

TEST_F(CloudSaveCredentialTest, ATamperedOrExpiredCredentialFailsLikeAFaultedOne) {
    M().Init();
    SettleAuth();
    std::vector<std::optional<std::string>> finished;
    M().OnLoginProgressFinish.Add([&](const std::optional<engine::AuthUser>& u) {
        finished.push_back(u ? std::optional(u->userId) : std::nullopt);
    });
    std::string tampered = Token(3600);
    // Swapping between 'A' and 'B' guarantees a real change: an 'A' becomes 'B' and anything else
    // becomes 'A'. The length stays the same.
    tampered[tampered.size() / 3] = tampered[tampered.size() / 3] == 'A' ? 'B' : 'A';
    // The two tokens fail for separate reasons: the first was altered after it was issued, the
    // second is intact but expired a minute ago.
    for (const std::string& bad : {tampered, Token(-60)}) {
        google->answer.idToken = bad;
        M().Google_SignIn();
        SettleAuth();
        EXPECT_FALSE(M().User());
        ASSERT_FALSE(finished.empty());
        EXPECT_EQ(finished.back(), std::nullopt);
    }
    EXPECT_EQ(log.sink->Count("SignInWithCredentialAsync encountered an error"), 2u);
    // The same provider's good credential signs in.
    google->answer.idToken = Token(3600);
    // The same manager is used on purpose: two failures must leave nothing behind that blocks a
    // later good sign-in.
    M().Google_SignIn();
    SettleAuth();
    ASSERT_TRUE(M().User());
    ASSERT_FALSE(finished.empty());
    EXPECT_EQ(finished.back(), M().User()->userId);
}

}  // namespace
}  // namespace game_test
