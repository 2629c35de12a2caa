/*
 * Schedules, cancels and lets expire local notifications against a hand-driven clock, and checks
 * the list that is kept in a JSON file. Most tests write through one OfflineLocalNotifications
 * object and read through a second one on the same path, so that what they see must have come from
 * disk. Others prepare a damaged or unwritable file first and check the fallback, the warning and
 * the files left behind. The clock, the data root and the current service are process-wide, so the
 * fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/OfflineLocalNotifications.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LocalNotification;
using engine::OfflineLocalNotifications;

// Delays are given in seconds but due times are in milliseconds, hence the factor of 1000 in the
// expectations below.
constexpr int64_t kHour = 3600;
constexpr int64_t kStart = 1'800'000'000'000;  // unix ms

// Reads in binary so the comparison is byte for byte. A file that cannot be opened gives an empty
// text, not an error.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class OfflineLocalNotificationsTest : public ::testing::Test {
  protected:
    // The clock member already exists here, and the test keeps its own pointer to it so that it
    // can move the time the service sees.
    OfflineLocalNotificationsTest() { engine::WallClock::Set(clock); }
    ~OfflineLocalNotificationsTest() override {
        engine::WallClock::Set(nullptr);
        engine::LocalNotifications::Reset();
        engine::DataFolder::Reset();
    }
    fs::path File() const { return folder.path / "notifications.json"; }
    // The due time of 0 is only a placeholder: scheduling works it out from the clock and the
    // delay, as the first test shows.
    static LocalNotification Note(int64_t id, std::string text = "Notification_SecondDay") {
        return {id, "ChannelId", "Backend/STORE_SUBTITLE", std::move(text), 0};
    }
    // Keeps the order of the pending list, so comparing ids also checks the order by due time.
    static std::vector<int64_t> Ids(const engine::ILocalNotifications& n) {
        std::vector<int64_t> ids;
        for (const auto& p : n.Pending()) ids.push_back(p.id);
        return ids;
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(kStart);
    testing_support::TempFolder folder;
    testing_support::LogCapture log;
};

TEST_F(OfflineLocalNotificationsTest, ThePendingListSurvivesAReopenInDueOrderWithItsTexts) {
    {
        // Scheduled latest first, after 144, 24 and 1 hours, so the order expected below can only
        // come from sorting. The third text holds quotes, a line break, a backslash and UTF-8
        // bytes, which must survive the trip through JSON.
        OfflineLocalNotifications n(File());
        ASSERT_TRUE(n.ScheduleAfter(Note(77777), 144 * kHour).ok());
        ASSERT_TRUE(n.ScheduleAfter(Note(22222), 24 * kHour).ok());
        ASSERT_TRUE(n.ScheduleAfter(Note(1547486, "say \"hi\"\n\\ \xC3\xA9t\xC3\xA9"), kHour).ok());
    }
    OfflineLocalNotifications reopened(File());
    const auto pending = reopened.Pending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0],
              (LocalNotification{1547486, "ChannelId", "Backend/STORE_SUBTITLE",
                                 "say \"hi\"\n\\ \xC3\xA9t\xC3\xA9", kStart + 3'600'000}));
    EXPECT_EQ(pending[1].id, 22222);
    // 24 hours are 86,400 s, or 86,400,000 ms after the start; the 144 hours below are six times
    // that, 518,400,000 ms.
    EXPECT_EQ(pending[1].dueUnixMillis, kStart + 86'400'000);
    EXPECT_EQ(pending[2].id, 77777);
    EXPECT_EQ(pending[2].dueUnixMillis, kStart + 518'400'000);
    // A temporary file left beside the list would mean that a write was not carried through to its
    // end.
    EXPECT_FALSE(fs::exists(folder.path / "notifications.json.tmp"));
}

TEST_F(OfflineLocalNotificationsTest, SchedulingAnIdAgainReplacesItAndCancelIsKept) {
    {
        OfflineLocalNotifications n(File());
        ASSERT_TRUE(n.ScheduleAfter(Note(22222), 24 * kHour).ok());
        ASSERT_TRUE(n.ScheduleAfter(Note(77777), 144 * kHour).ok());
        // The delays below count from this later time: 5 + 24 gives 29 hours after the start, and
        // 5 + 144 gives 149. A replaced entry that kept its first due time would still show 24 or
        // 144.
        clock->AdvanceSeconds(5 * kHour);  // a second start within the day
        n.Cancel(22222);
        n.Cancel(77777);
        ASSERT_TRUE(n.ScheduleAfter(Note(22222), 24 * kHour).ok());
        ASSERT_TRUE(n.ScheduleAfter(Note(77777), 144 * kHour).ok());
        ASSERT_TRUE(n.ScheduleAfter(Note(1000), 60).ok());
        // Cancelled before the file is opened again, so an id that was only dropped from memory
        // would come back below.
        n.Cancel(1000);
        n.Cancel(424242);  // not pending: nothing happens
    }
    OfflineLocalNotifications reopened(File());
    const auto pending = reopened.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, 22222);
    EXPECT_EQ(pending[0].dueUnixMillis, kStart + 29 * kHour * 1000);
    EXPECT_EQ(pending[1].id, 77777);
    EXPECT_EQ(pending[1].dueUnixMillis, kStart + 149 * kHour * 1000);
}

TEST_F(OfflineLocalNotificationsTest, ANotificationWhoseTimeHasComeIsNoLongerPending) {
    OfflineLocalNotifications n(File());
    ASSERT_TRUE(n.ScheduleAfter(Note(1000), 60).ok());
    ASSERT_TRUE(n.ScheduleAfter(Note(1001), 120).ok());
    // 59,999 ms after the start, one short of the first due time, so both are still pending.
    clock->AdvanceSeconds(59.999);
    EXPECT_EQ(Ids(n), (std::vector<int64_t>{1000, 1001}));
    // At exactly 60,000 ms the first one is gone: a notification stops being pending at its due
    // time, not after it. The next advance reaches 120,000 ms, the second one's due time.
    clock->AdvanceMillis(1);  // 60 s: the first is shown
    EXPECT_EQ(Ids(n), (std::vector<int64_t>{1001}));
    clock->AdvanceSeconds(60);
    EXPECT_TRUE(n.Pending().empty());
}

TEST_F(OfflineLocalNotificationsTest, AnUnreadableListIsMovedAsideUnchangedLoggedAndNoneIsPending) {
    // The cases go from text that is no JSON at all to a well-formed list with one bad entry. A
    // single bad entry condemns the whole file; the readable rest is not picked out.
    const char* texts[] = {
        "{\"version\":1,\"pending\":[",    // not JSON
        "[]",                              // not an object
        "{\"pending\":[]}",                // no version
        "{\"version\":2,\"pending\":[]}",  // a newer version
        "{\"version\":1,\"pending\":{}}",  // no list
        "{\"version\":1,\"pending\":[{\"id\":\"1\",\"channel\":\"c\",\"title\":\"t\","
        "\"text\":\"x\",\"due\":1}]}",  // an id of text
        "{\"version\":1,\"pending\":[{\"id\":1,\"channel\":\"c\",\"title\":\"t\"}]}",  // short
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The folder is emptied for each text. Otherwise the file set aside in the round before
        // would still hold the plain ".unreadable" name, and this round's would get a numbered
        // one.
        fs::remove_all(folder.path);
        fs::create_directories(folder.path);
        { std::ofstream(File(), std::ios::binary) << text; }
        OfflineLocalNotifications n(File());
        EXPECT_TRUE(n.Pending().empty());
        const fs::path aside = folder.path / "notifications.json.unreadable";
        EXPECT_EQ(Read(aside), text);
        EXPECT_TRUE(log.sink->Contains("kept as " + aside.string(), engine::LogLevel::Warning));
        // A new list is written beside it; the one set aside stays as it was.
        ASSERT_TRUE(n.ScheduleAfter(Note(22222), kHour).ok());
        EXPECT_EQ(Read(aside), text);
        // A fresh object reads the list from disk, which shows that the file written after the
        // damaged one was moved away is itself readable.
        EXPECT_EQ(Ids(OfflineLocalNotifications(File())), (std::vector<int64_t>{22222}));
    }
}

TEST_F(OfflineLocalNotificationsTest, AListSetAsideBeforeIsNeverOverwritten) {
    // The plain name is already taken, so the second damaged list has to go to a name with ".2"
    // added and both texts remain.
    const fs::path first = folder.path / "notifications.json.unreadable";
    { std::ofstream(first, std::ios::binary) << "the first"; }
    { std::ofstream(File(), std::ios::binary) << "the second"; }
    OfflineLocalNotifications n(File());
    EXPECT_EQ(Read(first), "the first");
    EXPECT_EQ(Read(folder.path / "notifications.json.unreadable.2"), "the second");
    // The damaged file is moved, not copied, and opening alone does not write a new list in its
    // place.
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(OfflineLocalNotificationsTest, AListThatCannotBeWrittenSaysWhyAndKeepsTheChangeInMemory) {
    { std::ofstream(folder.path / "file", std::ios::binary) << "x"; }
    // The parent of this path is a regular file, so neither the folder nor the list can be
    // created, whatever the rights of the user running the test.
    OfflineLocalNotifications n(folder.path / "file" / "notifications.json");
    auto scheduled = n.ScheduleAfter(Note(22222), kHour);
    EXPECT_FALSE(scheduled.ok());
    EXPECT_NE(scheduled.why().find("cannot write"), std::string::npos) << scheduled.why();
    EXPECT_TRUE(
        log.sink->Contains("The notification list cannot be written", engine::LogLevel::Warning));
    // The failed result concerns the file only: the notification is still pending for as long as
    // this object lives.
    EXPECT_EQ(Ids(n), (std::vector<int64_t>{22222}));
}

TEST_F(OfflineLocalNotificationsTest, TheDefaultServiceKeepsItsListInTheDataFolder) {
    engine::DataFolder::SetRoot(folder.path / "data");
    auto& n = engine::LocalNotifications::Current();
    ASSERT_TRUE(
        n.RegisterChannel({"ChannelId", "Default Game Channel", "Generic notifications"}).ok());
    ASSERT_TRUE(n.ScheduleAfter(Note(1547486), kHour).ok());
    EXPECT_TRUE(fs::exists(folder.path / "data" / engine::LocalNotifications::kFileName));
    // The id must still be pending after the reset, which ties the service to the file just found
    // in the data folder.
    engine::LocalNotifications::Reset();
    EXPECT_EQ(Ids(engine::LocalNotifications::Current()), (std::vector<int64_t>{1547486}));
}

}  // namespace
