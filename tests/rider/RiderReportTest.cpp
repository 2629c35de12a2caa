/*
 * Runs the rider program's `report` command in a scratch folder and judges it from outside: exit
 * code, both output streams, the files in the outbox and the requests a local HTTP server
 * received. A complete report goes to one place, a file in the outbox when no endpoint is set, or
 * a POST when the settings give one. The checks on the email address keep it out of the printed
 * words, though it belongs in the report itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RiderProcess.h"
#include "support/TestHttpServer.h"

namespace {

namespace fs = std::filesystem;
using rider_test::Outcome;
using rider_test::ReadFile;
using rider_test::ScratchFolder;
using rider_test::WriteFile;
using testing_support::TestHttpServer;

constexpr const char* kEmail = "player.one@example.org";

class RiderReport : public ::testing::Test {
  protected:
    // The case's arguments end up between the command word and `--data`, so `{"extra"}` runs as
    // `report extra --data DIR`. Each test thus writes below its own scratch folder.
    Outcome Run(std::vector<std::string> args) const {
        args.insert(args.begin(), "report");
        args.push_back("--data");
        args.push_back(Data().string());
        return rider_test::FreshUser(RIDER_PROGRAM, scratch, std::move(args)).Run();
    }
    fs::path Data() const { return scratch.path() / "data"; }
    // With the error code overload a folder that was never created gives an end iterator instead
    // of an exception, so a missing outbox counts as an empty one.
    std::vector<fs::path> Outbox() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(Data() / "outbox", ec))
            files.push_back(e.path());
        return files;
    }
    static std::vector<std::string> Fields() {
        return {"--summary", "Notes drift", "--description", "After a continue", "--email", kEmail};
    }

    ScratchFolder scratch;
};

TEST_F(RiderReport, WithoutTheThreeFieldsItNamesWhatIsMissing) {
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    // The first row passes nothing but the data folder, so all three names must appear, in this
    // order. The third row gives `--summary` an empty value, which must count as missing just like
    // an absent option.
    const Case cases[] = {
        {{}, "missing --summary, --description, --email"},
        {{"--summary", "S", "--description", "D"}, "missing --email"},
        {{"--summary", "", "--description", "D", "--email", kEmail}, "missing --summary"},
        {{"--summary", "S", "--email", kEmail, "--category", "Audio"}, "missing --description"},
        {{"--summary", "S", "--description", "D", "--email", kEmail, "extra"},
         "unexpected argument 'extra'"},
    };
    for (const Case& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, 2) << c.err;
        EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("usage: rider report --summary S"), std::string::npos) << o.err;
        EXPECT_TRUE(Outbox().empty());
    }
}

TEST_F(RiderReport, WithoutAnEndpointTheReportIsWrittenToTheOutboxAndNamed) {
    auto args = Fields();
    args.insert(args.end(), {"--category", "Audio"});
    const Outcome o = Run(args);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    const auto files = Outbox();
    // This has to be an ASSERT, because `files[0]` is read right below.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(o.out, "rider: report written to " + files[0].string() + "\n");
    const std::string json = ReadFile(files[0]);
    for (const char* part : {"\"summary\":\"Notes drift\"", "\"name\":\"Platform.Version\"",
                             "\"name\":\"Category\",\"value\":\"Audio\"",
                             "\"name\":\"Description\",\"value\":\"After a continue\"",
                             "\"name\":\"EmailInput\",\"value\":\"player.one@example.org\"",
                             "\"fileName\":\"SampleAttachment.txt\""})
        EXPECT_NE(json.find(part), std::string::npos) << part;
    // The JSON above must hold the address, while the error stream must not repeat it.
    EXPECT_EQ(o.err.find(kEmail), std::string::npos) << o.err;
}

TEST_F(RiderReport, WithAnEndpointTheReportIsPostedThere) {
    TestHttpServer server;
    // The raw string is closed and reopened around the URL, which comes from the running server
    // object.
    WriteFile(
        scratch.path() / "settings.json",
        R"({"reports": {"projectId": "rider-1", "endpoint": ")" + server.Url("/in") + R"("}})");
    auto args = Fields();
    args.insert(args.end(), {"--settings", (scratch.path() / "settings.json").string()});
    const Outcome o = Run(args);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out, "rider: report sent to " + server.Url("/in") + "\n");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_NE(requests[0].body.find("\"projectIdentifier\":\"rider-1\""), std::string::npos);
    EXPECT_TRUE(Outbox().empty());
}

TEST_F(RiderReport, AFailedPostExitsOneWithoutTheEmailInItsWords) {
    TestHttpServer server;
    // The 500 set here is the status that the error message below has to repeat.
    server.Script({500, 0.0, false});
    WriteFile(scratch.path() / "settings.json",
              R"({"reports": {"endpoint": ")" + server.Url("/in") + R"("}})");
    auto args = Fields();
    args.insert(args.end(), {"--settings", (scratch.path() / "settings.json").string()});
    const Outcome o = Run(args);
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("the service answered 500"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("rider report: the report could not be sent"), std::string::npos);
    EXPECT_EQ(o.err.find(kEmail), std::string::npos) << o.err;
    EXPECT_EQ(o.out.find(kEmail), std::string::npos) << o.out;
    // A failed post does not fall back to the outbox: the report is not left behind as a file.
    EXPECT_TRUE(Outbox().empty());
}

}  // namespace
