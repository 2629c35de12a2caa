/*
 * Opens the cloud-save overlay over the real manager, with fakes for sign-in, authentication and
 * the object store, and checks what the window shows and what its buttons ask for. The fixture's
 * constructor installs the fakes, and Open then boots the screens, starts the manager and shows
 * the window, in that order. Answers from the services arrive through a main-thread queue, so Step
 * alternates frames with running that queue. Afterwards the tests read the labels, the check
 * marks, the fakes' recorded calls and the collected toasts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/auth/AuthProviderIds.h"
#include "engine/auth/AuthServices.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/ui/Selectable.h"
#include "game/PageNames.h"
#include "game/screens/UI_CloudSaveBox.h"
#include "game/services/CloudSaveAndAuthManager.h"
#include "support/FakeAppleSignIn.h"
#include "support/FakeAuthentication.h"
#include "support/FakeFacebookSignIn.h"
#include "support/FakeGoogleSignIn.h"
#include "support/FakeObjectStore.h"

namespace game_test {
namespace {

using Game::CloudSaveAndAuthManager;
using Game::PageNames;
namespace Ids = engine::AuthProviderIds;

// The same name serves as the page and as the element on it, which is why lookups pass it twice.
constexpr const char* kPage = PageNames::kCloudSave;

// The shipped overlay "CloudSave" over the manager with scripted clients.
class CloudSaveBoxTest : public ScreensTest {
  protected:
    // Runs before any test calls Open, so the manager finds these clients when Init starts it. The
    // fakes are created by the member initialisers below, which have finished by the time this
    // body runs.
    CloudSaveBoxTest() {
        E().SetActiveScene(scene);
        CloudSaveAndAuthManager::Clients c;
        c.auth = auth;
        c.google = google;
        c.facebook = facebook;
        c.apple = apple;
        // Whatever user is passed in gets the one shared fake store, so a test can read or
        // overwrite through `store` what the manager keeps there.
        c.openStore =
            [this](
                const engine::AuthUser&) -> engine::Result<std::shared_ptr<engine::IObjectStore>> {
            return std::shared_ptr<engine::IObjectStore>(store);
        };
        CloudSaveAndAuthManager::InstallClients(c);
        // Toasts are collected in order instead of shown, and a restart does nothing, so a test
        // can carry on past the point where the game would start again.
        CloudSaveAndAuthManager::showToast = [this](const std::string& t) { toasts.push_back(t); };
        CloudSaveAndAuthManager::restartGame = [] {};
    }
    ~CloudSaveBoxTest() override { engine::AuthServices::ResetAll(); }

    // Boots the screens with the manager started (`kept` signed in, when given) and the window
    // shown.
    void Open(std::optional<engine::AuthUser> kept = std::nullopt) {
        Boot();
        // The kept user has to be in place before Init, so that the manager finds the player
        // already signed in when it starts.
        if (kept) auth->SetKeptUser(*kept);
        CloudSaveAndAuthManager::Instance()->Init();
        Step();
        Controller()->ShowOverlayViewPage(kPage);
        Step();
        ASSERT_TRUE(Live(kPage));
    }
    // Frames, with the services' answers run between them.
    void Step(float seconds = 1.5f) {
        // Steps in frames of 0.05 s, so the default 1.5 s is about 30 frames. Running the queue
        // after each one lets an answer take effect before the next frame.
        for (float t = 0; t < seconds; t += 0.05f) {
            ui.StepFrames(1);
            engine::MainThreadHandoff::RunPending();
        }
    }
    // Takes a path relative to the panel, so "Upload" becomes "Panel/Upload". Null when the object
    // or its button is missing.
    engine::Button* Button(const char* path) {
        auto* o = ui.Find(kPage, kPage, std::string("Panel/") + path);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    bool CheckShown(const char* provider) {
        auto* o = ui.Find(kPage, kPage, std::string("Panel/") + provider + "/Check");
        return o && o->activeInHierarchy();
    }
    // Builds an account linked to each listed provider. Every provider entry repeats the account's
    // own id and name.
    static engine::AuthUser User(const std::string& id, std::vector<std::string> providers) {
        engine::AuthUser u{id, "Player", {}};
        for (auto& p : providers) u.providers.push_back({p, id, "Player"});
        return u;
    }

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
    std::vector<std::string> toasts;
};

TEST_F(CloudSaveBoxTest, SignedOutBothTransfersAreOffNoProviderIsCheckedAndTheIdIsNone) {
    Open();
    ASSERT_NE(Button("Upload"), nullptr);
    ASSERT_NE(Button("Download"), nullptr);
    EXPECT_FALSE(Button("Upload")->interactable());
    EXPECT_FALSE(Button("Download")->interactable());
    EXPECT_EQ(ui.LabelText(kPage, kPage, "Panel/UID"), "UID:none");
    for (const char* p : {"Apple", "Google", "Facebook"}) EXPECT_FALSE(CheckShown(p)) << p;
    EXPECT_EQ(ui.LabelText(kPage, kPage, "Panel/LastUpload"), "Last upload: never");
    EXPECT_EQ(ui.LabelText(kPage, kPage, "Panel/LastDownload"), "Last download: never");
}

TEST_F(CloudSaveBoxTest, SignedInTheTransfersAreOnAndTheIdShowsItsFirstTenCharacters) {
    // The id has sixteen characters, more than the label shows, so the cut after the tenth, "j",
    // is visible.
    Open(User("abcdefghijklmnop", {Ids::kApple}));
    EXPECT_TRUE(Button("Upload")->interactable());
    EXPECT_TRUE(Button("Download")->interactable());
    EXPECT_EQ(ui.LabelText(kPage, kPage, "Panel/UID"), "UID:abcdefghij");
    EXPECT_TRUE(CheckShown("Apple"));
    EXPECT_FALSE(CheckShown("Google"));
    // The account's first save went up on sign-in: its time is the last upload's.
    EXPECT_EQ(ui.LabelText(kPage, kPage, "Panel/LastUpload"), "Last upload: 1/1/2024 12:00:00 AM");
}

TEST_F(CloudSaveBoxTest, ALinkedProvidersButtonOnlyShowsTheLinkedBubble) {
    Open(User("apple01", {Ids::kApple}));
    ASSERT_TRUE(ui.Click(kPage, kPage, "Panel/Apple"));
    Step(0.5f);
    EXPECT_TRUE(Live(PageNames::kMessageBubble));
    EXPECT_FALSE(Live(PageNames::kLoading));
    // Being signed in from the start leaves no entry in the call list. An empty list therefore
    // means that the press asked for nothing, and in the next test the single entry is the link
    // itself.
    EXPECT_TRUE(auth->calls.empty());
    EXPECT_TRUE(apple->attempts.empty());
}

TEST_F(CloudSaveBoxTest, AnotherProvidersButtonLinksItBehindTheLoadingPageAndChecksIt) {
    Open(User("apple01", {Ids::kApple}));
    ASSERT_TRUE(ui.Click(kPage, kPage, "Panel/Google"));
    Step(3.0f);
    ASSERT_EQ(auth->calls.size(), 1u);
    // A signed-in player's press on a second provider must link it to the same account, which is
    // why Apple's check mark has to stay on next to Google's.
    EXPECT_EQ(auth->calls[0].kind, testing_support::FakeAuthentication::CallKind::Link);
    EXPECT_FALSE(Live(PageNames::kLoading));
    EXPECT_TRUE(CheckShown("Apple"));
    EXPECT_TRUE(CheckShown("Google"));
    auto* box = ui.Find(kPage, kPage)->GetComponent<Game::UI_CloudSaveBox>();
    ASSERT_NE(box, nullptr);
    // The box's flag for a login under way must be down again once the link has finished.
    EXPECT_FALSE(box->isLoginProccess);
}

TEST_F(CloudSaveBoxTest, TheUploadResultsReadAsTheirToasts) {
    using R = CloudSaveAndAuthManager::UploadResult;
    Open();
    EXPECT_EQ(Game::UI_CloudSaveBox::GetUploadResultString(R::Success, ""),
              "Your save is in the cloud");
    // The detail text is used only by the ColdDown result, where it is the waiting time. The "x"
    // given here must not show up in the toast.
    EXPECT_EQ(Game::UI_CloudSaveBox::GetUploadResultString(R::Faild, "x"), "Faild");
    EXPECT_EQ(Game::UI_CloudSaveBox::GetUploadResultString(R::ColdDown, "19 min 59 s"),
              "You can upload again in 19 min 59 s");
    EXPECT_EQ(Game::UI_CloudSaveBox::GetUploadResultString(static_cast<R>(7), "x"), "");
}

TEST_F(CloudSaveBoxTest, ADownloadOfBytesThatAreNoSaveToastsFaildAndLeavesTheLoadingPage) {
    Open(User("user01", {Ids::kGoogle}));
    // The entry exists because signing in already uploaded the account's first save under its user
    // id; at() would throw if it did not. Its bytes are swapped for ones that cannot be read as a
    // save.
    store->objects.at("save_datas/user01/data.vusk").bytes = {'n', 'o', 't', ' ', 'g', 'z'};
    auto* box = ui.Find(kPage, kPage)->GetComponent<Game::UI_CloudSaveBox>();
    ASSERT_NE(box, nullptr);
    // A copy taken before the download. Comparing against it at the end proves that bad data
    // changed none of the local entries.
    const auto entries = provider->entries;
    // The download is started directly on the box, not by its button, so the test puts the loading
    // page up itself. Otherwise its absence at the end would prove nothing.
    Controller()->ShowOverlayViewPage(PageNames::kLoading);
    Step(0.5f);
    box->OnStartDownload();
    Step(2.0f);
    // Compares the whole list, so a second toast or a success message beside the failure would
    // also fail.
    EXPECT_EQ(toasts, (std::vector<std::string>{"Faild"}));
    EXPECT_FALSE(Live(PageNames::kLoading));
    EXPECT_EQ(provider->entries, entries);
}

}  // namespace
}  // namespace game_test
