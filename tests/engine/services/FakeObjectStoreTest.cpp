/*
 * Drives the scripted store through refusals, a put, an update, an over-cap read, a missing object
 * and one injected failure. The clock and the main-thread handoff are process-wide, so the test
 * sets them up first and clears them at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "engine/services/MainThreadHandoff.h"
#include "support/FakeObjectStore.h"
#include "support/ObjectStoreAwait.h"

namespace {

using engine::ObjectStoreFailure;
using testing_support::FakeObjectStore;

// The game's tests stand on the fake: it must answer as the real stores do.
TEST(FakeObjectStoreTest, AnswersLikeTheRealStoresAndFailsAsScripted) {
    engine::MainThreadHandoff::Reset();
    auto clock = std::make_shared<engine::ManualClock>(1700000000000);
    engine::WallClock::Set(clock);
    FakeObjectStore store;
    EXPECT_EQ(testing_support::AwaitGet(store, "../x", 10).failure(), ObjectStoreFailure::Refused);
    EXPECT_EQ(testing_support::AwaitPut(store, "a/b", "x", {{"bad name", "1"}}).failure(),
              ObjectStoreFailure::Refused);
    // Neither refusal counts as a request: the bad path and the bad metadata name are turned away
    // before the counter moves.
    EXPECT_EQ(store.AllRequests(), 0);

    auto put = testing_support::AwaitPut(store, "a/b", "bytes", {{"LastDownloadTime", "5"}});
    ASSERT_TRUE(put.ok());
    EXPECT_EQ(put->custom, (engine::ObjectMetadata::Custom{{"lastdownloadtime", "5"}}));
    // The clock stands at 1700000000000 ms, which is 1700000000 s.
    EXPECT_EQ(put->updated, engine::DateTime::FromUnixSeconds(1700000000));
    clock->AdvanceMillis(2500);
    auto updated = testing_support::AwaitUpdate(store, "a/b", {{"X", "y"}});
    ASSERT_TRUE(updated.ok());
    EXPECT_EQ(updated->updated, engine::DateTime::FromUnixMillis(1700000002500));
    // "bytes" is 5 bytes long, so a cap of 4 is one short.
    EXPECT_EQ(testing_support::AwaitGet(store, "a/b", 4).failure(), ObjectStoreFailure::OverCap);
    EXPECT_EQ(testing_support::AwaitMetadata(store, "a/c").failure(), ObjectStoreFailure::Missing);

    store.FailNext(FakeObjectStore::Call::GetMetadata, ObjectStoreFailure::Network);
    auto failed = testing_support::AwaitMetadata(store, "a/b");
    EXPECT_EQ(failed.failure(), ObjectStoreFailure::Network);
    EXPECT_TRUE(testing_support::AwaitMetadata(store, "a/b").ok());
    // The three are the missing "a/c", the scripted failure and the retry after it; failed calls
    // count, and the update adds none.
    EXPECT_EQ(store.Requests(FakeObjectStore::Call::GetMetadata), 3);
    engine::WallClock::Set(nullptr);
    engine::MainThreadHandoff::Reset();
}

}  // namespace
