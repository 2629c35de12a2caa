/*
 * Runs one table of requests against both the folder store and the S3 store, so that the two are
 * held to the same answers. For each row the test puts a known object with the right keys, makes
 * the row's request, perhaps through a second store with a wrong secret, and compares the failure,
 * bytes and metadata with the row. It then searches the captured log for the expected failure line
 * and for any key or secret. Rows for the server are skipped when no test server is found.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "engine/services/LocalObjectStore.h"
#include "engine/services/MainThreadHandoff.h"
#include "engine/services/S3ObjectStore.h"
#include "support/LogCapture.h"
#include "support/ObjectStoreAwait.h"
#include "support/PrefsFixture.h"
#include "support/S3TestServer.h"

namespace {

using engine::ObjectMetadata;
using engine::ObjectStoreFailure;
using testing_support::AwaitGet;
using testing_support::AwaitMetadata;
using testing_support::AwaitPut;
using testing_support::AwaitUpdate;
using testing_support::Text;

enum class Kind { Folder, Server };
// Put appears in the table with a wrong secret; the successful put is the one that starts each
// test.
enum class Op { Metadata, Get, Update, Put };

// One request against a store that holds one object, "<prefix>/save/data.vusk" = "hello
// cloud" with {"LastDownloadTime": "1700000000", "Kind": "save"}, put just before.
struct StoreCase {
    // Doubles as the source of the test's name, so it must be unique once CaseName has dropped its
    // punctuation and spaces.
    const char* behaviour;
    Op op;
    const char* object;  // under the test's prefix
    // In bytes. The saved object has 11, so the table uses 11 for a read that just fits and 10 for
    // one that just fails.
    uint64_t cap;        // Get only
    bool wrongSecret;
    ObjectStoreFailure expected;
    // Can be 200 beside a failure: in the OverCap row the server answers normally and it is the
    // store that turns the object down.
    int serverStatus;   // the S3 server's status for it (the folder store gives 0)
    // Null means the bytes are not compared.
    const char* bytes;  // what Get answers, or after an Update what the object still holds
    // Empty means the metadata is not compared, so a row cannot use it to demand that there is
    // none.
    ObjectMetadata::Custom custom;  // the metadata answered
};

const StoreCase kCases[] = {
    {"reads the metadata it was put with, names lower-case",
     Op::Metadata,
     "save/data.vusk",
     0,
     false,
     ObjectStoreFailure::None,
     200,
     nullptr,
     {{"lastdownloadtime", "1700000000"}, {"kind", "save"}}},
    {"a self-copy replaces the metadata and keeps the bytes",
     Op::Update,
     "save/data.vusk",
     0,
     false,
     ObjectStoreFailure::None,
     200,
     "hello cloud",
     {{"lastdownloadtime", "1800000000"}}},
    {"gets the bytes within the cap",
     Op::Get,
     "save/data.vusk",
     11,
     false,
     ObjectStoreFailure::None,
     200,
     "hello cloud",
     {}},
    {"refuses an object over the cap",
     Op::Get,
     "save/data.vusk",
     10,
     false,
     ObjectStoreFailure::OverCap,
     200,
     nullptr,
     {}},
    {"a missing object's bytes are Missing",
     Op::Get,
     "save/none.vusk",
     100,
     false,
     ObjectStoreFailure::Missing,
     404,
     nullptr,
     {}},
    {"a missing object's metadata is Missing",
     Op::Metadata,
     "other/data.vusk",
     0,
     false,
     ObjectStoreFailure::Missing,
     404,
     nullptr,
     {}},
    {"a missing object's metadata update is Missing",
     Op::Update,
     "save/none.vusk",
     0,
     false,
     ObjectStoreFailure::Missing,
     404,
     nullptr,
     {}},
    {"a wrong secret cannot read",
     Op::Get,
     "save/data.vusk",
     100,
     true,
     ObjectStoreFailure::Denied,
     403,
     nullptr,
     {}},
    {"a wrong secret cannot read the metadata",
     Op::Metadata,
     "save/data.vusk",
     0,
     true,
     ObjectStoreFailure::Denied,
     403,
     nullptr,
     {}},
    {"a wrong secret cannot put",
     Op::Put,
     "save/data.vusk",
     0,
     true,
     ObjectStoreFailure::Denied,
     403,
     nullptr,
     {}},
};

class ObjectStoreCasesTest : public ::testing::TestWithParam<std::tuple<Kind, StoreCase>> {
  protected:
    ObjectStoreCasesTest() { engine::MainThreadHandoff::Reset(); }
    ~ObjectStoreCasesTest() override {
        engine::MainThreadHandoff::Reset();
        engine::WallClock::Set(nullptr);
    }

    // A store of the kind under test, with the right keys or with a wrong secret.
    std::shared_ptr<engine::IObjectStore> Open(bool wrongSecret) {
        // Every call builds a new store and records its keys in "used", the wrong secret included,
        // so that the log search at the end covers them all.
        if (std::get<0>(GetParam()) == Kind::Folder) {
            engine::ObjectStoreCredentials keys{"player:player", "folder-secret"};
            if (wrongSecret) keys.secret = "not-the-secret";
            used.push_back(keys);
            return std::make_shared<engine::LocalObjectStore>(folder.path / "store", keys);
        }
        // Needs a server to be present; the test skips server rows without one before it first
        // calls Open. The keys are copied, so spoiling the secret leaves the server's own entry as
        // it was.
        engine::ObjectStoreCredentials keys = server->users[0];
        if (wrongSecret) keys.secret = "not-the-secret";
        used.push_back(keys);
        return std::make_shared<engine::S3ObjectStore>(server->location, keys);
    }

    testing_support::TempFolder folder;
    std::vector<engine::ObjectStoreCredentials> used;  // every key handed to a store
    // Looked up for each test, folder rows included; empty when there is no server to use.
    std::optional<testing_support::S3TestServer> server = testing_support::S3TestServer::Find();
};

TEST_P(ObjectStoreCasesTest, AnswersAsTheTableSays) {
    const auto& [kind, c] = GetParam();
    if (kind == Kind::Server && !server) GTEST_SKIP() << testing_support::S3TestServer::kNotRunning;
    // Starts before the first store is opened, so the lines logged while opening and putting are
    // searched too.
    testing_support::LogCapture log;
    // Names of their own per test process: the server is shared by the tests running at once.
    const std::string prefix = std::string("cases/") + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string cleaned;
    // The test name of a parameterised test holds underscores from CaseName; everything but
    // letters, digits, '/' and '-' becomes '-', so "Folder_Gets" turns into "Folder-Gets".
    for (char ch : prefix)
        cleaned +=
            (std::isalnum(static_cast<unsigned char>(ch)) || ch == '/' || ch == '-') ? ch : '-';
    const std::string saved = cleaned + "/save/data.vusk";

    auto store = Open(false);
    auto put = AwaitPut(*store, saved, "hello cloud",
                        {{"LastDownloadTime", "1700000000"}, {"Kind", "save"}});
    ASSERT_TRUE(put.ok()) << put.why();
    EXPECT_EQ(put->size, 11u);

    // Only the request under test goes through the wrong secret; "store" keeps the right keys and
    // is used below to see what is really kept.
    auto target = c.wrongSecret ? Open(true) : store;
    const std::string name = cleaned + "/" + c.object;
    ObjectStoreFailure failure = ObjectStoreFailure::None;
    int status = 0;
    std::optional<ObjectMetadata> metadata;
    std::optional<std::string> bytes;
    // Each branch copies its result into the shared variables above, because the calls answer with
    // different types; the checks after the switch then serve all of them.
    switch (c.op) {
        case Op::Metadata: {
            auto r = AwaitMetadata(*target, name);
            failure = r.failure(), status = r.status();
            if (r) metadata = *r;
            break;
        }
        case Op::Update: {
            // Sends one entry where the put had two. The row expects "kind" to be gone afterwards,
            // which shows that an update replaces the whole set and does not merge.
            auto r = AwaitUpdate(*target, name, {{"LastDownloadTime", "1800000000"}});
            failure = r.failure(), status = r.status();
            if (r) {
                metadata = *r;
                // The answer and a later read agree, and the bytes stayed.
                auto read = AwaitMetadata(*store, name);
                ASSERT_TRUE(read.ok()) << read.why();
                EXPECT_EQ(read->custom, r->custom);
                // At least as late, not strictly later: both times may fall within the same step
                // of the store's clock.
                EXPECT_GE(read->updated, put->updated);
                auto got = AwaitGet(*store, name, 100);
                ASSERT_TRUE(got.ok()) << got.why();
                // The update itself answers with metadata, so the bytes for the row's check come
                // from this separate read.
                bytes = Text(*got);
            }
            break;
        }
        case Op::Get: {
            auto r = AwaitGet(*target, name, c.cap);
            failure = r.failure(), status = r.status();
            if (r) bytes = Text(*r);
            break;
        }
        case Op::Put: {
            auto r = AwaitPut(*target, name, "overwritten");
            failure = r.failure(), status = r.status();
            // The object the right keys put stays as it was.
            auto got = AwaitGet(*store, saved, 100);
            ASSERT_TRUE(got.ok()) << got.why();
            EXPECT_EQ(Text(*got), "hello cloud");
            break;
        }
    }
    EXPECT_EQ(failure, c.expected) << c.behaviour << ": " << engine::ToString(failure);
    // The folder store has no HTTP status to give, so the code is compared for the server alone.
    if (kind == Kind::Server) {
        EXPECT_EQ(status, c.serverStatus) << c.behaviour;
    }
    if (c.expected == ObjectStoreFailure::None) {
        if (c.bytes) {
            ASSERT_TRUE(bytes.has_value());
            EXPECT_EQ(*bytes, c.bytes);
        }
        if (!c.custom.empty()) {
            ASSERT_TRUE(metadata.has_value());
            EXPECT_EQ(metadata->custom, c.custom);
            // The size must still be 11 after a metadata update, the same as after the first put.
            EXPECT_EQ(metadata->size, 11u);
            EXPECT_EQ(metadata->name, name);
        }
    } else {
        // Every failure is logged with the cloud save's tag, and the server's status.
        bool logged = false;
        // One line must carry the tag, the failure's name and, for the server, the status; the
        // parts spread over several lines do not count.
        for (const auto& entry : log.sink->Entries()) {
            if (entry.message.starts_with("[CloudSave]") &&
                entry.message.find(engine::ToString(c.expected)) != std::string::npos &&
                (kind == Kind::Folder ||
                 entry.message.find("status " + std::to_string(c.serverStatus)) !=
                     std::string::npos))
                logged = true;
        }
        EXPECT_TRUE(logged) << c.behaviour;
    }
    // No key or secret in any log line.
    for (const auto& entry : log.sink->Entries()) {
        for (const auto& keys : used) {
            EXPECT_EQ(entry.message.find(keys.secret), std::string::npos) << entry.message;
            EXPECT_EQ(entry.message.find(keys.accessKey), std::string::npos) << entry.message;
        }
    }
}

// Builds the readable part of the test name, as GoogleTest takes letters, digits and underscores
// there and needs each name to be unique. Other characters are dropped and the next letter is
// raised: "a self-copy replaces" becomes "ASelfCopyReplaces". The prefix keeps the two stores'
// names apart.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Kind, StoreCase>>& info) {
    std::string name = std::get<0>(info.param) == Kind::Folder ? "Folder_" : "Server_";
    bool upper = true;
    for (const char* p = std::get<1>(info.param).behaviour; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// Two kinds times ten rows give 20 tests; a new row in the table is run against both stores
// without further changes.
INSTANTIATE_TEST_SUITE_P(BothStores, ObjectStoreCasesTest,
                         ::testing::Combine(::testing::Values(Kind::Folder, Kind::Server),
                                            ::testing::ValuesIn(kCases)),
                         CaseName);

}  // namespace
