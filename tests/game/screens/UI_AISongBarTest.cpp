/*
 * Follows a song of the player's own through the workshop bar: the tap on the load button, the
 * choice of source, the loading look, the picked file or a cancelled pick, and the way back to the
 * normal look. The normal look stands on page "Workshop" and the loading look on
 * "WorkshopLoading", so tests check the page and the bar's parts together. The fake picker holds
 * its answer until a test gives it, which lets a test stop at any point of the import. Battles,
 * page changes and analytics events are only counted. The import routine is copied out of the
 * library before it is stopped, so its end can still be seen.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PackFixture.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "game/screens/UI_AISongBar.h"
#include "game/screens/UI_Marquee.h"
#include "game/screens/UI_TabControl.h"
#include "game/songs/CustomSongPlatform.h"
#include "game/songs/iOSMusicWrapper.h"
#include "support/MadeMusic.h"

namespace game_test {
namespace {

// Plays the platform's file picker without opening anything. Read permission is granted from the
// start, which is why the request and settings calls can stay empty.
class FakePicker : public Game::ICustomSongFilePicker {
  public:
    int picks = 0;
    std::string mimeType;
    std::function<void(std::optional<std::string>)> answer;
    Game::ReadPermission CheckReadPermission() override { return Game::ReadPermission::Granted; }
    void RequestReadPermission() override {}
    void OpenApplicationSettings() override {}
    void PickFile(const std::string& type,
                  std::function<void(std::optional<std::string>)> onPicked) override {
        ++picks;
        mimeType = type;
        // The callback is kept, not called, so the bar stays in its loading look until a test
        // answers with a path or with nullopt for a cancelled pick. A second pick would replace
        // the stored callback.
        answer = std::move(onPicked);
    }
};

// The shipped workshop pages with the own-music bar over a song library made in memory, a
// scripted file picker and a run start that is only recorded; the tests start on "Workshop".
class AISongBarTest : public PackScreensTest {
  protected:
    void SetUp() override {
        PackScreensTest::SetUp();
        // The library only borrows the picker, which is a member of this fixture; TearDown takes
        // the pointer back.
        library->filePicker = &picker;
        library->startBattle = [this](Game::RuntimeSongData*, bool) { ++battles; };
        bar = Controller()->GetInjectionInstance<Game::UI_AISongBar>();
        ASSERT_NE(bar, nullptr);
        bar->songSaveDataManager = library.get();
        ASSERT_TRUE(nav->GoToPage("Workshop"));
        Settle();
        ASSERT_EQ(CurrentPage(), "Workshop");
        // Counting starts after the trip to the workshop, so the tests see only the page changes
        // and events they cause themselves. The listener's id is kept because removal needs it.
        pageChanges = 0;
        pageListener = ViewSystem::ViewControllerBase::OnViewPageChange.AddListener(
            [this](ViewSystem::ViewControllerBase*,
                   const ViewSystem::ViewControllerBase::ViewPageEventArgs&) { ++pageChanges; });
        events.clear();
    }
    // The page-change event is static and the listener captures this fixture, so it must be
    // removed before the fixture goes. Both this and the picker pointer are undone before the base
    // class tears the screens and library down.
    void TearDown() override {
        ViewSystem::ViewControllerBase::OnViewPageChange.RemoveListener(pageListener);
        library->filePicker = nullptr;
        PackScreensTest::TearDown();
    }

    // True only if the object exists and it and all its parents are active. A path that does not
    // exist also reads as not shown, so a negative check proves little unless the path is known to
    // be right.
    bool Shown(const std::string& page, const std::string& path) const {
        auto* o = ui.Find(page, "AISongBar", path);
        return o && o->activeInHierarchy();
    }
    int Count(const std::string& event) const {
        int n = 0;
        // Each comparison adds 0 or 1, so n ends as the number of events with that name, whatever
        // their parameters.
        for (const auto& e : events) n += e.first == event;
        return n;
    }
    // Taps the load button and the file picker's source, as a player would.
    void ChooseFileBrowser() {
        ASSERT_TRUE(ui.Tap("Workshop", "AISongBar", "Normal/BtnLoadSong"));
        Settle();
        ASSERT_TRUE(Live("SelectMusicSource"));
        ASSERT_TRUE(ui.Tap("SelectMusicSource", "SelectMusicSource", "FileBrowserBtn"));
        Settle();
    }
    // Writes a short mono click track into the test's temporary folder and returns its path, ready
    // to be given as the picker's answer.
    std::string Wav(const std::string& name) {
        auto made = testing_support::ClickTrack(120, 3, 8000);
        const auto path = (folder.path / name).string();
        SF_INFO info{};
        info.channels = 1;
        info.samplerate = 8000;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        // This function returns a value, and gtest's fatal asserts work only in void functions.
        // Hence a non-fatal check, followed by an explicit return when the file could not be
        // opened.
        EXPECT_NE(file, nullptr);
        if (!file) return path;
        // With one channel a frame is a single sample, so the sample count can serve as the frame
        // count. With two channels it would be twice the number of frames.
        const auto frames = static_cast<sf_count_t>(made.samples.size());
        EXPECT_EQ(sf_writef_float(file, made.samples.data(), frames), frames);
        sf_close(file);
        return path;
    }

    FakePicker picker;
    testing_support::TempFolder folder;
    Game::UI_AISongBar* bar = nullptr;
    int battles = 0;
    int pageChanges = 0;
    int pageListener = 0;
};

TEST_F(AISongBarTest, TheWorkshopShowsTheBarInItsNormalLookWithTheLoadTip) {
    EXPECT_TRUE(Shown("Workshop", "Normal/BtnLoadSong"));
    EXPECT_TRUE(Shown("Workshop", "Normal/Tabs"));
    EXPECT_FALSE(Shown("Workshop", "Loading"));
    auto* marquee = bar->songTextMarquee.Get();
    ASSERT_NE(marquee, nullptr);
    const std::string text = marquee->text.Get()->text();
    // Searches instead of comparing whole strings, because the marquee's label can hold more than
    // one copy of its text.
    EXPECT_NE(text.find("<sprite=4>Load a song of your own and ride it"), std::string::npos)
        << text;
}

TEST_F(AISongBarTest, ChoosingTheFilePickerShowsTheLoadingLookAndAsksForOneAudioFile) {
    ChooseFileBrowser();
    EXPECT_EQ(picker.picks, 1);
    EXPECT_EQ(picker.mimeType, "audio/*");
    EXPECT_FALSE(Live("SelectMusicSource"));
    EXPECT_EQ(CurrentPage(), "WorkshopLoading");
    EXPECT_TRUE(Shown("WorkshopLoading", "Loading/Slider"));
    EXPECT_FALSE(Shown("WorkshopLoading", "Normal"));
    // The picker has not answered yet at this point: 15% is what the loading look reads before any
    // file is known.
    EXPECT_EQ(ui.LabelText("WorkshopLoading", "AISongBar", "Loading/ProgressText"), "15.00%");
    EXPECT_EQ(Count("CustomSong_StartLoad"), 1);
}

TEST_F(AISongBarTest, ChoosingTheMusicLibraryWaitsForItsSongInTheLoadingLook) {
    ASSERT_TRUE(ui.Tap("Workshop", "AISongBar", "Normal/BtnLoadSong"));
    Settle();
    ASSERT_TRUE(ui.Tap("SelectMusicSource", "SelectMusicSource", "MusicLibraryBtn"));
    Settle();
    EXPECT_FALSE(Live("SelectMusicSource"));
    EXPECT_EQ(picker.picks, 0);
    EXPECT_EQ(CurrentPage(), "WorkshopLoading");
    // The hook is set while the bar waits for the music library. Calling it with nullopt takes the
    // place of the platform's answer.
    ASSERT_TRUE(Game::iOSMusicWrapper::OnAudioClipLoadComplete);
    // The player cancels in the music library.
    Game::iOSMusicWrapper::OnAudioClipLoadComplete(std::nullopt);
    Settle();
    EXPECT_EQ(CurrentPage(), "Workshop");
    EXPECT_TRUE(Shown("Workshop", "Normal"));
    // The hook is static and would otherwise outlive this test's library and bar.
    Game::iOSMusicWrapper::OnAudioClipLoadComplete = nullptr;
}

TEST_F(AISongBarTest, TheSelectedTabIsTheImportsDifficulty) {
    for (int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        // Emptied on each pass, so that exactly one event must come from each start.
        events.clear();
        bar->ui_tabControl.Get()->ChangeTo(tab);
        bar->StartCustomSong(Game::MusicSource::FileBrowser);
        ASSERT_EQ(events.size(), 1u);
        ASSERT_EQ(events[0].second.size(), 1u);
        EXPECT_EQ(events[0].second[0].first, "SongType");
        // Tab 0 gives "A", 1 gives "B" and 2 gives "C". Adding to a char yields an int, hence the
        // cast back. The any_cast also demands that the parameter was stored as a std::string; a
        // plain character pointer would throw.
        EXPECT_EQ(std::any_cast<std::string>(events[0].second[0].second),
                  std::string(1, static_cast<char>('A' + tab)));
        // Leaves the loading look so that the next tab starts its song from the same state as the
        // first.
        bar->SwitchToNormalView();
        Settle();
    }
}

TEST_F(AISongBarTest, AskingForTheLoadingLookTwiceChangesNothing) {
    bar->SwitchToLoadingView();
    Settle();
    ASSERT_EQ(CurrentPage(), "WorkshopLoading");
    // Holding the routine itself lets the later comparison tell a wait that kept running from a
    // new one started in its place.
    const auto routine = bar->cancelBtnRoutine;
    ASSERT_NE(routine, nullptr);
    // Moves the reading to 40%, away from its starting value, so that a second switch that reset
    // the progress would show in the label.
    bar->OnLoadCustomProgressUpdate(0.4f);
    const int changes = pageChanges;
    bar->SwitchToLoadingView();
    Settle(0.5f);
    EXPECT_EQ(pageChanges, changes);
    EXPECT_EQ(CurrentPage(), "WorkshopLoading");
    EXPECT_EQ(bar->cancelBtnRoutine, routine) << "the cancel button's wait started again";
    EXPECT_EQ(ui.LabelText("WorkshopLoading", "AISongBar", "Loading/ProgressText"), "40.00%");
}

TEST_F(AISongBarTest, TheCancelButtonShowsAfterFourSecondsOfLoadingLook) {
    bar->SwitchToLoadingView();
    // No Settle here: the time it steps would count towards the four seconds. The checks stand at
    // 3.9 s and at 3.9 + 0.2 = 4.1 s, on either side of the limit.
    ui.StepSeconds(3.9f);
    EXPECT_EQ(CurrentPage(), "WorkshopLoading");
    EXPECT_FALSE(Shown("WorkshopLoading", "Loading/BtnCancelLoading")) << "shown before 4 s";
    ui.StepSeconds(0.2f);
    EXPECT_TRUE(Shown("WorkshopLoading", "Loading/BtnCancelLoading")) << "not shown at 4.1 s";
    EXPECT_EQ(bar->cancelBtnRoutine, nullptr);
}

TEST_F(AISongBarTest, CancelStopsTheImportAndGoesBackToTheNormalLook) {
    ChooseFileBrowser();
    ASSERT_TRUE(picker.answer);
    picker.answer(Wav("Mine.wav"));
    // Long enough for the cancel button to appear, which takes four seconds of loading look. The
    // import must still be running then, or the tap would have nothing to stop.
    ui.StepSeconds(4.1f);
    const auto routine = library->prepareCustomSongRoutine;
    ASSERT_NE(routine, nullptr);
    ASSERT_FALSE(routine->IsDone());
    ASSERT_TRUE(ui.Tap("WorkshopLoading", "AISongBar", "Loading/BtnCancelLoading"));
    Settle();
    EXPECT_TRUE(routine->IsDone());
    // At least one, since the stop may be reported more than once on the way back.
    EXPECT_GE(Count("CustomSong_StopLoading"), 1);
    EXPECT_EQ(CurrentPage(), "Workshop");
    EXPECT_TRUE(Shown("Workshop", "Normal/BtnLoadSong"));
    EXPECT_FALSE(Shown("Workshop", "Loading"));
    // Long after the import would have ended: no run starts.
    ui.StepSeconds(12.0f);
    EXPECT_EQ(battles, 0);
}

TEST_F(AISongBarTest, ACancelledPickGoesBackToTheNormalLook) {
    ChooseFileBrowser();
    // A pick without a path counts as stopped loading, so the bar must return by itself, with no
    // tap on the cancel button.
    picker.answer(std::nullopt);
    Settle();
    EXPECT_EQ(CurrentPage(), "Workshop");
    EXPECT_TRUE(Shown("Workshop", "Normal"));
    EXPECT_GE(Count("CustomSong_StopLoading"), 1);
}

TEST_F(AISongBarTest, TheProgressReadsAsAPercentageWithTwoDecimals) {
    bar->SwitchToLoadingView();
    Settle();
    struct Case {
        float progress;
        const char* text;
    };
    // The values go down as well as up, from 0.5 to 0 and back to 0.2, so a reading that could
    // only grow would fail. 0.8342 times 100 gives 83.42 and uses both decimals.
    for (const Case& c : {Case{0.5f, "50.00%"}, Case{0.0f, "0.00%"}, Case{0.2f, "20.00%"},
                          Case{0.8342f, "83.42%"}, Case{1.0f, "100.00%"}}) {
        SCOPED_TRACE(c.text);
        bar->OnLoadCustomProgressUpdate(c.progress);
        EXPECT_EQ(ui.LabelText("WorkshopLoading", "AISongBar", "Loading/ProgressText"), c.text);
        EXPECT_FLOAT_EQ(bar->slider.Get()->value(), c.progress);
    }
}

// What the marquee's label lays out, tags removed, up to the first copy's end.
std::u32string LaidOut(const engine::RichTextLabel& label, size_t count) {
    std::u32string out;
    for (const auto& c : label.textInfo().characterInfo) {
        if (out.size() == count) break;
        out += c.character;
    }
    return out;
}

TEST_F(AISongBarTest, ASongNameWithRichTextTagsShowsAsPlainTextInTheMarquee) {
    struct Case {
        std::string name;
        std::u32string shown;
    };
    // The cases cover a closed pair of tags, two tags left open, and a line-break tag straight
    // after a stray bracket. If that last one were obeyed, the rest of the name would drop to the
    // next line and fail the line check.
    for (const Case& c : {Case{"<color=#FF0000>Red</color>.wav", U"<color=#FF0000>Red</color>.wav"},
                          Case{"<size=300%><b>Big.mp3", U"<size=300%><b>Big.mp3"},
                          Case{"a<<br>b.ogg", U"a<<br>b.ogg"}, Case{"plain.wav", U"plain.wav"}}) {
        SCOPED_TRACE(c.name);
        bar->OnSongNameParse(c.name);
        Settle(0.6f);
        auto* label = dynamic_cast<engine::RichTextLabel*>(bar->songTextMarquee.Get()->text.Get());
        ASSERT_NE(label, nullptr);
        const auto& info = label->textInfo();
        // The first laid-out character must already be the name's first one: the sprite in front
        // has its own entry in spriteInfo and takes no place here.
        EXPECT_EQ(LaidOut(*label, c.shown.size()), c.shown);
        // The name's characters all stand on one line at the label's own size and colour.
        ASSERT_GE(info.characterInfo.size(), c.shown.size());
        const float height = info.characterInfo[0].topRight.y - info.characterInfo[0].bottomLeft.y;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(info.characterInfo[i].lineNumber, 0);
            EXPECT_NEAR(info.characterInfo[i].topRight.y - info.characterInfo[i].bottomLeft.y,
                        height, 0.01f);
        }
        // The sprite before the name is still drawn as a sprite.
        ASSERT_FALSE(info.spriteInfo.empty());
        EXPECT_EQ(info.spriteInfo[0].index, 4);
    }
}

TEST_F(AISongBarTest, ArrivingOnTheWorkshopStopsARunningImport) {
    ChooseFileBrowser();
    picker.answer(Wav("Other.wav"));
    Settle();
    const auto routine = library->prepareCustomSongRoutine;
    ASSERT_NE(routine, nullptr);
    // The coordinator's workshop button (the navigation bar still stands on the workshop).
    manager->OnWorkshopClick(nullptr);
    Settle();
    EXPECT_EQ(CurrentPage(), "Workshop");
    EXPECT_TRUE(routine->IsDone());
    EXPECT_TRUE(Shown("Workshop", "Normal"));
    ui.StepSeconds(12.0f);
    EXPECT_EQ(battles, 0);
}

TEST_F(AISongBarTest, ComingBackToTheWorkshopFromAnotherPageStopsARunningImport) {
    ChooseFileBrowser();
    picker.answer(Wav("Away.wav"));
    Settle();
    const auto routine = library->prepareCustomSongRoutine;
    ASSERT_NE(routine, nullptr);
    ASSERT_TRUE(nav->GoToPage("Store"));
    Settle();
    // Leaving for another page must not stop the import. Only the return to the workshop does, so
    // the running routine is checked between the two moves.
    ASSERT_FALSE(routine->IsDone());
    ASSERT_TRUE(nav->GoToPage("Workshop"));
    Settle();
    EXPECT_EQ(CurrentPage(), "Workshop");
    EXPECT_TRUE(routine->IsDone());
    EXPECT_TRUE(Shown("Workshop", "Normal"));
    EXPECT_FALSE(Shown("Workshop", "Loading"));
}

}  // namespace
}  // namespace game_test
