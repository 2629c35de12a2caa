/*
 * Checks the printout that ServicesReport::Read makes from a data folder. A test fills a temporary
 * folder through the game's own stores, or with raw bytes, closes those stores with Forget, and
 * then reads the folder at a chosen moment of a manual clock. The stores, the clock and the data
 * root are process-wide statics, so the fixture resets them before and after each test. Other
 * tests compare the folder's bytes before and after a read, to show that reading writes nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/rider/ServicesReport.h"
#include "engine/DataFolder.h"
#include "engine/ManualClock.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/OfflineRemoteConfig.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "entity_to_prefs/PrefsStatics.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/player/Player.h"
#include "game/services/ServiceAPI.h"
#include "game/services/VIPManager.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"
#include "utility/components/globaltimer/GlobalTimer.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using EntityToPrefs::PrefsProvider;
using Game::VIPManager;
using rider::ServicesReport;

// 2037-01-01T00:00:00Z (`date -u -d 2037-01-01 +%s`); the device's zone is two hours ahead.
constexpr int64_t kStartMillis = 2114380800000LL;
// In seconds, so midnight UTC at kStartMillis prints as 02:00:00+02:00 in the expected lines.
constexpr int32_t kZone = 2 * 3600;

// Binary mode keeps the bytes exact, which the before and after comparisons rely on; a file that
// cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    // Keyed by name because directory_iterator gives no fixed order; two maps are equal when the
    // same names hold the same bytes.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
}

// A data folder of the test's own, on a clock the test sets; the game's stores write into the
// folder while it is prepared and are closed before the report reads it.
class ServicesReportTest : public ::testing::Test {
  protected:
    // Member initialisers run before this body, so data and clock exist when Forget hands them to
    // the engine.
    ServicesReportTest() { Forget(); }
    // Forget sets the test's clock and folder again, so both are taken back after it; otherwise
    // the statics would still point at this fixture's clock and folder in the next test.
    ~ServicesReportTest() override {
        Forget();
        engine::WallClock::Set(nullptr);
        engine::DataFolder::Reset();
    }
    // Closes the game's stores (the preference statics' reset also forgets the data folder and
    // puts the system clock back: both are set again).
    void Forget() {
        engine::LocalNotifications::Reset();
        PreferenceStore::ResetDefault();
        EntityToPrefs::PrefsStatics::Reset();
        engine::WallClock::Set(clock);
        engine::DataFolder::SetRoot(data.path);
        QuillbeamGames::GlobalTimer::ResetForTests();
        Game::AnalyticsManager::Reset();
        VIPManager::OnDoAdLimitDouble.Clear();
        engine::MainThreadHandoff::Reset();
    }

    // The player's folder after a start-up that applied remote values and a few runs: written
    // through the game's own stores at kStartMillis.
    void PrepareFolder() {
        // Placed beside the data folder, not inside it, so it is no part of the contents that the
        // tests compare.
        const fs::path fetch = data.path.parent_path() / (data.path.filename().string() + ".json");
        fetchFile = fetch;
        WriteBytes(
            fetch,
            R"({"Camera_Type": "HugeRotation", "InterstitialCD": 2.5, "PP_NativeAdOrTVPack": 1})");
        {
            // The inner scope destroys the remote store before the rest is prepared; WaitIdle lets
            // the asynchronous calls finish first, so the activated values are in
            // remote_config.json by then.
            engine::OfflineRemoteConfig remote(data.path / "remote_config.json", fetch);
            remote.SetDefaultsAsync(Game::ServiceAPI::RemoteDefaults(), nullptr);
            remote.FetchAndActivateAsync(nullptr);
            remote.WaitIdle();
        }
        // What the start-up stores from the remote values (PP_AdProvider left out).
        PreferenceStore::Default()->SetString("Camera_Type", "HugeRotation");
        // 2.5 has an exact float form, so it prints as 2.5 with no rounding tail.
        VIPManager::SetInterstitialCD(2.5f);
        Game::Player::SetIsInvincibleWhileEasy("true");
        // Goes through PrefsProvider rather than PreferenceStore, which is why the printout marks
        // this key with (preferences) and its neighbours with (platform store).
        PrefsProvider::SetString("PP_SongBadge", "[]");
        PreferenceStore::Default()->SetInt("PP_NativeAdOrTVPack", 1);
        // Three finished runs, two passed, and a free double claimed now.
        for (int i = 0; i < 3; ++i) VIPManager::AddPlaySongTime();
        for (int i = 0; i < 2; ++i) VIPManager::AddPassSongTime();
        // Claimed at 02:00 local time: the double ends 600 s later at 02:10, and the next free one
        // comes 8 hours later at 10:00.
        VIPManager::StartFreeDouble({});
        // A reminder for tomorrow, and one due in a minute.
        engine::LocalNotification reminder{22222, "ChannelId", "Rider", "Come \"back\"", 0};
        // 86400 s is one day, so this falls due at 02:00 local time on 2037-01-02. The quotes in
        // its text make the printout show its escaping.
        ASSERT_TRUE(engine::LocalNotifications::Current().ScheduleAfter(reminder, 86400));
        engine::LocalNotification soon{1000, "ChannelId", "Soon", "In a minute", 0};
        ASSERT_TRUE(engine::LocalNotifications::Current().ScheduleAfter(soon, 60));
        // Closes the stores, so the report reads what reached the files and not what a store still
        // holds in memory.
        Forget();
    }

    // Moves the clock without touching the folder, so one prepared folder can be read at several
    // moments. fetchFile is empty unless PrepareFolder ran.
    ServicesReport::Printout ReadAt(int64_t secondsAfterStart) {
        clock->Set(kStartMillis + secondsAfterStart * 1000);
        return ServicesReport::Read(data.path, fetchFile);
    }

    testing_support::TempFolder data;
    testing_support::LogCapture log;
    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(kStartMillis, kZone);
    std::optional<fs::path> fetchFile;
};

TEST_F(ServicesReportTest, PrintsWhatThePreparedFolderHoldsLineByLine) {
    PrepareFolder();
    // Taken from the localization tables rather than written out, so a changed translation does
    // not break this test.
    const std::string freeTitle =
        engine::LocalizationManager::GetTranslation("Backend/STORE_SUBTITLE");
    const std::string freeText =
        engine::LocalizationManager::GetTranslation("Notification_FreeDouble");
    // 120 s lies after the reminder due at 60 s and before the double's end at 600 s, so the first
    // is left out of the list and the second still counts as running.
    const auto out = ReadAt(120);
    const std::vector<std::string> expected = {
        "rider: data folder " + data.path.string(),
        "remote configuration: a fetch reads " + fetchFile->string(),
        "activated remote values (remote_config.json):",
        "  Camera_Type = \"HugeRotation\"",
        "  InterstitialCD = 2.5",
        "  PP_NativeAdOrTVPack = 1",
        "stored from the remote values:",
        "  Camera_Type = \"HugeRotation\" (platform store)",
        "  InterstitialCD = 2.5 (platform store)",
        "  IsInvincibleWhileEasy = \"true\" (platform store)",
        "  PP_SongBadge = \"[]\" (preferences)",
        "  PP_AdProvider = none (platform store)",
        "  PP_NativeAdOrTVPack = 1 (platform store)",
        "pending notifications (notifications.json):",
        // The free double's reminder, 8 hours after the claim; the one due a minute after it
        // has been shown by now.
        "  1547486  due 2037-01-01T10:00:00+02:00  title \"" + freeTitle + "\"  text \"" +
            freeText + "\"  channel \"ChannelId\"",
        "  22222  due 2037-01-02T02:00:00+02:00  title \"Rider\"  text \"Come \\\"back\\\"\"  "
        "channel \"ChannelId\"",
        "coin double: running until 2037-01-01T02:10:00+02:00",
        "next free double: 2037-01-01T10:00:00+02:00",
        "play counters: PlayGameTime 3, PassSongTime 2",
        "rate-us: not shown (it may show now)",
    };
    // Compared by size first, which keeps the indexing below in range, and then line by line, so a
    // failure names the line that differs.
    ASSERT_EQ(out.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(out.lines[i], expected[i]) << i;
    EXPECT_TRUE(out.problems.empty());
}

// The double runs strictly before its end stamp (600 s after the claim); the free double's time
// is said to have passed from the stamp on.
TEST_F(ServicesReportTest, TheCoinDoubleRunsStrictlyBeforeItsEnd) {
    PrepareFolder();
    struct Case {
        int64_t at;
        std::string coinDouble, freeDouble;
    };
    // One second before the end, the end itself, and 8 * 3600 = 28800 s, the exact moment of the
    // next free double. At 600 the double has already ended, and at 28800 the free double already
    // reads as passed.
    const Case cases[] = {
        {599, "coin double: running until 2037-01-01T02:10:00+02:00",
         "next free double: 2037-01-01T10:00:00+02:00"},
        {600, "coin double: not running (ended 2037-01-01T02:10:00+02:00)",
         "next free double: 2037-01-01T10:00:00+02:00"},
        {28800, "coin double: not running (ended 2037-01-01T02:10:00+02:00)",
         "next free double: 2037-01-01T10:00:00+02:00 (passed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const auto out = ReadAt(c.at);
        ASSERT_GE(out.lines.size(), 4u);
        // Counted from the end, because the notification list above shrinks as the clock moves.
        // The last four lines are coin double, next free double, play counters and rate-us.
        const size_t n = out.lines.size();
        EXPECT_EQ(out.lines[n - 4], c.coinDouble);
        EXPECT_EQ(out.lines[n - 3], c.freeDouble);
    }
}

TEST_F(ServicesReportTest, RateUsReadsTheFlagAndThePassedSongs) {
    struct Case {
        int passed;
        bool shown;
        std::string line;
    };
    const Case cases[] = {
        {1, false, "rate-us: not shown (it waits for a second passed song)"},
        {2, false, "rate-us: not shown (it may show now)"},
        {2, true, "rate-us: shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Adds to a stored counter, so each case needs a store that starts empty.
        for (int i = 0; i < c.passed; ++i) VIPManager::AddPassSongTime();
        if (c.shown) VIPManager::SetRateShowed();
        Forget();
        const auto out = ReadAt(0);
        EXPECT_EQ(out.lines.back(), c.line);
        // The cases share one folder: without this the second would count 1 + 2 = 3 passed songs.
        // The Forget after it drops the reopened store before the next case writes.
        PreferenceStore::Default()->DeleteAll();
        Forget();
    }
}

// A folder that is not there reads as empty and is not made.
TEST_F(ServicesReportTest, AMissingFolderSaysSoAndEverySectionReadsNone) {
    // A child of the temporary folder that no one creates, so the last check can tell whether
    // reading made it.
    const fs::path missing = data.path / "nobody";
    const auto out = ServicesReport::Read(missing, std::nullopt);
    const std::vector<std::string> expected = {
        "rider: data folder " + missing.string() + " does not exist: nothing is stored",
        "remote configuration: no file is set to fetch from (a fetch fails)",
        "activated remote values (remote_config.json):",
        "  none",
        "stored from the remote values:",
        "  Camera_Type = none (platform store)",
        "  InterstitialCD = none (platform store)",
        "  IsInvincibleWhileEasy = none (platform store)",
        "  PP_SongBadge = none (preferences)",
        "  PP_AdProvider = none (platform store)",
        "  PP_NativeAdOrTVPack = none (platform store)",
        "pending notifications (notifications.json):",
        "  none",
        "coin double: not running (never started)",
        "next free double: none (never claimed)",
        "play counters: PlayGameTime 0 (none stored), PassSongTime 0 (none stored)",
        "rate-us: not shown (it waits for a second passed song)",
    };
    EXPECT_EQ(out.lines, expected);
    EXPECT_TRUE(out.problems.empty());
    EXPECT_FALSE(fs::exists(missing));
}

// Reading leaves the folder as it was: no journal or index beside the preference store, no
// file set aside or rewritten.
TEST_F(ServicesReportTest, ReadingChangesNothingInTheFolder) {
    PrepareFolder();
    const auto before = Contents(data.path);
    // Without these three files the comparison below would prove little, since an empty folder
    // stays unchanged easily.
    ASSERT_TRUE(before.count("prefs.sqlite"));
    ASSERT_TRUE(before.count("notifications.json"));
    ASSERT_TRUE(before.count("remote_config.json"));
    (void)ReadAt(120);
    (void)ReadAt(90000);  // every notification shown by then: the service would drop them
    EXPECT_EQ(Contents(data.path), before);
}

TEST_F(ServicesReportTest, BrokenStoreFilesAreNamedAndLeftByteForByte) {
    struct Case {
        std::string file, bytes, named;
    };
    // Each store is broken in its own way: JSON cut off before its closing brackets, a version
    // other than the expected one, an array where an object belongs, a missing member, and plain
    // text in place of a database.
    const Case cases[] = {
        {"notifications.json", "{\"version\": 1, \"pending\": [{\"id\": \"x\"}",
         "notification list"},
        {"notifications.json", "{\"version\": 7, \"pending\": []}", "of version 7"},
        {"remote_config.json", "[1, 2]", "remote configuration store"},
        {"remote_config.json", "{\"version\": 1}", "no \"values\" object"},
        {"prefs.sqlite", "this is no database, only text", "preference store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.bytes);
        const fs::path file = data.path / c.file;
        WriteBytes(file, c.bytes);
        // Taken after the broken file is written, so the later comparison covers that file's bytes
        // as well as any file the read might add.
        const auto before = Contents(data.path);
        const auto out = ServicesReport::Read(data.path, std::nullopt);
        // One broken store gives one problem, so the other sections must still read without
        // complaint; the assertion also guards problems[0] below.
        ASSERT_EQ(out.problems.size(), 1u);
        EXPECT_NE(out.problems[0].find(file.string()), std::string::npos) << out.problems[0];
        EXPECT_NE(out.problems[0].find(c.named), std::string::npos) << out.problems[0];
        EXPECT_NE(out.problems[0].find("it is left as it is"), std::string::npos);
        bool said = false;
        for (const auto& line : out.lines)
            said = said || line.find("unreadable") != std::string::npos;
        EXPECT_TRUE(said) << "the printout says the section could not be read";
        EXPECT_EQ(Contents(data.path), before);
        // Removed so that the next case has a single broken file again.
        fs::remove(file);
    }
}

TEST(ServicesReportTime, LocalTimeIsIsoWithTheZoneOffset) {
    struct Case {
        int64_t millis;
        int32_t offset;
        std::string text;
    };
    // Milliseconds round down, not toward zero: 1999 gives second 1, and -1 gives the last second
    // of 1969. Offsets need not be whole hours: -(3 * 3600 + 1800) is -03:30, which moves the
    // epoch back to 20:30 the day before. The last case is a leap day in a century year divisible
    // by 400.
    const Case cases[] = {
        {0, 0, "1970-01-01T00:00:00+00:00"},
        {1999, 0, "1970-01-01T00:00:01+00:00"},
        {-1, 0, "1969-12-31T23:59:59+00:00"},
        {0, -(3 * 3600 + 1800), "1969-12-31T20:30:00-03:30"},
        {2114380800000LL, 5 * 3600 + 2700, "2037-01-01T05:45:00+05:45"},
        {951782400000LL, 0, "2000-02-29T00:00:00+00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(ServicesReport::LocalTime(c.millis, c.offset), c.text);
}

}  // namespace
