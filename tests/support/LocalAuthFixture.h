#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/ManualClock.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "engine/auth/AuthDigest.h"
#include "engine/auth/AuthProviderIds.h"
#include "engine/auth/LocalAuthentication.h"
#include "engine/auth/LocalIdentityProvider.h"
#include "engine/auth/LocalProviderScript.h"
#include "engine/services/MainThreadHandoff.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"

namespace testing_support {

// One auth folder of the test's own, devices over it (each a LocalAuthentication with its own
// sign-in file), a manual wall clock at a fixed moment, a seeded random source, the
// local providers' tokens and a captured log.
class LocalAuthTest : public ::testing::Test {
  public:  // the case tables of the tests reach these too
    static constexpr int64_t kStartMillis = 1'799'999'200'000;
    static constexpr const char* kAudience = "rider";

    LocalAuthTest() {
        engine::MainThreadHandoff::Reset();
        engine::Random::InitState(24);
        engine::WallClock::Set(clock);
    }
    ~LocalAuthTest() override {
        devices.clear();
        engine::MainThreadHandoff::Reset();
        engine::WallClock::Set(nullptr);
    }

    std::filesystem::path AuthFolder() const { return folder.path / "auth"; }

    // A device (a data folder) over the test's auth folder.
    engine::LocalAuthentication& Device(const std::string& name) {
        auto& slot = devices[name];
        if (!slot)
            slot = std::make_unique<engine::LocalAuthentication>(
                AuthFolder(), folder.path / name / engine::LocalAuthentication::kSessionFile,
                kAudience, script);
        return *slot;
    }
    // Drops a device's service object (the app quits); its sign-in file stays.
    void Quit(const std::string& name) { devices.erase(name); }

    engine::LocalIdentityProvider Provider(const std::string& providerId) const {
        return engine::LocalIdentityProvider(providerId, AuthFolder(), kAudience);
    }
    // A valid credential of `account` at a provider (Apple's with a nonce of its own).
    engine::AuthCredential Credential(const std::string& providerId, const std::string& account) {
        if (providerId == engine::AuthProviderIds::kApple) {
            std::string raw = "nonce-of-" + account;
            auto token = Provider(providerId).Issue(account, engine::AuthDigest::Sha256Hex(raw));
            return engine::AuthCredential::OAuth(providerId, token.value(), raw, "code");
        }
        auto token = Provider(providerId).Issue(account, "").value();
        if (providerId == engine::AuthProviderIds::kFacebook)
            return engine::AuthCredential::Facebook(token);
        return engine::AuthCredential::Google(token);
    }

    // Runs one call of a device to its answer (the worker, then the main thread's hand-over).
    engine::AuthResult Await(engine::LocalAuthentication& device,
                             const std::function<void(engine::AuthCallback)>& call) {
        std::optional<engine::AuthResult> answer;
        call([&](const engine::AuthResult& result) { answer = result; });
        device.WaitIdle();
        engine::MainThreadHandoff::RunPending();
        EXPECT_TRUE(answer.has_value()) << "the call was not answered";
        return answer.value_or(engine::AuthResult::Faulted("no answer"));
    }
    engine::AuthResult SignIn(engine::LocalAuthentication& device,
                              const engine::AuthCredential& c) {
        return Await(device,
                     [&](engine::AuthCallback done) { device.SignInWithCredential(c, done); });
    }
    engine::AuthResult Link(engine::LocalAuthentication& device, const engine::AuthCredential& c) {
        return Await(device,
                     [&](engine::AuthCallback done) { device.LinkWithCredential(c, done); });
    }

    TempFolder folder;
    LogCapture log;
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(kStartMillis);
    std::shared_ptr<engine::LocalProviderScript> script =
        std::make_shared<engine::LocalProviderScript>();
    std::map<std::string, std::unique_ptr<engine::LocalAuthentication>> devices;
};

}  // namespace testing_support
