/*
 * Checks where the settings come from, how a load fails and how typed reads report trouble. Some
 * tests write JSON files into a temporary folder, choose one through SetFile, the environment or
 * the data folder, call Load and read the outcome from Settings::Current(); others build a
 * Settings from a text or a file directly and leave that shared state alone. The chosen file, the
 * loaded settings and the root of the data folder outlive a single test, so the fixture resets
 * them before and after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Settings.h"
#include "engine/SettingsKeys.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"
#include "support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::ErrorKind;
using engine::Settings;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before the caller loads the file. Binary mode keeps the line ends as given.
    std::ofstream(file, std::ios::binary) << text;
}

class SettingsTest : public ::testing::Test {
  protected:
    SettingsTest() { Reset(); }
    // Runs before the members are destroyed, so the settings are reset while the folder and the
    // environment are still in place.
    ~SettingsTest() override { Reset(); }
    void Reset() {
        Settings::Reset();
        engine::DataFolder::Reset();
    }

    testing_support::TempFolder folder;
    testing_support::ScopedEnvironment env{{Settings::kEnvironmentVariable, nullptr}};
};

TEST_F(SettingsTest, TheFileIsTheOneSetThenTheEnvironmentsThenTheDataFolders) {
    engine::DataFolder::SetRoot(folder.path / "data");
    const fs::path option = folder.path / "option.json", named = folder.path / "named.json";
    Write(option, R"({"links":{"discord":"from the option"}})");
    Write(named, R"({"links":{"discord":"from the environment"}})");
    Write(folder.path / "data" / Settings::kFileName, R"({"links":{"discord":"from the data"}})");
    struct Case {
        bool set;
        const char* environment;
        const char* expected;
    };
    const std::string namedText = named.string();
    const Case cases[] = {
        {true, namedText.c_str(), "from the option"},
        {false, namedText.c_str(), "from the environment"},
        {false, "", "from the data"},
        {false, nullptr, "from the data"},
    };
    // The three files exist in each case, so the text read tells which one was chosen. An empty
    // variable counts as none and falls through to the data folder.
    for (const Case& c : cases) {
        // Forgets the file set by an earlier case, which would otherwise win again.
        Settings::Reset();
        if (c.set) Settings::SetFile(option);
        testing_support::ScopedEnvironment e{{Settings::kEnvironmentVariable, c.environment}};
        ASSERT_TRUE(Settings::Load().ok());
        EXPECT_EQ(Settings::Current().String(engine::SettingsKeys::kLinkDiscord).value_or(""),
                  c.expected);
    }
}

TEST_F(SettingsTest, AMissingDefaultFileIsNoSettingsButAMissingNamedFileFails) {
    // No file is written to the data folder, so its settings file is missing; as it was not asked
    // for by name, the load succeeds with no entries.
    engine::DataFolder::SetRoot(folder.path / "data");
    ASSERT_TRUE(Settings::Load().ok());
    EXPECT_TRUE(Settings::Current().empty());

    const fs::path absent = folder.path / "absent.json";
    Settings::SetFile(absent);
    auto loaded = Settings::Load();
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.kind(), ErrorKind::NotFound);
    EXPECT_NE(loaded.why().find(absent.string()), std::string::npos) << loaded.why();
}

TEST_F(SettingsTest, AFileThatIsNotAJsonObjectFailsNamingTheFileAndLeavesNoSettings) {
    const char* texts[] = {"{\"ads\": ", "[1, 2]", "\"text\"", "", "{} {}"};
    const fs::path file = folder.path / "settings.json";
    for (const char* text : texts) {
        // Other settings are put in place first, so the last check shows that a failed load clears
        // them rather than leaving them.
        Settings::Install(Settings::FromText(R"({"ads":{"appId":"x"}})", "before").value());
        Write(file, text);
        Settings::SetFile(file);
        auto loaded = Settings::Load();
        SCOPED_TRACE(text);
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.kind(), ErrorKind::Malformed);
        // rfind from position 0 can match only at the very start, so the reason must begin with
        // the file's path.
        EXPECT_EQ(loaded.why().rfind(file.string() + ": ", 0), 0u) << loaded.why();
        EXPECT_TRUE(Settings::Current().empty());
    }
}

TEST_F(SettingsTest, TypedReadsNameTheSourceAndTheKeyOfAMissingOrMistypedEntry) {
    // 1e999 is beyond the largest double, about 1.8e308, and 18446744073709551616 is 2^64, one
    // more than an unsigned 64-bit integer holds. "dotted.key" is a single key with a dot in it,
    // yet it is found like a path.
    const Settings s = Settings::FromText(R"({
        "ads": {"appId": "app-1", "count": 3, "big": 1e999, "huge": 18446744073709551616,
                "ratio": 2.5, "on": true},
        "dotted.key": "whole"
    })",
                                          "conf.json")
                           .value();
    EXPECT_EQ(s.String("ads.appId").value_or(""), "app-1");
    EXPECT_EQ(s.Integer("ads.count").value_or(0), 3);
    EXPECT_DOUBLE_EQ(s.Number("ads.ratio").value_or(0), 2.5);
    EXPECT_EQ(s.Flag("ads.on").value_or(false), true);
    EXPECT_EQ(s.String("dotted.key").value_or(""), "whole");

    struct Bad {
        std::string why;
        ErrorKind kind;
    };
    // The reads give results of different types; this takes reason and kind from each so that they
    // fit one table.
    auto bad = [](auto result) { return Bad{result.why(), result.kind()}; };
    // A value of the wrong type or range is Malformed, a key that leads nowhere is NotFound. A
    // path that goes on below a text, as in "ads.appId.deeper", leads nowhere. 2.5 is refused as
    // an integer, not cut to 2.
    const struct {
        Bad got;
        const char* expected;
        ErrorKind kind;
    } cases[] = {
        {bad(s.String("ads.count")), "conf.json: the entry \"ads.count\" is not a text",
         ErrorKind::Malformed},
        {bad(s.Integer("ads.ratio")), "conf.json: the entry \"ads.ratio\" is not an integer",
         ErrorKind::Malformed},
        {bad(s.Integer("ads.huge")),
         "conf.json: the entry \"ads.huge\" is out of range for an integer", ErrorKind::Malformed},
        {bad(s.Number("ads.big")),
         "conf.json: the entry \"ads.big\" is out of range for a finite number",
         ErrorKind::Malformed},
        {bad(s.Flag("ads.appId")), "conf.json: the entry \"ads.appId\" is not true or false",
         ErrorKind::Malformed},
        {bad(s.String("ads.missing")), "conf.json: no entry \"ads.missing\"", ErrorKind::NotFound},
        {bad(s.String("ads.appId.deeper")), "conf.json: no entry \"ads.appId.deeper\"",
         ErrorKind::NotFound},
        {bad(s.Object("ads.appId")), "conf.json: the entry \"ads.appId\" is not an object",
         ErrorKind::Malformed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.why, c.expected);
        EXPECT_EQ(c.got.kind, c.kind) << c.expected;
    }
}

TEST_F(SettingsTest, AnOptionalTextLogsAMistypedEntryWithItsKeyAndTakesNone) {
    testing_support::LogCapture log;
    const Settings s = Settings::FromText(R"({"links":{"twitter":7}})", "conf.json").value();
    EXPECT_FALSE(s.OptionalString(engine::SettingsKeys::kLinkTwitter).has_value());
    EXPECT_TRUE(log.sink->Contains("conf.json: the entry \"links.twitter\" is not a text",
                                   engine::LogLevel::Warning));
    // An absent entry gives none as well, but without a log line.
    EXPECT_FALSE(s.OptionalString(engine::SettingsKeys::kLinkFacebook).has_value());
    EXPECT_FALSE(log.sink->Contains("links.facebook"));
}

TEST_F(SettingsTest, AFileEntryIsTakenFromTheSettingsFilesFolder) {
    const fs::path file = folder.path / "deploy" / "settings.json";
    Write(file, R"({"remoteConfig":{"file":"remote.json"},"abs":"/etc/remote.json","empty":""})");
    const Settings s = Settings::Read(file).value();
    EXPECT_EQ(s.Path(engine::SettingsKeys::kRemoteConfigFile).value_or(""),
              folder.path / "deploy" / "remote.json");
    EXPECT_EQ(s.Path("abs").value_or(""), fs::path("/etc/remote.json"));
    // An empty text names no file and fails; joined to the folder it would yield the folder
    // itself.
    EXPECT_EQ(s.Path("empty").kind(), ErrorKind::Malformed);
}

}  // namespace
