/*
 * Drives the default sign-in services end to end over temporary folders, with scripted Apple,
 * Google and Facebook providers and a local account store. UseDevice stands for starting the
 * program on another device: it drops the services and loads settings that point to a shared auth
 * folder. Provider callbacks arrive through the main-thread queue and the account work runs apart
 * from it, so the tests alternate RunPending and WaitIdle to move a sign-in forward. Services,
 * settings, clock and data folder belong to the whole process, so the fixture resets them around
 * each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/ManualClock.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "engine/auth/AuthServices.h"
#include "engine/auth/LocalAuthentication.h"
#include "engine/auth/NativeAppleSignIn.h"
#include "engine/auth/ProviderKeyFile.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/Services.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::AuthServices;
using engine::AuthStatus;

// The process's default services over data folders of the test's own and a settings file that
// names one auth folder.
class AuthServicesTest : public ::testing::Test {
  protected:
    // The random seed and the clock are fixed so that runs repeat. UseDevice can already use the
    // temporary folder, because members are built before this body runs.
    AuthServicesTest() {
        engine::MainThreadHandoff::Reset();
        engine::Random::InitState(3);
        engine::WallClock::Set(std::make_shared<engine::ManualClock>(1'700'000'000'000));
        UseDevice("phone");
    }
    // Runs before the members are destroyed, so the services are dropped while their temporary
    // folder still exists.
    ~AuthServicesTest() override {
        AuthServices::ResetAll();
        engine::MainThreadHandoff::Reset();
        engine::Settings::Reset();
        engine::DataFolder::Reset();
        engine::WallClock::Set(nullptr);
    }
    // Starts the program on another data folder whose settings name the shared auth folder.
    void UseDevice(const std::string& name) {
        // Comes first so that nothing built for the previous device carries on with its folders or
        // its signed-in user.
        AuthServices::ResetAll();
        fs::create_directories(folder.path / name);
        engine::DataFolder::SetRoot(folder.path / name);
        fs::path settings = folder.path / name / "settings.json";
        // The relative folder starts from the device's own data folder, so phone and tablet both
        // arrive at shared-auth beside them. The temporary stream closes at the end of the
        // statement, so the text is on disk before Load reads it.
        std::ofstream(settings) << R"({"auth": {"folder": "../shared-auth", "audience": "rider"}})";
        engine::Settings::Reset();
        engine::Settings::SetFile(settings);
        ASSERT_TRUE(engine::Settings::Load());
    }
    // Signs in with the native Apple flow over the default services; the user, or none.
    std::optional<engine::AuthUser> SignInWithApple() {
        // Stays empty until an outcome arrives, which tells a sign-in still under way from one
        // that failed.
        std::optional<engine::AuthResult> result;
        engine::NativeAppleSignIn::Start(AuthServices::AppleSignIn(), [&](const auto& outcome) {
            // A provider sign-in that did not succeed is the final outcome; recording it ends the
            // loop below.
            if (outcome.status != AuthStatus::Succeeded) {
                result = engine::AuthResult{outcome.status, std::nullopt, outcome.error};
                return;
            }
            AuthServices::Authentication().SignInWithCredential(
                outcome.credential, [&](const engine::AuthResult& r) { result = r; });
        });
        // The first pass delivers the Apple credential, which starts the account sign-in, and
        // waits for that work; the next pass delivers its result. The limit of 100 turns a lost
        // callback into a failed test instead of a hang.
        for (int i = 0; i < 100 && !result; ++i) {
            engine::MainThreadHandoff::RunPending();
            // WaitIdle belongs to the local implementation, so the cast requires the default
            // service to be that one.
            static_cast<engine::LocalAuthentication&>(AuthServices::Authentication()).WaitIdle();
        }
        // Delivers what is still queued while `result` exists, since the callbacks hold a
        // reference to it.
        engine::MainThreadHandoff::RunPending();
        if (!result || !result->Succeeded()) return std::nullopt;
        return result->user;
    }

    testing_support::TempFolder folder;
    testing_support::LogCapture log;
};

TEST_F(AuthServicesTest, TwoDataFoldersWhoseSettingsNameOneAuthFolderReachOneAccount) {
    // Paths compare by their text, so the ".." has to appear in the expected value as well.
    EXPECT_EQ(AuthServices::AuthFolder(), folder.path / "phone" / "../shared-auth");
    auto onPhone = SignInWithApple();
    ASSERT_TRUE(onPhone.has_value());
    EXPECT_TRUE(
        fs::exists(folder.path / "shared-auth" / engine::LocalAuthentication::kRecordsFile));

    UseDevice("tablet");
    // The accounts are shared, but who is signed in belongs to the device.
    EXPECT_FALSE(AuthServices::Authentication().CurrentUser().has_value());
    auto onTablet = SignInWithApple();
    ASSERT_TRUE(onTablet.has_value());
    // The tablet reaches the same record through the same Apple account instead of making a second
    // user.
    EXPECT_EQ(onTablet->userId, onPhone->userId);

    // Each device keeps its own sign-in for its next start.
    UseDevice("phone");
    ASSERT_TRUE(AuthServices::Authentication().CurrentUser().has_value());
    EXPECT_EQ(AuthServices::Authentication().CurrentUser()->userId, onPhone->userId);
}

TEST_F(AuthServicesTest, TheScriptsAccountAndOutcomesReachTheDefaultProviders) {
    AuthServices::Script().SetAccount("alice");
    auto alice = SignInWithApple();
    ASSERT_TRUE(alice.has_value());
    EXPECT_EQ(alice->providers.at(0).uid, "alice");

    // Without signing out first, alice would still be the current user and the last check could
    // not show what the cancelled sign-in left behind.
    AuthServices::Authentication().SignOut();
    AuthServices::Script().Push("apple.com", engine::LocalProviderScript::Outcome::Cancel);
    EXPECT_FALSE(SignInWithApple().has_value());
    EXPECT_FALSE(AuthServices::Authentication().CurrentUser().has_value());

    // ResetAll brings back "player".
    AuthServices::ResetAll();
    EXPECT_EQ(AuthServices::Script().Account(), "player");
}

TEST_F(AuthServicesTest, TheSignedInUserGetsItsOwnStoreKeysFromTheOwnerOnlyFile) {
    auto none = AuthServices::CurrentUserStoreKeys();
    EXPECT_EQ(none.kind(), engine::ErrorKind::NotFound);

    // Nobody has signed in yet, so the shared folder may not exist for the file to be written to.
    fs::create_directories(folder.path / "shared-auth");
    fs::path file = folder.path / "shared-auth" / "store_credentials.json";
    std::ofstream(file) << R"({"player": {"accessKey": "acct:player", "secret": "p-secret"},
                              "alice": {"accessKey": "acct:alice", "secret": "a-secret"}})";
    ::chmod(file.c_str(), 0600);

    // The file holds entries for two accounts; signing in as alice must select hers and not the
    // default player's.
    AuthServices::Script().SetAccount("alice");
    ASSERT_TRUE(SignInWithApple().has_value());
    auto keys = AuthServices::CurrentUserStoreKeys();
    ASSERT_TRUE(keys) << keys.why();
    EXPECT_EQ(keys->accessKey, "acct:alice");
    EXPECT_EQ(keys->secret, "a-secret");

    ::chmod(file.c_str(), 0644);
    auto refused = AuthServices::CurrentUserStoreKeys();
    // Group and others may now read the file, so it is refused though its content is the same. The
    // mode is checked again on this call, after an earlier one succeeded.
    EXPECT_EQ(refused.kind(), engine::ErrorKind::Refused);
}

TEST_F(AuthServicesTest, NoCredentialKeyOrTokenReachesTheLog) {
    // Every path that handles a secret: provider sign-ins, sign-in, link, refusals, store keys.
    std::vector<std::string> secrets;
    fs::create_directories(folder.path / "shared-auth");
    fs::path file = folder.path / "shared-auth" / "store_credentials.json";
    std::ofstream(file) << R"({"player": {"accessKey": "acct:player", "secret": "p-secret-77"}})";
    ::chmod(file.c_str(), 0600);
    secrets.push_back("p-secret-77");

    std::vector<engine::AuthCredential> seen;
    // Stops after the provider's step and keeps the credential, so that it can be used as it is
    // and in altered form.
    engine::NativeAppleSignIn::Start(AuthServices::AppleSignIn(),
                                     [&](const auto& o) { seen.push_back(o.credential); });
    engine::MainThreadHandoff::RunPending();
    ASSERT_EQ(seen.size(), 1u);
    auto& auth = static_cast<engine::LocalAuthentication&>(AuthServices::Authentication());
    // The account work has to finish before its callbacks are queued, so waiting comes before
    // delivering.
    auto run = [&] {
        auth.WaitIdle();
        engine::MainThreadHandoff::RunPending();
    };
    auth.SignInWithCredential(seen[0], nullptr);
    run();
    auto tampered = seen[0];
    // Picks a letter that differs from the present one, so the token is sure to change whatever it
    // ended with.
    tampered.idToken.back() = tampered.idToken.back() == 'A' ? 'B' : 'A';
    auth.LinkWithCredential(tampered, nullptr);
    run();

    auto& google = AuthServices::GoogleSignIn();
    google.Configure({true, true, "web"});
    google.SignIn([&](const engine::GoogleSignInResult& r) {
        seen.push_back(engine::AuthCredential::Google(r.idToken));
        auth.LinkWithCredential(seen.back(), nullptr);
    });
    // Delivers Google's callback, which starts the link; run() then waits for the link itself.
    engine::MainThreadHandoff::RunPending();
    run();
    auto& facebook = AuthServices::FacebookSignIn();
    facebook.LogInWithReadPermissions({"email"}, [&](const engine::FacebookLoginResult&) {
        seen.push_back(engine::AuthCredential::Facebook(facebook.CurrentAccessToken()));
        auth.LinkWithCredential(seen.back(), nullptr);
        // Links the same credential again to take the path for a provider that is already linked.
        // The count of three providers below shows that it adds none.
        auth.LinkWithCredential(seen.back(), nullptr);
    });
    engine::MainThreadHandoff::RunPending();
    run();
    ASSERT_TRUE(auth.CurrentUser().has_value());
    EXPECT_EQ(auth.CurrentUser()->providers.size(), 3u);
    ASSERT_TRUE(AuthServices::CurrentUserStoreKeys());
    ::chmod(file.c_str(), 0644);
    EXPECT_FALSE(AuthServices::CurrentUserStoreKeys());
    auth.SignOut();

    for (const auto& c : seen) {
        // Empty parts are left out: an empty string is found in every line and would fail the
        // search below.
        for (const std::string* part : {&c.idToken, &c.accessToken, &c.rawNonce})
            if (!part->empty()) secrets.push_back(*part);
    }
    // The signing keys are secrets too. The sign-ins above have created these files, and the key
    // is the first line of each.
    for (const char* provider : {"apple.com", "google.com", "facebook.com"}) {
        std::ifstream in(engine::ProviderKeyFile::PathFor(folder.path / "shared-auth", provider));
        std::string key;
        ASSERT_TRUE(std::getline(in, key)) << provider;
        secrets.push_back(key);
    }
    // The store secret and the three provider keys make four; the rest must come from the
    // credentials. This keeps the search from passing because little was collected.
    ASSERT_GE(secrets.size(), 8u);
    auto lines = log.sink->Messages();
    ASSERT_FALSE(lines.empty());  // the sign-ins and the refusals were logged
    for (const std::string& line : lines) {
        for (const std::string& secret : secrets) {
            // Its head and its tail (a token's signature): pieces long enough that no ordinary
            // word matches by chance.
            const size_t piece = std::min<size_t>(12, secret.size());
            // A secret shorter than 12 characters is searched for whole: "p-secret-77" has 11.
            // Looking for pieces also catches a log line that shortens a token.
            EXPECT_EQ(line.find(secret.substr(0, piece)), std::string::npos) << line;
            EXPECT_EQ(line.find(secret.substr(secret.size() - piece)), std::string::npos) << line;
        }
    }
}

}  // namespace
