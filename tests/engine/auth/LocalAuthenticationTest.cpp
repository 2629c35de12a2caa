/*
 * Runs the local authentication service against credentials issued by local providers and checks
 * what a sign-in, a link or a refusal leaves behind. A test asks the fixture for a device by name,
 * builds a credential with a provider's key and hands it to SignIn or Link, then compares the
 * result with the device's current user, its state event and the records file. Devices share one
 * auth folder, where accounts live, while the current sign-in belongs to the device. Bad
 * credentials run through one parameterized test, so each kind of refusal is held to the same
 * outcome. Order matters throughout: the clock moves only after a credential is issued, and event
 * counters start after the setup sign-ins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/auth/AuthDigest.h"
#include "engine/auth/AuthProviderIds.h"
#include "engine/auth/CredentialToken.h"
#include "engine/auth/LocalAuthentication.h"
#include "support/LocalAuthFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::AuthCredential;
using engine::AuthStatus;
namespace Ids = engine::AuthProviderIds;

// Reads the bytes untranslated, so two calls can be compared exactly. A file that cannot be opened
// gives an empty string, so a before-and-after comparison means something only when the file
// exists at the first call.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LocalAuthenticationTest : public testing_support::LocalAuthTest {
  protected:
    fs::path Records() const { return AuthFolder() / engine::LocalAuthentication::kRecordsFile; }
};

// Each case spoils one part of an otherwise valid credential; the service must refuse it as it
// refuses a credential whose provider faulted: Faulted, nobody signed in, no event, no account.
struct BadCredential {
    const char* name;
    const char* reason;  // a fragment of the refusal
    // A function rather than a finished credential, because the providers and the clock belong to
    // the fixture, which does not exist yet when the parameter list is built.
    std::function<AuthCredential(LocalAuthenticationTest&)> make;
};

// Deriving from LocalAuthenticationTest lets the test body pass itself to make, which reaches the
// providers and the clock through it.
class RefusedCredentialTest : public LocalAuthenticationTest,
                              public ::testing::WithParamInterface<BadCredential> {};

TEST_P(RefusedCredentialTest, FailsLikeAFaultedSignInAndChangesNothing) {
    auto& device = Device("phone");
    int events = 0;
    device.StateChanged().Add([&] { ++events; });
    // The account exists already, so a refused credential could only have reached it.
    ASSERT_TRUE(SignIn(device, Credential(Ids::kApple, "player")).Succeeded());
    // Signing out first gives the later check its meaning: a current user found after the refusal
    // could only have come from the bad credential.
    device.SignOut();
    // The sign-in and the sign-out above raise events of their own, so the count starts again
    // here.
    events = 0;
    // Taken once the account is stored, so the comparison at the end covers real contents and
    // would show an added account or provider.
    const std::string before = Read(Records());

    // Built after the setup sign-in because a case may change the fixture: the expired one moves
    // the clock, which must not touch the valid credential used above.
    AuthCredential bad = GetParam().make(*this);
    auto result = SignIn(device, bad);

    EXPECT_EQ(result.status, AuthStatus::Faulted);
    EXPECT_FALSE(result.user.has_value());
    // Status alone would let a case pass for the wrong fault, so the message must name the spoiled
    // part.
    EXPECT_NE(result.error.find(GetParam().reason), std::string::npos) << result.error;
    EXPECT_FALSE(device.CurrentUser().has_value());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Read(Records()), before);
}

// Signs the claims as they stand with Apple's own key and attaches the raw nonce separately. The
// signature is therefore right, and a case can spoil the claims or the nonce alone.
AuthCredential AppleWith(LocalAuthenticationTest& t, engine::CredentialToken::Claims claims,
                         std::string rawNonce) {
    auto token = t.Provider(Ids::kApple).IssueClaims(claims).value();
    return AuthCredential::OAuth(Ids::kApple, token, std::move(rawNonce), "code");
}

// The claims carry the hash of the nonce while the credential carries the nonce itself. For raw
// "n2" the token holds Sha256Hex("n2"), and the matching credential must be given "n2".
engine::CredentialToken::Claims AppleClaims(LocalAuthenticationTest& t, const std::string& raw) {
    return t.Provider(Ids::kApple).ClaimsFor("player", engine::AuthDigest::Sha256Hex(raw));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCredentialTest,
    ::testing::Values(
        BadCredential{"TamperedClaims", "signature",
                      [](LocalAuthenticationTest& t) {
                          // The replacement letter used below depends on the one found there: an
                          // 'A' turns into 'B' and anything else into 'A'. Writing a fixed letter
                          // could leave the token as it was.
                          auto c = t.Credential(Ids::kGoogle, "player");
                          // One character of the claims changed, the signature kept.
                          c.idToken[3] = c.idToken[3] == 'A' ? 'B' : 'A';
                          return c;
                      }},
        BadCredential{"TamperedSignature", "signature",
                      [](LocalAuthenticationTest& t) {
                          // Facebook's token travels in accessToken, where Google's is in idToken.
                          // Its last character belongs to the signature, so the claims stay
                          // intact.
                          auto c = t.Credential(Ids::kFacebook, "player");
                          char& last = c.accessToken.back();
                          last = last == 'A' ? 'B' : 'A';
                          return c;
                      }},
        BadCredential{"SignedWithAnotherProvidersKey", "signature",
                      [](LocalAuthenticationTest& t) {
                          // Google's key signs a token that claims to be Apple's.
                          std::string raw = "n1";
                          // Audience, issuer and nonce are those of a good Apple token, which
                          // leaves the signing key as the only thing wrong.
                          auto claims = AppleClaims(t, raw);
                          auto token = t.Provider(Ids::kGoogle).IssueClaims(claims).value();
                          return AuthCredential::OAuth(Ids::kApple, token, raw, "code");
                      }},
        BadCredential{"IssuedByAnotherProvider", "another provider",
                      [](LocalAuthenticationTest& t) {
                          // A Google token presented as a Facebook credential, signed right.
                          auto claims = t.Provider(Ids::kFacebook).ClaimsFor("player", "");
                          // Has to happen before IssueClaims signs the claims. A change made
                          // afterwards would break the signature, and the case would stop at that
                          // check instead of at the issuer.
                          claims.issuer = Ids::kGoogle;
                          return AuthCredential::Facebook(
                              t.Provider(Ids::kFacebook).IssueClaims(claims).value());
                      }},
        BadCredential{"Expired", "expired",
                      [](LocalAuthenticationTest& t) {
                          auto c = t.Credential(Ids::kGoogle, "player");
                          // Pins the edge of the lifetime: at an age of exactly 3600 seconds the
                          // token must already be refused, so a check that accepts an age equal to
                          // the lifetime fails here.
                          t.clock->AdvanceSeconds(3600);  // exactly its lifetime
                          return c;
                      }},
        BadCredential{"WrongAudience", "audience",
                      [](LocalAuthenticationTest& t) {
                          auto claims = AppleClaims(t, "n2");
                          // Changed before signing, with a matching nonce, so neither the
                          // signature nor the nonce can be the cause of the refusal.
                          claims.audience = "another-game";
                          return AppleWith(t, claims, "n2");
                      }},
        BadCredential{"WrongNonce", "nonce",
                      [](LocalAuthenticationTest& t) {
                          // The claims answer one nonce and the credential brings another, as when
                          // the token of one attempt is used in a different one.
                          return AppleWith(t, AppleClaims(t, "the attempt's nonce"),
                                           "another nonce");
                      }},
        BadCredential{"AppleWithoutNonce", "no nonce",
                      [](LocalAuthenticationTest& t) {
                          // The token answers the empty nonce; the service takes none.
                          return AppleWith(t, AppleClaims(t, ""), "");
                      }},
        BadCredential{"NotAToken", "not a signed token",
                      [](LocalAuthenticationTest& t) {
                          (void)t.Credential(Ids::kGoogle, "x");  // the provider has its key
                          return AuthCredential::Google("just-some-text");
                      }},
        BadCredential{"NoToken", "no token",
                      [](LocalAuthenticationTest&) { return AuthCredential::Google(""); }},
        BadCredential{"UnknownProvider", "not one this service takes",
                      [](LocalAuthenticationTest& t) {
                          auto c = t.Credential(Ids::kGoogle, "player");
                          // Only the credential's label changes; the token inside is still a good
                          // Google one. The expected message is about the provider id, so that has
                          // to be judged before the token's issuer is compared with it.
                          c.providerId = "example.org";
                          return c;
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAuthenticationTest, AFreshValidCredentialSignsInANewAccountWithARandom128BitId) {
    auto& device = Device("phone");
    auto result = SignIn(device, Credential(Ids::kApple, "player"));
    ASSERT_TRUE(result.Succeeded()) << result.error;
    const auto& id = result.user->userId;
    // Each hex digit stands for 4 bits, so 32 digits make the 128 bits.
    EXPECT_EQ(id.size(), 32u);
    // The search finds nothing only when the whole id is lowercase hex; a single uppercase digit
    // or dash would fail.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    ASSERT_EQ(result.user->providers.size(), 1u);
    EXPECT_EQ(result.user->providers[0].providerId, "apple.com");
    EXPECT_EQ(result.user->providers[0].uid, "player");
    EXPECT_EQ(device.CurrentUser(), result.user);

    // Signs in over the current user with no SignOut between. A different person must get a new
    // account rather than be added to the first one.
    auto other = SignIn(device, Credential(Ids::kGoogle, "someone-else"));
    ASSERT_TRUE(other.Succeeded());
    EXPECT_NE(other.user->userId, id);
}

TEST_F(LocalAuthenticationTest, TheSameSeedDrawsTheSameUserIds) {
    std::vector<std::string> ids;
    for (int run = 0; run < 2; ++run) {
        // Seeded inside the loop so that both runs start from the same generator state; seeding
        // once before it would let the second run continue the sequence.
        engine::Random::InitState(99);
        // Without this the second run would find the stored account and return its id, and the two
        // ids would match without a second draw.
        fs::remove_all(AuthFolder());
        devices.clear();
        auto result = SignIn(Device("phone"), Credential(Ids::kGoogle, "player"));
        ASSERT_TRUE(result.Succeeded());
        ids.push_back(result.user->userId);
    }
    EXPECT_EQ(ids[0], ids[1]);
}

TEST_F(LocalAuthenticationTest, AKeptSignInIsTheCurrentUserAtTheNextStart) {
    auto first = SignIn(Device("phone"), Credential(Ids::kFacebook, "player"));
    ASSERT_TRUE(first.Succeeded());
    // Quit ends the phone's service, so the next call to Device starts one anew and has to take
    // the user from what was kept on disk. References to the old service must not be used after
    // it.
    Quit("phone");

    auto& again = Device("phone");
    ASSERT_TRUE(again.CurrentUser().has_value());
    EXPECT_EQ(*again.CurrentUser(), *first.user);

    again.SignOut();
    // The second restart shows that signing out is kept as well, not just forgotten in memory.
    Quit("phone");
    EXPECT_FALSE(Device("phone").CurrentUser().has_value());
}

TEST_F(LocalAuthenticationTest, LinkingGoogleToAnAppleAccountGivesItBothProviders) {
    auto& device = Device("phone");
    auto apple = SignIn(device, Credential(Ids::kApple, "alice"));
    ASSERT_TRUE(apple.Succeeded());
    auto linked = Link(device, Credential(Ids::kGoogle, "alice.g"));
    ASSERT_TRUE(linked.Succeeded()) << linked.error;

    // Linking extends the account in place: the user id stays and the provider list grows.
    EXPECT_EQ(linked.user->userId, apple.user->userId);
    EXPECT_TRUE(linked.user->HasProvider("apple.com"));
    EXPECT_TRUE(linked.user->HasProvider("google.com"));
    EXPECT_FALSE(linked.user->HasProvider("facebook.com"));
    EXPECT_EQ(device.CurrentUser(), linked.user);

    // The link is the account's: Google alone now reaches it, on another device too.
    auto google = SignIn(Device("tablet"), Credential(Ids::kGoogle, "alice.g"));
    ASSERT_TRUE(google.Succeeded());
    EXPECT_EQ(google.user->userId, apple.user->userId);
    EXPECT_EQ(google.user->providers.size(), 2u);
}

TEST_F(LocalAuthenticationTest, LinkingACredentialAnotherAccountHoldsIsRefusedAndKeepsTheUser) {
    auto& device = Device("phone");
    auto bob = SignIn(device, Credential(Ids::kGoogle, "bob"));
    ASSERT_TRUE(bob.Succeeded());
    // Leaves Bob's account stored but no longer current, so that Alice can sign in on the same
    // device.
    device.SignOut();
    auto alice = SignIn(device, Credential(Ids::kApple, "alice"));
    ASSERT_TRUE(alice.Succeeded());
    // Counting begins after Alice's sign-in, so the refused link is the only thing that could
    // raise an event.
    int events = 0;
    device.StateChanged().Add([&] { ++events; });

    auto refused = Link(device, Credential(Ids::kGoogle, "bob"));

    EXPECT_EQ(refused.status, AuthStatus::Faulted);
    EXPECT_NE(refused.error.find("another account"), std::string::npos) << refused.error;
    // Compares the whole user, so a Google entry added to Alice in spite of the refusal would show
    // up as well.
    EXPECT_EQ(device.CurrentUser(), alice.user);
    EXPECT_EQ(events, 0);
    // Bob keeps his Google sign-in.
    auto bobAgain = SignIn(Device("tablet"), Credential(Ids::kGoogle, "bob"));
    ASSERT_TRUE(bobAgain.Succeeded());
    EXPECT_EQ(bobAgain.user->userId, bob.user->userId);
    EXPECT_FALSE(bobAgain.user->HasProvider("apple.com"));
}

TEST_F(LocalAuthenticationTest, ARefusedOrImpossibleLinkKeepsTheUser) {
    auto& device = Device("phone");
    // A link needs a signed-in user. With none it must fault, and not quietly become a sign-in,
    // which the next check confirms.
    EXPECT_EQ(Link(device, Credential(Ids::kGoogle, "x")).status, AuthStatus::Faulted);
    EXPECT_FALSE(device.CurrentUser().has_value());

    auto alice = SignIn(device, Credential(Ids::kApple, "alice"));
    ASSERT_TRUE(alice.Succeeded());
    auto expired = Credential(Ids::kGoogle, "alice.g");
    // The Google credential was issued before this step and is now 7200 seconds old, twice the
    // lifetime. The Apple one below is issued after it, so age cannot explain that second refusal.
    clock->AdvanceSeconds(7200);
    EXPECT_EQ(Link(device, expired).status, AuthStatus::Faulted);
    // A second Apple user cannot be linked to an account that has one.
    EXPECT_EQ(Link(device, Credential(Ids::kApple, "alice2")).status, AuthStatus::Faulted);
    EXPECT_EQ(device.CurrentUser(), alice.user);
}

TEST_F(LocalAuthenticationTest, TwoDataFoldersOverOneAuthFolderReachOneAccount) {
    auto& phone = Device("phone");
    auto& tablet = Device("tablet");
    auto onPhone = SignIn(phone, Credential(Ids::kApple, "player"));
    ASSERT_TRUE(onPhone.Succeeded());
    // Each device keeps its own sign-in.
    EXPECT_FALSE(tablet.CurrentUser().has_value());

    auto onTablet = SignIn(tablet, Credential(Ids::kApple, "player"));
    ASSERT_TRUE(onTablet.Succeeded());
    EXPECT_EQ(onTablet.user->userId, onPhone.user->userId);

    // Signing out concerns the device only: the tablet keeps its user although both reached the
    // same account.
    phone.SignOut();
    EXPECT_EQ(tablet.CurrentUser(), onTablet.user);
}

TEST_F(LocalAuthenticationTest, TheStateChangeComesBeforeTheSignInCompletes) {
    auto& device = Device("phone");
    std::vector<std::string> order;
    // The handler asks the device for its user, which shows that the new user is already in place
    // when the event is raised.
    device.StateChanged().Add([&] {
        order.push_back("changed:" +
                        (device.CurrentUser() ? device.CurrentUser()->userId : "none"));
    });
    // Await is called directly, instead of the SignIn helper, so that the callback can note its
    // turn before passing the result on.
    auto result = Await(device, [&](engine::AuthCallback done) {
        // The completion is captured by copy because it is a parameter of the enclosing lambda and
        // may be gone when the answer arrives. The other captures live in the test body, which is
        // still waiting.
        device.SignInWithCredential(Credential(Ids::kGoogle, "player"), [&, done](const auto& r) {
            order.push_back("done:" + (r.user ? r.user->userId : "none"));
            done(r);
        });
    });
    ASSERT_TRUE(result.Succeeded());
    const std::string id = result.user->userId;
    EXPECT_EQ(order, (std::vector<std::string>{"changed:" + id, "done:" + id}));

    // The same user again, and a link: no change of user, no event.
    order.clear();
    ASSERT_TRUE(SignIn(device, Credential(Ids::kGoogle, "player")).Succeeded());
    ASSERT_TRUE(Link(device, Credential(Ids::kFacebook, "player")).Succeeded());
    EXPECT_TRUE(order.empty());

    // Nothing is pumped between this call and the comparison, so the event has to be raised before
    // SignOut returns.
    device.SignOut();
    EXPECT_EQ(order, (std::vector<std::string>{"changed:none"}));
}

TEST_F(LocalAuthenticationTest, AnAccountsFileThatCannotBeReadIsLeftAsItIsAndTheSignInFails) {
    // No service has started yet, so the folder has to be made before the file can be planted.
    fs::create_directories(AuthFolder());
    { std::ofstream(Records()) << "{\"version\": 1, \"users\": [{\"id\": 5}]}"; }
    // The block above closes the stream, so the text is on disk before it is read here. It is
    // well-formed JSON, but its user id is a number.
    const std::string before = Read(Records());
    auto result = SignIn(Device("phone"), Credential(Ids::kGoogle, "player"));
    EXPECT_EQ(result.status, AuthStatus::Faulted);
    EXPECT_NE(result.error.find("accounts.json"), std::string::npos) << result.error;
    // Replacing an unreadable file with a fresh one would lose the accounts in it, so the bytes
    // must be the same after the failure.
    EXPECT_EQ(Read(Records()), before);
}

TEST_F(LocalAuthenticationTest, AnswersAfterTheServiceIsGoneAreDropped) {
    bool answered = false;
    // Started without Await, which would wait for the answer; here the answer has to be still
    // undelivered when the service goes.
    Device("phone").SignInWithCredential(Credential(Ids::kGoogle, "player"),
                                         [&](const auto&) { answered = true; });
    Quit("phone");  // joins the worker: its answer is queued for the main thread
    // Running the queue only after Quit is the point of the test: the queued answer now meets a
    // service that no longer exists, and the callback must not be called.
    engine::MainThreadHandoff::RunPending();
    EXPECT_FALSE(answered);
}

}  // namespace
