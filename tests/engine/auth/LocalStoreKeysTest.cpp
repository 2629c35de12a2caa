/*
 * Checks how store keys are looked up for a signed-in user in a JSON file, and when that file is
 * refused. An entry under the user's id wins over one under the account name of its first
 * provider. The file must be closed to others, and the reasons given for a refusal must not show a
 * secret from it. A store opened with provisioning makes missing keys itself and writes them to
 * the same file, where a plain reader finds them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/auth/LocalStoreKeys.h"
#include "support/PrefsFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::ErrorKind;

class LocalStoreKeysTest : public ::testing::Test {
  protected:
    // The mode is set by chmod after the text is written, because the mode of a newly created file
    // depends on the process's umask. The temporary stream closes at the end of its statement, so
    // the text is out before the mode changes.
    void Write(const std::string& text, mode_t mode = 0600) {
        std::ofstream(file) << text;
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    }
    // Id and account are given separately, so that a test can let either one, both or neither
    // match an entry.
    static engine::AuthUser User(std::string id, std::string account) {
        return engine::AuthUser{std::move(id), "", {{"apple.com", std::move(account), ""}}};
    }

    // Members are built in this order, and each needs the one before: the path comes from the
    // folder, and the store takes the path. The store exists before the file does, so a test can
    // write the file later.
    testing_support::TempFolder folder;
    fs::path file = folder.path / "store_credentials.json";
    engine::LocalStoreKeys keys{file};
};

// One entry is filed under an account name and one under a user id, which gives both ways of
// lookup something to find.
constexpr const char* kTwoAccounts = R"({
  "player": {"accessKey": "test:player", "secret": "player-secret-1"},
  "0123456789abcdef0123456789abcdef": {"accessKey": "test:byid", "secret": "id-secret-2"}
})";

TEST_F(LocalStoreKeysTest, AUserGetsTheKeysOfItsIdElseOfItsFirstProvidersAccount) {
    Write(kTwoAccounts);
    // This id has no entry, so the lookup falls back to the account "player".
    auto byAccount = keys.For(User("ffffffffffffffffffffffffffffffff", "player"));
    ASSERT_TRUE(byAccount) << byAccount.why();
    EXPECT_EQ(byAccount->accessKey, "test:player");
    EXPECT_EQ(byAccount->secret, "player-secret-1");

    // Both the id and the account match an entry here, and the id must win: "test:byid", not
    // "test:player".
    auto byId = keys.For(User("0123456789abcdef0123456789abcdef", "player"));
    ASSERT_TRUE(byId) << byId.why();
    EXPECT_EQ(byId->accessKey, "test:byid");

    auto none = keys.For(User("eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee", "stranger"));
    ASSERT_FALSE(none);
    EXPECT_EQ(none.kind(), ErrorKind::NotFound);
}

TEST_F(LocalStoreKeysTest, AFileOthersMayReadOrWriteIsRefusedSayingWhy) {
    struct Case {
        mode_t mode;
        bool taken;
    };
    // Only the bits of group and others count against the file. 0400 passes though the owner
    // cannot write it, while 0640, 0604 and 0620 each fail for a single bit.
    for (const Case& c : {Case{0600, true}, Case{0400, true}, Case{0640, false}, Case{0604, false},
                          Case{0620, false}, Case{0666, false}}) {
        Write(kTwoAccounts, c.mode);
        auto read = keys.For(User("x", "player"));
        EXPECT_EQ(read.ok(), c.taken) << std::oct << c.mode;
        // The remaining checks read the error, which a successful lookup does not have.
        if (c.taken) continue;
        EXPECT_EQ(read.kind(), ErrorKind::Refused);
        EXPECT_NE(read.why().find(file.string()), std::string::npos) << read.why();
        EXPECT_NE(read.why().find("owner-only"), std::string::npos) << read.why();
        EXPECT_EQ(read.why().find("player-secret-1"), std::string::npos);
    }
}

TEST_F(LocalStoreKeysTest, AMissingOrMalformedFileSaysSoWithoutItsSecrets) {
    // A missing file gives the same kind as a user without keys, so the path in the message is
    // what points to the file.
    auto missing = keys.For(User("x", "player"));
    EXPECT_EQ(missing.kind(), ErrorKind::NotFound);
    EXPECT_NE(missing.why().find(file.string()), std::string::npos);

    struct Case {
        const char* text;
        ErrorKind kind;
    };
    // The texts fail at different depths: no JSON, an array where an object belongs, a missing
    // secret, an empty access key, and an access key that is a number.
    for (const Case& c :
         {Case{"not json", ErrorKind::Malformed}, Case{"[1]", ErrorKind::Malformed},
          Case{R"({"player": {"accessKey": "k"}})", ErrorKind::Malformed},
          Case{R"({"player": {"accessKey": "", "secret": "s3cr3t"}})", ErrorKind::Malformed},
          Case{R"({"player": {"accessKey": 5, "secret": "s3cr3t"}})", ErrorKind::Malformed}}) {
        Write(c.text);
        auto read = keys.For(User("x", "player"));
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.kind(), c.kind) << c.text << ": " << read.why();
        // Matters for the last two texts, which hold this secret beside a bad access key: the
        // message may describe the fault but not quote the entry.
        EXPECT_EQ(read.why().find("s3cr3t"), std::string::npos) << read.why();
    }
}

// The offline default makes keys for a user it has none for, keeps them, and keeps the others'.
TEST_F(LocalStoreKeysTest, TheOfflineDefaultProvisionsKeysPerUserInAnOwnerOnlyFile) {
    // The flag turns provisioning on. This store and the fixture's plain one share a path, so the
    // plain one can confirm what was written.
    engine::LocalStoreKeys provisioning{file, true};
    const auto a = User("0123456789abcdef0123456789abcdef", "player");
    auto first = provisioning.For(a);
    ASSERT_TRUE(first) << first.why();
    // The access key is "local-" followed by the user id, so it can be foretold; the secret
    // cannot, and only its length is checked.
    EXPECT_EQ(first->accessKey, "local-0123456789abcdef0123456789abcdef");
    EXPECT_EQ(first->secret.size(), 64u);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Read again (also by a reader that never provisions), the same keys.
    auto again = provisioning.For(a);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->secret, first->secret);
    auto read = keys.For(a);
    ASSERT_TRUE(read) << read.why();
    EXPECT_EQ(read->secret, first->secret);
    // A second user gets keys of its own; the first keeps its.
    auto second = provisioning.For(User("ffffffffffffffffffffffffffffffff", "other"));
    ASSERT_TRUE(second);
    EXPECT_NE(second->secret, first->secret);
    // Adding the second user must keep the entries already in the file. Writing only the new one
    // would lose the first user's keys, or change them on the next request.
    EXPECT_EQ(provisioning.For(a)->secret, first->secret);
    // A file others may read is still refused, never rewritten.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    // This user has no keys, so provisioning would have to write. The mode must be checked first,
    // and the refusal must win over making new keys.
    EXPECT_EQ(provisioning.For(User("eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee", "x")).kind(),
              ErrorKind::Refused);
}

}  // namespace
