/*
 * Boots the game's screens and checks which full page and which overlays are live after each
 * request. Requests come in through three doors: the view controller itself, the manager's
 * handlers called by registered name, and the run-screen interface whose methods return routines.
 * Pages change over several frames, so a check follows either a Settle or a RunBlock that drives
 * the routine to its end. The tutorial flags live in the platform preference store, which the
 * manager consults to decide whether it listens for page changes at all.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/ui/Graphic.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/screens/ScreenPictures.h"
#include "game/screens/UI_MessageBox.h"

namespace game_test {
namespace {

// Calls a handler the way the view data reaches it: through the registry, by name.
void CallHandler(Game::UIManager* manager, const std::string& name) {
    // A handler or type missing from the registry fails here. These asserts end only CallHandler,
    // not the test that called it, so the caller's own expectations still run afterwards.
    const auto* type = engine::TypeRegistry::Global().FindByName("UIManager");
    ASSERT_NE(type, nullptr);
    const auto* method = type->FindMethod(name);
    ASSERT_NE(method, nullptr) << name;
    // The cast matters because std::any keeps the exact type it is given: a bare nullptr would be
    // stored as std::nullptr_t and could not be read back as an engine::Object pointer.
    method->Invoke(manager, {std::any(static_cast<engine::Object*>(nullptr))});
}

TEST_F(ScreensTest, EachHandlerShowsOrLeavesItsPage) {
    Boot();
    struct Case {
        const char* handler;
        const char* before;   // an overlay shown first, or ""
        const char* overlay;  // the overlay expected live afterwards, or ""
        const char* left;     // the overlay expected gone afterwards, or ""
        const char* page;     // the full page expected afterwards, or ""
    };
    // The rows run in order on one booted set of screens, so the page carries over from row to
    // row. The last two rows expect "Skin" only because the OnSkinClick row went there; moving
    // them above it would break them.
    const Case cases[] = {
        {"OnSettingClick", "", "SettingWindow", "", ""},
        {"OnSettingBackClick", "SettingWindow", "", "SettingWindow", ""},
        {"OnPackListBackClick", "PackList", "", "PackList", ""},
        {"OnTutorialNoteHitBackClick", "Tutorial_NoteHit", "", "Tutorial_NoteHit", ""},
        {"OnTutorialNotePathBackClick", "Tutorial_NotePath", "", "Tutorial_NotePath", ""},
        {"OnTutorialNoteTapBackClick", "Tutorial_NoteTap", "", "Tutorial_NoteTap", ""},
        {"OnCreditBackClick", "Credit", "", "Credit", ""},
        {"OnShareBackClick", "Share", "", "Share", ""},
        {"OnLoadingCancelClick", "Loading", "", "Loading", ""},
        {"OnSongPackListOverlayCloseClick", "SongList_Overlay", "", "SongList_Overlay", ""},
        {"OnSelectMusicSourceOverlayBackClick", "SelectMusicSource", "", "SelectMusicSource", ""},
        {"OnLuckyDrawInfoCloseClick", "LuckyDrawInfo", "", "LuckyDrawInfo", ""},
        {"OnWorkshopClick", "", "", "", "Workshop"},
        {"OnBackClick", "", "", "", "SongList_Full"},
        {"OnSkinClick", "", "", "", "Skin"},
        // These two change nothing: the overlay stays and the page stays.
        {"OnGameResultClick", "Credit", "Credit", "", "Skin"},
        {"OnGetRewardBtnClick", "Credit", "Credit", "", "Skin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handler);
        if (*c.before) {
            Controller()->ShowOverlayViewPage(c.before);
            Settle();
            // Without this check, a row that expects its overlay gone would also pass when the
            // overlay had never come up.
            ASSERT_TRUE(Live(c.before));
        }
        CallHandler(manager, c.handler);
        Settle();
        if (*c.overlay) {
            EXPECT_TRUE(Live(c.overlay));
        }
        if (*c.left) {
            EXPECT_FALSE(Live(c.left));
        }
        if (*c.page) {
            EXPECT_EQ(CurrentPage(), c.page);
        }
        // Some rows end with an overlay still up, as "SettingWindow" after the first and "Credit"
        // after the last two. Clearing them keeps one row from feeding the next; the full page is
        // left alone on purpose, since later rows rely on it.
        Controller()->TryLeaveAllOverlayPage();
        Settle();
    }
}

// Complements the handler table above: that one proves what the handlers do when called by name,
// this one that a click on the button inside the overlay reaches a handler that closes it.
TEST_F(ScreensTest, CloseButtonsOfTheOverlaysAreBoundToTheirHandlers) {
    Boot();
    for (const char* overlay : {"Tutorial_NoteTap", "SettingWindow", "Credit"}) {
        SCOPED_TRACE(overlay);
        Controller()->ShowOverlayViewPage(overlay);
        Settle();
        ASSERT_TRUE(Live(overlay));
        EXPECT_TRUE(ui.Click(overlay, overlay, "Close"));
        Settle();
        EXPECT_FALSE(Live(overlay));
    }
}

TEST_F(ScreensTest, TheSkinTutorialShowsOnTheFirstArrivalOnlyAndLeavesWithTheNextPageChange) {
    Boot();
    // One flag per tutorial, keyed by the shared prefix followed by the overlay's name. Reading
    // with the default 0 makes a key that was never written count as not shown yet.
    const std::string key = std::string(Game::UIManager::PP_IsTutorialShowed) + "Tutorial_Skin";
    ASSERT_EQ(engine::PreferenceStore::Default()->GetInt(key, 0), 0);
    ASSERT_TRUE(manager->IsTutorialSubscribed());

    // The first arrival does two things, showing the overlay and raising the flag from 0 to 1. The
    // second arrival further down finds the 1 and shows nothing.
    Controller()->ChangePage("Skin");
    Settle();
    EXPECT_TRUE(Live("Tutorial_Skin"));
    // Written straight to the platform store, never through the preference facade.
    EXPECT_EQ(engine::PreferenceStore::Default()->GetInt(key, 0), 1);
    EXPECT_FALSE(provider->HasKey(key));
    const auto snapshot = EntityToPrefs::PrefsProvider::GetSnapShot();
    EXPECT_EQ(snapshot.intData.count(key), 0u);

    Controller()->ChangePage("Store");
    Settle();
    EXPECT_FALSE(Live("Tutorial_Skin"));
    Controller()->ChangePage("Skin");
    Settle();
    EXPECT_FALSE(Live("Tutorial_Skin"));
}

TEST_F(ScreensTest, WithEveryTutorialFlagSetNothingSubscribes) {
    // Set before Boot, so that the manager already finds the flag raised when it starts and has no
    // reason to subscribe.
    Game::UIManager::SetIsTutorialShowed("Tutorial_Skin");
    Boot();
    ui.StepFrames(3);
    EXPECT_FALSE(manager->IsTutorialSubscribed());
    // The event is static and shared, so a count of 0 covers every listener, not just the
    // manager's.
    EXPECT_EQ(ViewSystem::ViewControllerBase::OnViewPageChange.GetListenerCount(), 0);
    Controller()->ChangePage("Skin");
    Settle();
    EXPECT_FALSE(Live("Tutorial_Skin"));
}

TEST_F(ScreensTest, TheTransitionEndsAfterItsSecondsOfGameTime) {
    Boot();
    // The two counts bracket the expected end by one frame on each side (3 < 4 < 5 and 7 < 8 < 9),
    // so rounding in the summed frame times cannot tip the result.
    struct Case {
        float timeScale;
        int framesBefore;  // 0.05 s frames after which it has not ended yet
        int framesBy;      // frames by which it has ended
    };
    // 0.2 s of game time: 4 frames at full speed, 8 at half speed.
    for (const Case c : {Case{1.0f, 3, 5}, Case{0.5f, 7, 9}}) {
        SCOPED_TRACE(c.timeScale);
        E().SetTimeScale(c.timeScale);
        auto routine = manager->PlayTransition(0.2f);
        ASSERT_NE(routine, nullptr);
        ui.StepFrames(c.framesBefore);
        EXPECT_FALSE(routine->IsDone());
        // Steps only the remainder, since the routine has already had framesBefore frames: 5 - 3 =
        // 2 more at full speed, 9 - 7 = 2 more at half speed.
        ui.StepFrames(c.framesBy - c.framesBefore);
        EXPECT_TRUE(routine->IsDone());
    }
    E().SetTimeScale(1.0f);
}

TEST_F(ScreensTest, RunScreensChangePagesAndTheSongLibraryShowsItsLoadingOverlay) {
    Boot();
    ASSERT_NE(Game::IRunScreens::Current(), nullptr);
    EXPECT_TRUE(RunBlock(Screens().ShowFullPage("SolidBG_FullPage")));
    EXPECT_EQ(CurrentPage(), "SolidBG_FullPage");
    EXPECT_TRUE(RunBlock(Screens().ShowFullPage("Play")));
    EXPECT_EQ(CurrentPage(), "Play");

    // The song library reaches the overlays through hooks it holds as static members. Boot has to
    // have filled this one before it can be called.
    ASSERT_TRUE(Game::SongSaveDataManager::ShowOverlayPage);
    EXPECT_TRUE(RunBlock(Game::SongSaveDataManager::ShowOverlayPage("LazyLoading")));
    EXPECT_TRUE(Screens().IsOverlayPageLive("LazyLoading"));
    // Unlike the run screens' own leave below, this call gives the test no routine to drive, so
    // Settle supplies the frames.
    Game::SongSaveDataManager::LeaveOverlayPage("LazyLoading");
    Settle();
    EXPECT_FALSE(Screens().IsOverlayPageLive("LazyLoading"));

    EXPECT_TRUE(RunBlock(Screens().ShowOverlayPage("Continue", false)));
    EXPECT_TRUE(Screens().IsOverlayPageLive("Continue"));
    EXPECT_TRUE(RunBlock(Screens().LeaveOverlayPage("Continue", 0.4f)));
    EXPECT_FALSE(Screens().IsOverlayPageLive("Continue"));

    // Leaving an overlay that is not up ends at once and says nothing.
    log.sink->Clear();
    EXPECT_TRUE(RunBlock(Screens().LeaveOverlayPage("Tutorial_ForceTouch", 0.4f), 0.05f));
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Warning), std::vector<std::string>{});

    Screens().GoToNavigationPage("Battle");
    Settle();
    EXPECT_EQ(CurrentPage(), "Battle");
}

TEST_F(ScreensTest, TheFirstDeathBoxWaitsForItsOneConfirmButton) {
    Boot();
    // Started in the background instead of through RunBlock, because the routine does not end
    // until the button is pressed and the test has to look at the box in between.
    auto routine = QuillbeamGames::RoutineManager::Instance()->StartCoroutine(
        Screens().ShowFirstDeathBox(Game::ScreenPictures::kFirstDeathPicture));
    Settle();
    ASSERT_TRUE(Live("MessageBox"));
    EXPECT_FALSE(routine->IsDone());
    auto* titleRow = ui.Find("MessageBox", "MessageBox", "Panel/TitleRow");
    ASSERT_NE(titleRow, nullptr);
    EXPECT_FALSE(titleRow->activeSelf());
    EXPECT_EQ(ui.LabelText("MessageBox", "MessageBox", "Panel/Content"),
              "Missing a note costs a heart. Lose them all and the run ends.");
    auto* box = Controller()->GetInjectionInstance<Game::UI_MessageBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->liveButtons().size(), 1u);
    auto* button = box->liveButtons()[0].Get();
    EXPECT_EQ(button->gameObject()->Find("Text")->GetComponent<engine::Text>()->text(), "Confirm");
    // PinkYellow is palette 3.
    EXPECT_EQ(button->GetComponent<engine::Image>()->color(), box->btnPalette[3]);
    // Waiting alone must not close the box: there is no time-out, only the press ends the routine.
    ui.StepSeconds(3.0f);
    EXPECT_FALSE(routine->IsDone());
    EXPECT_TRUE(button->Press());
    Settle();
    EXPECT_TRUE(routine->IsDone());
    EXPECT_FALSE(Live("MessageBox"));
}

}  // namespace
}  // namespace game_test
