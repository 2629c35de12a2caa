#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Outcome;
using rider_test::ScratchFolder;

// `rider cloud` for a fresh user: two data folders (two devices) over one auth folder and one
// store folder, named by a settings file of the test's own.
class RiderCloud : public ::testing::Test {
  protected:
    RiderCloud() {
        rider_test::WriteFile(scratch.path() / "settings.json",
                              R"({"auth":{"folder":"auth"},"cloud":{"folder":"store"}})");
        // The account's own store keys, owner-only, where the offline service looks for them.
        fs::create_directories(scratch.path() / "auth");
        const auto keys = scratch.path() / "auth" / "store_credentials.json";
        rider_test::WriteFile(keys, R"({"alice":{"accessKey":"test:alice","secret":"s-alice"}})");
        fs::permissions(keys, fs::perms::owner_read | fs::perms::owner_write);
    }
    Outcome Run(const std::string& device, std::vector<std::string> args) const {
        args.insert(args.end(), {"--data", (scratch.path() / device).string(), "--settings",
                                 (scratch.path() / "settings.json").string(), "--skip-tutorial"});
        return rider_test::FreshUser(RIDER_PROGRAM, scratch, std::move(args)).Run();
    }
    ScratchFolder scratch;
};

TEST_F(RiderCloud, BadCommandLinesAreRefusedBeforeTheGameStarts) {
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {{"cloud"}, "no action given"},
        {{"cloud", "sync"}, "unknown action 'sync'"},
        {{"cloud", "status", "--provider", "twitter"},
         "--provider takes apple, google or facebook, got 'twitter'"},
        {{"cloud", "status", "--account", "a/b"}, "--account"},
        {{"cloud", "status", "extra"}, "unexpected argument 'extra'"},
    };
    for (const Case& c : cases) {
        const Outcome o = rider_test::FreshUser(RIDER_PROGRAM, scratch, c.args).Run();
        EXPECT_EQ(o.exitCode, 2) << c.err << "\n" << o.err;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    }
    const Outcome help = rider_test::FreshUser(RIDER_PROGRAM, scratch, {"cloud", "--help"}).Run();
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: rider cloud"), std::string::npos) << help.out;
}

TEST_F(RiderCloud, AFirstSignInSavesADownloadOnAnotherDeviceRestoresItsCoinsOncePerDay) {
    // Device one: the first sign-in puts the save up at once; an upload right after waits.
    const Outcome first = Run("one", {"cloud", "upload", "--account", "alice"});
    EXPECT_EQ(first.exitCode, 1) << first.out << first.err;
    EXPECT_NE(first.out.find("rider: cloud: signed in as "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("rider: toast: You can upload again in "), std::string::npos)
        << first.out;
    const Outcome status = Run("one", {"cloud", "status"});
    EXPECT_EQ(status.exitCode, 0) << status.out << status.err;
    EXPECT_NE(status.out.find("providers Google"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("cloud save present"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("download allowed now"), std::string::npos) << status.out;

    // Device two, the same account: the download restarts the game with device one's coins.
    const Outcome download = Run("two", {"cloud", "download", "--account", "alice"});
    EXPECT_EQ(download.exitCode, 0) << download.out << download.err;
    EXPECT_NE(download.out.find("rider: toast: Success"), std::string::npos) << download.out;
    EXPECT_NE(download.out.find("rider: cloud: the game started again from "), std::string::npos)
        << download.out;
    EXPECT_NE(download.out.find(", coins "), std::string::npos) << download.out;
    // A second download of the account within the day is refused with the interval's toast.
    const Outcome again = Run("one", {"cloud", "download"});
    EXPECT_EQ(again.exitCode, 1) << again.out << again.err;
    EXPECT_NE(again.out.find("rider: toast: A save can be downloaded once every 24 hours."),
              std::string::npos)
        << again.out;
}

}  // namespace
