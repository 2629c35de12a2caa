/*
 * Turns small JSON texts into settings and hands them, with a pair of keys, to ObjectStores::Open,
 * then checks what comes back. A good result is judged by the store's own description, a refusal
 * by its kind and by pieces of its message. The fixture points the process-wide data root into a
 * temporary folder, because the folder store's expected path is built from that root. No request
 * is sent here: the hosts in the settings only have to be parsed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/DataFolder.h"
#include "engine/Settings.h"
#include "engine/services/ObjectStores.h"
#include "support/PrefsFixture.h"

namespace {

using engine::ObjectStores;

class ObjectStoresTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the temporary folder exists when the root is
    // set. The root is global state, and the destructor clears it before the folder member is
    // destroyed.
    ObjectStoresTest() { engine::DataFolder::SetRoot(folder.path / "data"); }
    ~ObjectStoresTest() override { engine::DataFolder::Reset(); }

    // A text that does not parse fails the test with its reason but still yields default settings,
    // so the caller goes on without touching an empty result. The name given here is the one the
    // refusal messages must quote.
    engine::Settings Read(const std::string& text) {
        auto settings = engine::Settings::FromText(text, "test-settings.json");
        EXPECT_TRUE(settings.ok()) << settings.why();
        return settings.value_or(engine::Settings());
    }

    testing_support::TempFolder folder;
    // The secret is a distinctive text so that a search of the messages for it cannot match by
    // chance.
    engine::ObjectStoreCredentials keys{"acct:user", "hidden-secret-1"};
};

TEST_F(ObjectStoresTest, OpensTheFolderStoreByDefaultAndTheS3StoreWhenItIsSet) {
    struct Case {
        const char* settings;
        std::string describes;
    };
    const Case cases[] = {
        {"{}", "folder " + (folder.path / "data" / "cloud_store").string()},
        {R"({"cloud": {"s3": {"endpoint": "http://127.0.0.1:9/", "region": "us-east-1",
             "bucket": "rider-saves"}}})",
         "S3 http://127.0.0.1:9/rider-saves"},
        {R"({"cloud.s3.endpoint": "https://s3.example.test", "cloud.s3.region": "eu-west-1",
             "cloud.s3.bucket": "b.1", "cloud.s3.timeoutSeconds": 5})",
         "S3 https://s3.example.test/b.1"},
    };
    for (const auto& c : cases) {
        auto store = ObjectStores::Open(Read(c.settings), keys);
        // This must stop the test on failure, since the next line dereferences the result.
        ASSERT_TRUE(store.ok()) << c.settings << ": " << store.why();
        EXPECT_EQ((*store)->Describe(), c.describes);
    }
}

TEST_F(ObjectStoresTest, RefusesToStartOnIncompleteOrWrongSettingsSayingWhy) {
    struct Case {
        const char* settings;
        const char* says;
    };
    // The first three cases each leave out one of the three required entries. The fourth gives
    // nothing but a time-out: one S3 entry is enough to ask for the S3 store, so it is refused
    // instead of falling back to the folder.
    const Case cases[] = {
        {R"({"cloud": {"s3": {"endpoint": "http://h", "bucket": "b"}}})", "cloud.s3.region"},
        {R"({"cloud": {"s3": {"region": "r", "bucket": "b"}}})", "cloud.s3.endpoint"},
        {R"({"cloud": {"s3": {"endpoint": "http://h", "region": "r"}}})", "cloud.s3.bucket"},
        {R"({"cloud": {"s3": {"timeoutSeconds": 3}}})", "cloud.s3.endpoint"},
        {R"({"cloud": {"s3": {"endpoint": "ftp://h", "region": "r", "bucket": "b"}}})",
         "not an http:// or https:// address"},
        {R"({"cloud": {"s3": {"endpoint": "file:///etc", "region": "r", "bucket": "b"}}})",
         "not an http:// or https:// address"},
        {R"({"cloud": {"s3": {"endpoint": "http://", "region": "r", "bucket": "b"}}})",
         "names no host"},
        {R"({"cloud": {"s3": {"endpoint": "http://h x", "region": "r", "bucket": "b"}}})",
         "cannot have"},
        {R"({"cloud": {"s3": {"endpoint": 7, "region": "r", "bucket": "b"}}})",
         "cloud.s3.endpoint"},
        {R"({"cloud": {"s3": {"endpoint": "http://h", "region": "", "bucket": "b"}}})",
         "cloud.s3.region is empty"},
        {R"({"cloud": {"s3": {"endpoint": "http://h", "region": "r", "bucket": "Up/per"}}})",
         "not a bucket name"},
        {R"({"cloud": {"s3": {"endpoint": "http://h", "region": "r", "bucket": "b",
             "timeoutSeconds": 0}}})",
         "cloud.s3.timeoutSeconds"},
        {R"({"cloud": {"s3": {"endpoint": "http://h", "region": "r", "bucket": "b",
             "timeoutSeconds": "soon"}}})",
         "cloud.s3.timeoutSeconds"},
        {R"({"cloud": {"folder": 3}})", "cloud.folder"},
    };
    for (const auto& c : cases) {
        auto store = ObjectStores::Open(Read(c.settings), keys);
        ASSERT_FALSE(store.ok()) << c.settings;
        EXPECT_EQ(store.kind(), engine::ErrorKind::Refused);
        // The message has to carry the general failure, the entry at fault and the settings' name
        // together, and must not repeat the secret.
        EXPECT_NE(store.why().find("The object store cannot start"), std::string::npos);
        EXPECT_NE(store.why().find(c.says), std::string::npos) << store.why();
        EXPECT_NE(store.why().find("test-settings.json"), std::string::npos) << store.why();
        EXPECT_EQ(store.why().find(keys.secret), std::string::npos);
    }
}

TEST_F(ObjectStoresTest, NoStoreStartsWithoutTheUsersKeys) {
    for (const char* settings :
         {"{}", R"({"cloud": {"s3": {"endpoint": "http://h", "region": "r", "bucket": "b"}}})"}) {
        // Both kinds of store are tried with each of these credentials, so the keys are required
        // even by the folder store, which contacts no server.
        for (const engine::ObjectStoreCredentials& none :
             {engine::ObjectStoreCredentials{}, engine::ObjectStoreCredentials{"acct:user", ""}}) {
            auto store = ObjectStores::Open(Read(settings), none);
            ASSERT_FALSE(store.ok()) << settings;
            EXPECT_NE(store.why().find("no store keys"), std::string::npos) << store.why();
        }
    }
}

}  // namespace
