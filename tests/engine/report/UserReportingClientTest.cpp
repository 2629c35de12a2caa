/*
 * Follows a problem report from its making to its end: screenshots are taken, the report is
 * created from them, and sending puts it in an outbox file or posts it to a local HTTP server.
 * Settings decide which, and they have to be installed before the client is first used, because
 * the fixture builds and configures it at that moment. Results come back through callbacks, so the
 * tests wait for the work to end and then call Update before reading them. The clock, screen,
 * settings and data folder are global state that the fixture sets and puts back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/JsonNode.h"
#include "engine/ManualClock.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "engine/Texture2D.h"
#include "engine/WallClock.h"
#include "engine/render/RenderTexture.h"
#include "engine/report/Base64.h"
#include "engine/report/UserReportingClient.h"
#include "engine/ui/Screen.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"
#include "support/TestHttpServer.h"

namespace {

using engine::UserReport;
using engine::UserReportingClient;
using testing_support::TestHttpServer;

// Put into the report as a form field, then searched for in the log, where it must not turn up.
constexpr const char* kEmail = "player@example.org";

class UserReportingClientTest : public ::testing::Test {
  protected:
    // The clock and the screen get fixed values, so creation time, screenshot sizes and the red
    // thumbnail pixel can be compared exactly or nearly so.
    UserReportingClientTest() {
        engine::DataFolder::SetRoot(folder.path);
        // 2026-12-27 21:40:00 UTC.
        engine::WallClock::Set(std::make_shared<engine::ManualClock>(1'798'407'600'000));
        engine::Screen::SetResolution(1080, 1920);
        engine::ScreenPixels::Fill(engine::Color(1, 0, 0, 1));
    }
    ~UserReportingClientTest() override {
        // The client goes first, while the settings, clock and data folder it worked with are
        // still in place.
        client.reset();
        engine::Settings::Reset();
        engine::WallClock::Set(nullptr);
        engine::DataFolder::Reset();
        engine::Screen::Reset();
        engine::ScreenPixels::Reset();
    }

    // A failed ASSERT returns from this helper alone; the calling test carries on with the
    // settings it had.
    void UseSettings(const std::string& json) {
        auto settings = engine::Settings::FromText(json, "test settings");
        ASSERT_TRUE(settings.ok()) << settings.why();
        engine::Settings::Install(*settings);
    }
    // Built on first use, so a test can install its settings beforehand. After a change of
    // settings, client.reset() makes the next call build one that reads them.
    UserReportingClient& Client() {
        if (!client) {
            client = std::make_unique<UserReportingClient>();
            client->Configure({}, false);
        }
        return *client;
    }
    // A report with both screenshots, as the form asks for it.
    UserReport NewReport() {
        // The order counts: the large picture becomes screenshots[0] and the small one
        // screenshots[1], which the thumbnail is compared with.
        Client().TakeScreenshot(2048, 2048);
        Client().TakeScreenshot(512, 512);
        std::optional<UserReport> made;
        Client().CreateUserReport([&](UserReport r) { made = std::move(r); });
        // The callback writes to a local variable, so it has to run before this function returns;
        // Update gives it the chance.
        Client().Update();
        EXPECT_TRUE(made.has_value());
        // The check above does not stop the test, so an empty report stands in where value() would
        // throw.
        UserReport report = made.value_or(UserReport{});
        report.summary = "Notes freeze";
        report.fields.push_back({"EmailInput", kEmail});
        return report;
    }
    // Sends and pumps the client until the send reports its end.
    std::optional<bool> Send(UserReport report) {
        // Stays empty if the callback does not run, which keeps "no answer" apart from a send that
        // reported failure.
        std::optional<bool> result;
        Client().SendUserReport(std::move(report), nullptr, [&](bool ok) { result = ok; });
        // Waiting comes before Update: once the work has ended, a single Update is enough to
        // deliver the result.
        Client().WaitIdle();
        Client().Update();
        return result;
    }
    std::vector<std::filesystem::path> OutboxFiles() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        // With the error_code overload a missing outbox gives an empty list instead of an
        // exception. The order of the files is unspecified.
        for (const auto& e : std::filesystem::directory_iterator(folder.path / "outbox", ec))
            files.push_back(e.path());
        return files;
    }

    testing_support::TempFolder folder;
    testing_support::LogCapture log;
    std::unique_ptr<UserReportingClient> client;
};

std::string ReadAll(const std::filesystem::path& file) {
    // Binary mode keeps line ends as they were written.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(UserReportingClientTest,
       AReportCarriesBothScreenshotsWithinTheirSizesAndTheSmallAsThumbnail) {
    const UserReport report = NewReport();
    ASSERT_EQ(report.screenshots.size(), 2u);
    // 1080 x 1920 fits in 2048 as it is; in 512 it is scaled by 512 / 1920 to 288 x 512.
    EXPECT_EQ(report.screenshots[0].width, 1080);
    EXPECT_EQ(report.screenshots[0].height, 1920);
    EXPECT_EQ(report.screenshots[1].width, 288);
    EXPECT_EQ(report.screenshots[1].height, 512);
    EXPECT_EQ(report.thumbnailBase64, report.screenshots[1].pngBase64);
    const auto png = engine::Base64::Decode(report.thumbnailBase64);
    ASSERT_TRUE(png.has_value());
    // The 1 x 1 size is a placeholder; loading the PNG replaces it, as the size checks below show.
    engine::Texture2D thumbnail(1, 1);
    ASSERT_TRUE(thumbnail.LoadImage(*png));
    EXPECT_EQ(thumbnail.width(), 288);
    EXPECT_EQ(thumbnail.height(), 512);
    const engine::Color c = thumbnail.GetPixel(144, 256);
    EXPECT_NEAR(c.r, 1.0f, 0.01f);
    EXPECT_NEAR(c.g, 0.0f, 0.01f);
}

TEST_F(UserReportingClientTest, AReportCarriesThePlatformTheVersionAndTheProjectFromTheSettings) {
    UseSettings(R"({"reports": {"projectId": "rider-project-7"}})");
    engine::Platform::Set(engine::RuntimePlatform::Android);
    const UserReport report = NewReport();
    // The platform is put back before the checks, which therefore read what the report stored when
    // it was made.
    engine::Platform::Reset();
    EXPECT_EQ(report.projectIdentifier, "rider-project-7");
    EXPECT_EQ(report.DeviceValue("Platform", "Unknown"), "Android");
    EXPECT_EQ(report.DeviceValue("Version", "0.0"), "0.1.0");
    EXPECT_EQ(report.DeviceValue("ScreenWidth", ""), "1080");
    EXPECT_EQ(report.DeviceValue("NoSuchEntry", "fallback"), "fallback");
    EXPECT_EQ(report.createdAtMillis, 1'798'407'600'000);
}

TEST_F(UserReportingClientTest, WithoutAnEndpointAReportIsOneJsonFileInTheOutbox) {
    UserReport report = NewReport();
    report.dimensions.push_back({"Platform.Version", "Android.0.1.0"});
    EXPECT_EQ(Send(report), std::optional<bool>(true));
    const auto files = OutboxFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".json");
    EXPECT_EQ(Client().lastDestination(), files[0].string());
    const auto doc = engine::JsonNode::Parse(ReadAll(files[0]));
    ASSERT_TRUE(doc.ok()) << doc.why();
    // Find gives a null pointer for a key that is absent, so each one is asserted before it is
    // followed.
    ASSERT_NE(doc->Find("summary"), nullptr);
    EXPECT_EQ(doc->Find("summary")->scalar(), "Notes freeze");
    ASSERT_NE(doc->Find("screenshots"), nullptr);
    EXPECT_EQ(doc->Find("screenshots")->elements().size(), 2u);
    ASSERT_NE(doc->Find("dimensions"), nullptr);
    ASSERT_EQ(doc->Find("dimensions")->elements().size(), 1u);
    EXPECT_EQ(doc->Find("dimensions")->elements()[0].Find("value")->scalar(), "Android.0.1.0");
}

// No test moves the clock, so both reports carry the same creation time and the file names must
// differ by something else.
TEST_F(UserReportingClientTest, TwoReportsInTheSameSecondKeepTwoOutboxFiles) {
    EXPECT_EQ(Send(NewReport()), std::optional<bool>(true));
    EXPECT_EQ(Send(NewReport()), std::optional<bool>(true));
    EXPECT_EQ(OutboxFiles().size(), 2u);
}

TEST_F(UserReportingClientTest, AnOutboxThatCannotBeWrittenIsAFailedSend) {
    // A data folder that takes no writes, and an outbox whose place holds a file.
    engine::DataFolder::SetWritable(false);
    EXPECT_EQ(Send(NewReport()), std::optional<bool>(false));
    // With writing allowed again, the second failure can come only from the file that occupies the
    // outbox's place.
    engine::DataFolder::SetWritable(true);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "outbox"));
    std::ofstream(folder.path / "outbox") << "in the way";
    EXPECT_EQ(Send(NewReport()), std::optional<bool>(false));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path / "outbox"));
    EXPECT_TRUE(Client().lastDestination().empty());
    EXPECT_FALSE(log.sink->Contains(kEmail));
}

TEST_F(UserReportingClientTest, WithAnEndpointTheServerGetsOnePostOfTheReportsJson) {
    TestHttpServer server;
    UseSettings(R"({"reports": {"endpoint": ")" + server.Url("/reports") + R"("}})");
    const UserReport report = NewReport();
    std::vector<float> progress;
    std::optional<bool> result;
    // The report is passed as a copy, so the original is still there to compare with the body the
    // server received.
    Client().SendUserReport(
        report, [&](float p) { progress.push_back(p); }, [&](bool ok) { result = ok; });
    Client().WaitIdle();
    Client().Update();
    EXPECT_EQ(result, std::optional<bool>(true));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/reports");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(requests[0].body, report.ToJson());
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(Client().lastDestination(), server.Url("/reports"));
    // A delivered report leaves no copy in the outbox.
    EXPECT_TRUE(OutboxFiles().empty());
}

TEST_F(UserReportingClientTest, AnErrorStatusATimeOutOrADroppedConnectionIsAFailedSend) {
    struct Case {
        const char* name;
        TestHttpServer::Reply reply;
    };
    // The slow reply takes 3.0 seconds against the time-out of 0.3 set below, so the client gives
    // up long before it comes.
    const Case cases[] = {{"status 500", {500, 0.0, false}},
                          {"status 404", {404, 0.0, false}},
                          {"no answer within the time-out", {200, 3.0, false}},
                          {"dropped connection", {200, 0.0, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server;
        server.Script(c.reply);
        UseSettings(R"({"reports": {"endpoint": ")" + server.Url("/r") +
                    R"(", "timeoutSeconds": 0.3}})");
        // Each case has a server with its own address, so the client is rebuilt to pick it up from
        // the new settings.
        client.reset();
        EXPECT_EQ(Send(NewReport()), std::optional<bool>(false));
        // One request and an empty outbox: a failed send is neither repeated nor diverted to a
        // file.
        EXPECT_EQ(server.requests().size(), 1u);
        EXPECT_TRUE(OutboxFiles().empty());
    }
    // What the player wrote and the screenshots stay out of the log.
    EXPECT_TRUE(log.sink->Contains("Problem reports: "));
    EXPECT_FALSE(log.sink->Contains(kEmail));
    EXPECT_FALSE(log.sink->Contains("iVBORw0KGgo"));  // the start of a PNG in Base64
}

TEST_F(UserReportingClientTest, ThePingPostsTheJsonTextPingToThePingEndpoint) {
    TestHttpServer server;
    server.Script({503, 0.0, false});  // the answer is ignored
    UseSettings(R"({"reports": {"pingEndpoint": ")" + server.Url("/ping") + R"("}})");
    Client().SendPing();
    Client().WaitIdle();
    Client().Update();
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/ping");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    // The body is a JSON string, so the quotes belong to it and it is six characters long.
    EXPECT_EQ(requests[0].body, "\"Ping\"");
}

TEST_F(UserReportingClientTest, AnEndpointThatIsNotHttpIsRefusedAtStartAndReportsGoToTheOutbox) {
    // Two other schemes, a text with no scheme, and an http address with an empty host.
    for (const char* endpoint :
         {"ftp://reports.example.org/in", "file:///tmp/reports", "reports", "http:///no-host"}) {
        SCOPED_TRACE(endpoint);
        // Cleared for each address, so the count of two below covers this round alone: one line
        // for the endpoint, one for the ping endpoint.
        log.sink->Clear();
        UseSettings(std::string(R"({"reports": {"endpoint": ")") + endpoint +
                    R"(", "pingEndpoint": ")" + endpoint + R"("}})");
        client.reset();
        Client();
        EXPECT_TRUE(Client().endpoint().empty());
        EXPECT_EQ(log.sink->Count("is not an http:// or https:// address"), 2u);
        Client().SendPing();  // goes nowhere
        // The rounds share one folder and files pile up in it, so the check looks for one more
        // than before rather than for a fixed number.
        const size_t before = OutboxFiles().size();
        EXPECT_EQ(Send(NewReport()), std::optional<bool>(true));
        EXPECT_EQ(OutboxFiles().size(), before + 1);
    }
}

}  // namespace
