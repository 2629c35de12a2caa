/*
 * Pins down the rules that govern a cloud save: how the remaining wait is worded, which download
 * stamps are accepted, when the download period ends and which bytes count as a snapshot. The
 * rules are static calls that take their times and bytes as arguments, so no clock has to be
 * replaced here. What the tests share is process-wide: the language table the wait text is built
 * from, and the installed settings that hold the size cap. The fixture fills the first and resets
 * both when a test ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Settings.h"
#include "engine/localization/LocalizationManager.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/services/CloudSaveRules.h"
#include "support/LogCapture.h"
#include "utility/utilitys/GzipCompressor.h"

namespace {

using Game::CloudSaveRules;
using Snap = EntityToPrefs::PrefsProvider::SnapShotData;

class CloudSaveRulesTest : public ::testing::Test {
  protected:
    // The unit texts bring their own leading space, so "19 min 59 s" is simply number, unit, a
    // space, number, unit. The expected texts below rely on exactly this table and language.
    CloudSaveRulesTest() {
        engine::LanguageTable english;
        english.Set("CloudSave/TimeFormat_Hour", " h");
        english.Set("CloudSave/TimeFormat_Minute", " min");
        english.Set("CloudSave/TimeFormat_Second", " s");
        engine::LocalizationManager::SetTable("English", english);
        engine::LocalizationManager::SetCurrentLanguage("English");
    }
    ~CloudSaveRulesTest() override {
        engine::LocalizationManager::Reset();
        engine::Settings::Reset();
    }
    static std::vector<uint8_t> Gzip(const std::string& text) {
        return QuillbeamGames::GzipCompressor::Compress(text);
    }
    testing_support::LogCapture log;
};

// Two units are shown at most: once an hour is reached the seconds are dropped. An elapsed time of
// -1800000 ms leaves 1800 + 1800 = 3600 s, hence "1 h 0 min", while 1740000 ms leaves 60 s, hence
// "1 min 0 s" with its zero kept.
TEST_F(CloudSaveRulesTest, TheColdDownTextShowsWhatIsLeftOfTheHalfHourInWholeSeconds) {
    struct Case {
        int64_t elapsedMillis;
        const char* text;
    };
    // 600.4 s after the change 1199.6 s are left: 19 min 59 s once truncated.
    for (const Case& c : {Case{600400, "19 min 59 s"}, Case{1780000, "20 s"},
                          Case{1740000, "1 min 0 s"}, Case{0, "30 min 0 s"}, Case{1799999, "0 s"},
                          // A save stamped half an hour ahead of this device's clock.
                          Case{-1800000, "1 h 0 min"}}) {
        EXPECT_EQ(CloudSaveRules::ColdDownText(c.elapsedMillis), c.text) << c.elapsedMillis;
    }
}

TEST_F(CloudSaveRulesTest, TheDownloadStampIsReadOnlyAsA32BitDecimalInteger) {
    struct Case {
        const char* text;
        std::optional<int64_t> stamp;
    };
    // 2147483647 is the greatest 32-bit value and one more is refused rather than wrapped. The
    // whole text has to be the number: a leading space, a plus sign or a trailing letter refuses
    // it, though a minus sign is accepted.
    for (const Case& c :
         {Case{"1704096000", 1704096000}, Case{"-5", -5}, Case{"2147483647", 2147483647},
          Case{"2147483648", std::nullopt}, Case{"", std::nullopt}, Case{"12a", std::nullopt},
          Case{" 12", std::nullopt}, Case{"+12", std::nullopt}, Case{"1.5", std::nullopt}}) {
        EXPECT_EQ(CloudSaveRules::ParseDownloadStamp(c.text), c.stamp) << c.text;
    }
}

TEST_F(CloudSaveRulesTest, ADeviceOnUtcWaits32HoursAfterADownloadStampedAtNoonUtc) {
    // 2024-01-01 12:00 UTC is 20:00 on the stamp's UTC+8 clock.
    const int64_t noonUtc = engine::DateTime::FromParts(2024, 1, 1, 12).UnixSeconds();
    // Built as if 20:00 were UTC, the stamp lies 8 hours after noonUtc. A period of 24 hours
    // counted from it therefore ends 8 + 24 = 32 hours after the real download.
    const int64_t stamp = engine::DateTime::FromParts(2024, 1, 1, 20).UnixSeconds();
    const int64_t thirtyTwoHours = 32 * 3600;
    EXPECT_FALSE(CloudSaveRules::DownloadPeriodOver(stamp, noonUtc + 24 * 3600));
    // One second short is still waiting; the period is over at the exact second of its end.
    EXPECT_FALSE(CloudSaveRules::DownloadPeriodOver(stamp, noonUtc + thirtyTwoHours - 1));
    EXPECT_TRUE(CloudSaveRules::DownloadPeriodOver(stamp, noonUtc + thirtyTwoHours));
}

TEST_F(CloudSaveRulesTest, ASnapshotInTheBytesReadsBackWhole) {
    Snap snap({{"coins", 120}}, {{"name", "rider"}}, {{"volume", 0.5f}}, {{"music", true}});
    auto read =
        CloudSaveRules::ReadSnapShot(EntityToPrefs::PrefsProvider::GetCompressSnapShot(snap),
                                     CloudSaveRules::kDefaultMaxInflatedBytes);
    ASSERT_TRUE(read) << read.why();
    EXPECT_EQ(*read, snap);
}

TEST_F(CloudSaveRulesTest, BytesThatAreNotAWholeSnapshotAreRefusedWithTheirReason) {
    auto good = Gzip(R"({"intData":{"coins":5}})");
    // A gzip stream ends in an 8-byte trailer with checksum and length. Cutting 6 bytes leaves the
    // packed data whole, so this case is refused on the trailer alone.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 6);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t cap;
        const char* reason;
    };
    // Each reason is a fragment looked for in the refusal, so the message must name the stage or
    // the key at fault. 4294967296 is 2^32, which would become 0 if cut to 32 bits. The last case
    // is valid JSON of 2002 bytes, so nothing but the cap of 1000 can refuse it.
    const std::vector<Case> cases = {
        {"not gzip", {'{', '}', 0, 1, 2}, 1024, "gzip"},
        {"truncated", truncated, 1024, "gzip"},
        {"not JSON", Gzip("coins=5"), 1024, "not a snapshot"},
        {"an array", Gzip("[1,2]"), 1024, "not a snapshot"},
        {"a text as an int", Gzip(R"({"intData":{"coins":"5"}})"), 1024, "intData.coins"},
        {"a number as on/off", Gzip(R"({"boolData":{"music":1}})"), 1024, "boolData.music"},
        {"a map that is a list", Gzip(R"({"stringData":[]})"), 1024, "stringData"},
        {"an int out of range", Gzip(R"({"intData":{"coins":4294967296}})"), 1024, "range"},
        {"a float past the float range", Gzip(R"({"floatData":{"volume":1e300}})"), 1024,
         "floatData.volume"},
        {"inflating past the cap", Gzip(std::string(2000, ' ') + "{}"), 1000, "gzip"},
    };
    for (const auto& c : cases) {
        auto read = CloudSaveRules::ReadSnapShot(c.bytes, c.cap);
        ASSERT_FALSE(read) << c.what;
        EXPECT_NE(read.why().find(c.reason), std::string::npos) << c.what << ": " << read.why();
    }
}

TEST_F(CloudSaveRulesTest, TheInflatedSizeCapIsASettingOf16MiBByDefault) {
    EXPECT_EQ(CloudSaveRules::MaxInflatedBytes(), size_t{16} << 20);
    auto set = engine::Settings::FromText(R"({"cloudSave":{"maxSnapshotBytes":4096}})", "s.json");
    ASSERT_TRUE(set);
    engine::Settings::Install(*set);
    EXPECT_EQ(CloudSaveRules::MaxInflatedBytes(), 4096u);
    // A value that is no size is named and the default taken.
    for (const char* bad : {R"({"cloudSave":{"maxSnapshotBytes":0}})",
                            R"({"cloudSave":{"maxSnapshotBytes":"big"}})"}) {
        // Parsing succeeds even for "big": the value is judged when it is read, not when the
        // settings are loaded.
        auto settings = engine::Settings::FromText(bad, "s.json");
        ASSERT_TRUE(settings);
        engine::Settings::Install(*settings);
        EXPECT_EQ(CloudSaveRules::MaxInflatedBytes(), size_t{16} << 20) << bad;
    }
    // One warning for each of the two bad values; the default and the 4096 reads add none.
    EXPECT_EQ(log.sink->Count("cloudSave.maxSnapshotBytes", engine::LogLevel::Warning), 2u);
}

}  // namespace
