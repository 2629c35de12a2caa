/*
 * Tests how a game service sign-in and the stored automatic sign-in flag affect each other. An
 * unforced sign-in obeys the flag, a forced one ignores it, and the outcome of an attempt is
 * written back for the next start. A fake service counts the calls, while the flag is read from
 * the default preference store, which the fixture resets after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/GameService.h"
#include "engine/PreferenceStore.h"
#include "game/GameFixture.h"
#include "game/services/DebugOptions.h"
#include "game/services/ServiceAPI.h"
#include "support/FakeGameService.h"

namespace {

using Game::ServiceAPI;

class GameServiceSignInTest : public game_test::GameTest {
  protected:
    GameServiceSignInTest() {
        // Starting signed out gives the sign-in something to do, so the counters show whether an
        // attempt was made.
        service->signedIn = false;
        engine::GameService::Set(service);
    }
    ~GameServiceSignInTest() override {
        engine::GameService::Reset();
        engine::PreferenceStore::ResetDefault();
    }
    std::shared_ptr<engine::PreferenceStore> Store() { return engine::PreferenceStore::Default(); }
    std::shared_ptr<testing_support::FakeGameService> service =
        std::make_shared<testing_support::FakeGameService>();
};

TEST_F(GameServiceSignInTest, TheAutomaticSignInFlagIsKeptInvertedInThePlatformStore) {
    EXPECT_TRUE(ServiceAPI::GAMESERVICE());  // nothing stored yet
    struct Case {
        int stored;
        bool flag;
    };
    // The stored number means "do not sign in": 0 reads as true, while 7 shows that a value other
    // than 1 also reads as false.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{7, false}}) {
        Store()->SetInt(ServiceAPI::PP_GAMESERVICE, c.stored);
        EXPECT_EQ(ServiceAPI::GAMESERVICE(), c.flag) << c.stored;
    }
    ServiceAPI::GAMESERVICE(true);
    // The fallback of -1 tells a written 0 from a missing key.
    EXPECT_EQ(Store()->GetInt(ServiceAPI::PP_GAMESERVICE, -1), 0);
    ServiceAPI::GAMESERVICE(false);
    EXPECT_EQ(Store()->GetInt(ServiceAPI::PP_GAMESERVICE, -1), 1);
    // Straight to the platform's store: the facade never saw the key.
    EXPECT_EQ(Stored(ServiceAPI::PP_GAMESERVICE), "<none>");
}

TEST_F(GameServiceSignInTest, AForcedSignInOverAStoredRefusalStillSignsInAndStoresZero) {
    Store()->SetInt(ServiceAPI::PP_GAMESERVICE, 1);
    ServiceAPI::SignInSocialPlatform(false);
    EXPECT_EQ(service->signIns, 0);
    // The forced attempt succeeds and clears the refusal, so automatic sign-in is on again
    // afterwards.
    ServiceAPI::SignInSocialPlatform(true);
    EXPECT_EQ(service->signIns, 1);
    EXPECT_TRUE(service->IsSignedIn());
    EXPECT_EQ(Store()->GetInt(ServiceAPI::PP_GAMESERVICE, -1), 0);
}

// The debug panel's "LogIn" is the forced sign-in.
TEST_F(GameServiceSignInTest, TheDebugLogInIsTheForcedSignIn) {
    Store()->SetInt(ServiceAPI::PP_GAMESERVICE, 1);
    Game::DebugOptions::LogIn();
    EXPECT_EQ(service->signIns, 1);
    EXPECT_EQ(Store()->GetInt(ServiceAPI::PP_GAMESERVICE, -1), 0);
}

TEST_F(GameServiceSignInTest, AFailedSignInStoresOneAndSignsTheGameServiceOut) {
    service->signInSucceeds = false;
    ServiceAPI::SignInSocialPlatform(true);
    EXPECT_EQ(service->signIns, 1);
    // The failure also signs the service out, and the stored 1 keeps the next unforced sign-in
    // from trying again.
    EXPECT_EQ(service->signOuts, 1);
    EXPECT_EQ(Store()->GetInt(ServiceAPI::PP_GAMESERVICE, -1), 1);
    EXPECT_FALSE(ServiceAPI::GAMESERVICE());
    EXPECT_TRUE(log.sink->Contains("force signout user"));
}

}  // namespace
