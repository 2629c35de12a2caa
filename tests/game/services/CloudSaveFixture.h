#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "engine/auth/AuthServices.h"
#include "engine/services/MainThreadHandoff.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameFixture.h"
#include "game/services/CloudSaveAndAuthManager.h"
#include "support/FakeAppleSignIn.h"
#include "support/FakeAuthentication.h"
#include "support/FakeFacebookSignIn.h"
#include "support/FakeGoogleSignIn.h"
#include "support/FakeObjectStore.h"

namespace game_test {

// The cloud-save manager over scripted clients: an authentication service and provider SDKs
// that answer as the test sets them, an object store in memory (every user's keys open the same
// one, so a test sees what reaches which name), a wall clock of the test's own (2024-01-01
// 12:00:00 UTC, the device on UTC), and the toasts and restarts recorded instead of shown.
class CloudSaveTest : public GameTest {
  protected:
    using Manager = Game::CloudSaveAndAuthManager;

    CloudSaveTest() {
        engine::WallClock::Set(clock);
        E().SetActiveScene(E().CreateScene("Cloud"));
        Manager::InstallClients(Clients());
        Manager::showToast = [this](const std::string& text) { toasts.push_back(text); };
        Manager::restartGame = [this] { ++restarts; };
    }
    ~CloudSaveTest() override {
        engine::WallClock::Set(nullptr);
        engine::AuthServices::ResetAll();
    }

    Manager::Clients Clients() {
        Manager::Clients c;
        c.auth = auth;
        c.google = google;
        c.facebook = facebook;
        c.apple = apple;
        c.openStore = [this](const engine::AuthUser& user)
            -> engine::Result<std::shared_ptr<engine::IObjectStore>> {
            opened.push_back(user.userId);
            return std::shared_ptr<engine::IObjectStore>(store);
        };
        return c;
    }

    Manager& M() { return *Manager::Instance(); }
    // Runs what the services handed to the main thread until nothing more comes.
    void Settle() {
        for (int i = 0; i < 100 && engine::MainThreadHandoff::RunPending() > 0; ++i) {
        }
    }
    // Starts the manager with `kept` signed in from an earlier launch, and lets it settle.
    void StartSignedIn(const engine::AuthUser& kept) {
        auth->SetKeptUser(kept);
        M().Init();
        Settle();
    }
    static std::string SaveOf(const std::string& id) { return "save_datas/" + id + "/data.vusk"; }
    static std::string TokenOf(const std::string& id) { return "save_datas/" + id + "/token.txt"; }
    // A save of `coins` coins stored for `id` now.
    void PutSave(const std::string& id, int coins) {
        using EntityToPrefs::PrefsProvider;
        auto bytes = PrefsProvider::GetCompressSnapShot(
            PrefsProvider::SnapShotData({{"coins", coins}}, {}, {}, {}));
        store->Put(SaveOf(id), bytes, {}, nullptr);
        Settle();
    }
    void AdvanceSeconds(double seconds) { clock->AdvanceSeconds(seconds); }

    static engine::AuthUser UserWith(const std::string& id, std::vector<std::string> providers) {
        engine::AuthUser u{id, "Player " + id, {}};
        for (auto& p : providers) u.providers.push_back({p, id, u.displayName});
        return u;
    }

    // 2024-01-01 12:00:00 UTC.
    static constexpr int64_t kNoonUtc = 1704110400;
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(kNoonUtc * 1000);
    std::shared_ptr<testing_support::FakeAuthentication> auth =
        std::make_shared<testing_support::FakeAuthentication>();
    std::shared_ptr<testing_support::FakeGoogleSignIn> google =
        std::make_shared<testing_support::FakeGoogleSignIn>();
    std::shared_ptr<testing_support::FakeFacebookSignIn> facebook =
        std::make_shared<testing_support::FakeFacebookSignIn>();
    std::shared_ptr<testing_support::FakeAppleSignIn> apple =
        std::make_shared<testing_support::FakeAppleSignIn>();
    std::shared_ptr<testing_support::FakeObjectStore> store =
        std::make_shared<testing_support::FakeObjectStore>();
    std::vector<std::string> opened;
    std::vector<std::string> toasts;
    int restarts = 0;
};

}  // namespace game_test
