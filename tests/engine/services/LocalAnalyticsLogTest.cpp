/*
 * Checks that the local analytics log writes one JSON line per call, and what it does when its
 * path or its file cannot be used. The fixture points the process-wide data folder at a temporary
 * one and freezes the wall clock, so whole lines can be compared as text. A log capture holds the
 * warnings that the two failure tests look for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "engine/services/LocalAnalyticsLog.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"

namespace {

class LocalAnalyticsLogTest : public ::testing::Test {
  protected:
    LocalAnalyticsLogTest() {
        engine::DataFolder::SetRoot(folder.path);
        engine::WallClock::Set(std::make_shared<engine::ManualClock>(1'766'700'000'000));
    }
    // This body runs before the members are destroyed, so the global root is reset while the
    // temporary folder object still exists.
    ~LocalAnalyticsLogTest() override {
        engine::WallClock::Set(nullptr);
        engine::DataFolder::Reset();
    }
    // Reads the file afresh on each call; a file that cannot be opened gives an empty list.
    std::vector<std::string> Lines() const {
        std::ifstream in(folder.path / engine::LocalAnalyticsLog::kDefaultFile);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    testing_support::TempFolder folder;
    testing_support::LogCapture log;
};

TEST_F(LocalAnalyticsLogTest, EachCallIsOneJsonLineWithItsTypedParametersInOrder) {
    engine::LocalAnalyticsLog local;
    // The values pin the number formats: 2.0 keeps its ".0" so it still reads as a double, and
    // 5'000'000'000 does not fit in 32 bits.
    local.LogEvent("Battle_Start", {{"SongId", std::string("Song_01")},
                                    {"Progress", 0.5},
                                    {"Whole", 2.0},
                                    {"Score", int64_t{1200}},
                                    {"Big", int64_t{5'000'000'000}}});
    local.SetUserProperty("InterstitialCD", "30");
    local.LogTutorialBegin();
    local.LogTutorialComplete();
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{
            R"({"time":1766700000000,"kind":"event","name":"Battle_Start","parameters":)"
            R"({"SongId":"Song_01","Progress":0.5,"Whole":2.0,"Score":1200,"Big":5000000000}})",
            R"({"time":1766700000000,"kind":"user_property","name":"InterstitialCD","value":"30"})",
            R"({"time":1766700000000,"kind":"tutorial_begin"})",
            R"({"time":1766700000000,"kind":"tutorial_complete"})"}));
}

TEST_F(LocalAnalyticsLogTest, ARefusedLogPathWritesNothingAndSaysSo) {
    engine::LocalAnalyticsLog local("../outside.jsonl");
    EXPECT_FALSE(local.File().has_value());
    local.LogTutorialComplete();
    EXPECT_TRUE(log.sink->Contains("path refused", engine::LogLevel::Warning));
    // "../outside.jsonl" taken from the data folder would land in its parent, so that is where a
    // leak would show.
    EXPECT_FALSE(std::filesystem::exists(folder.path.parent_path() / "outside.jsonl"));
}

TEST_F(LocalAnalyticsLogTest, AFolderThatCannotBeWrittenIsSaidOnceAndTheLinesAreDropped) {
    // The log file's place is taken by a folder.
    std::filesystem::create_directories(folder.path / engine::LocalAnalyticsLog::kDefaultFile);
    engine::LocalAnalyticsLog local;
    local.LogTutorialBegin();
    local.LogTutorialComplete();
    // Two events were logged, yet there is one warning: the second drop is silent.
    EXPECT_EQ(log.sink->Messages(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.sink->Contains("events are dropped", engine::LogLevel::Warning));
}

}  // namespace
