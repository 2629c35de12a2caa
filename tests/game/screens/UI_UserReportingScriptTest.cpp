/*
 * Drives the user report form from opening to sending, through a real form component, a real
 * reporting client and, for some cases, a local HTTP server. Each test steps engine frames by
 * hand: a report is created, the form appears, fields are filled, and the send ends either in a
 * file under the data folder's outbox or in a POST to the configured endpoint. The fixture's
 * helpers must run in that order, because filling and submitting need a shown form. Settings,
 * platform, data folder and client are process-wide state, so the fixture sets them up and resets
 * them around every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/JsonNode.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "engine/Texture2D.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/report/Base64.h"
#include "engine/report/UserReportingClient.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "game/screens/UI_UserReportingScript.h"
#include "game/screens/UserReportingForm.h"
#include "support/EngineFixture.h"
#include "support/PrefsFixture.h"
#include "support/TestHttpServer.h"

namespace {

using Game::UI_UserReportingScript;
using Game::UserReportingState;
using testing_support::TestHttpServer;

// Fixed step of a sixtieth of a second, so frame counts convert to time: 9 * 60 frames are 9
// seconds.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kEmail = "rider.player@example.org";

class UI_UserReportingScriptTest : public testing_support::EngineTest {
  protected:
    // The data root moves to a temporary folder so that outbox files of one test can't be seen by
    // another. The platform is fixed because the "Platform.Version" dimension is built from it.
    UI_UserReportingScriptTest() {
        engine::DataFolder::SetRoot(folder.path);
        engine::Screen::SetResolution(1080, 1920);
        engine::Platform::Set(engine::RuntimePlatform::Android);
        engine::UserReportingClient::Reset();
        E().CreateScene("Report");
    }
    // The body runs before the members are destroyed, so the data folder stops pointing at the
    // temporary folder while that folder still exists.
    ~UI_UserReportingScriptTest() override {
        engine::UserReportingClient::Reset();
        engine::Settings::Reset();
        engine::Platform::Reset();
        engine::DataFolder::Reset();
        engine::RenderPipeline::Reset();
        engine::ScreenPixels::Reset();
        engine::Screen::Reset();
        engine::Input::Reset();
    }

    // Install settings before the first Form() call, since the form's first frame already uses
    // them for the ping. A failed ASSERT here leaves only this helper; the test body goes on.
    void UseSettings(const std::string& json) {
        auto settings = engine::Settings::FromText(json, "test settings");
        ASSERT_TRUE(settings.ok()) << settings.why();
        engine::Settings::Install(*settings);
    }
    // The form, started (its first frame run).
    UI_UserReportingScript& Form(std::vector<std::string> categories = {"Gameplay", "Audio"}) {
        // Built on first use and then reused, so the categories argument counts only for the call
        // that builds the form. Setting the pointer to null makes the next call build a new one.
        if (!form) {
            form =
                Game::UserReportingForm::Build(engine::GameObject::Create("Settings"), categories);
            E().Step(kFrame);
        }
        return *form;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) E().Step(kFrame);
    }
    // Creates a report and steps until the form shows it.
    void OpenForm() {
        Form().CreateUserReport();
        // Creation takes several frames, so this polls for up to ten of them. A form that never
        // appears fails the assertion below instead of hanging the test.
        for (int i = 0; i < 10 && Form().State() != UserReportingState::ShowingForm; ++i) Frames(1);
        ASSERT_EQ(Form().State(), UserReportingState::ShowingForm);
    }
    void Fill(const std::string& summary, const std::string& description,
              const std::string& email) {
        Form().SummaryInput.Get()->SetText(summary);
        Form().DescriptionInput.Get()->SetText(description);
        Form().EmailInput.Get()->SetText(email);
    }
    // Submits and steps until the send has ended.
    void SubmitAndWait() {
        Form().SubmitUserReport();
        // The client's work ends first, then the frames let the form take up the result. Stepping
        // alone could use up its ten frames while a request is still under way.
        engine::UserReportingClient::Current().WaitIdle();
        for (int i = 0; i < 10 && Form().IsSubmitting(); ++i) Frames(1);
        ASSERT_FALSE(Form().IsSubmitting());
    }
    std::vector<std::filesystem::path> Outbox() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        // With the error code overload a missing outbox folder gives an empty list, not an
        // exception, which is what the tests expecting no file rely on.
        for (const auto& e : std::filesystem::directory_iterator(folder.path / "outbox", ec))
            files.push_back(e.path());
        return files;
    }
    // Reads the object's own flag, not its parents', and counts an empty handle as inactive.
    static bool Active(const engine::Handle<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }

    testing_support::TempFolder folder;
    UI_UserReportingScript* form = nullptr;
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of the named entry of a list of {name, value} objects.
std::string Named(const engine::JsonNode& doc, const char* list, const char* name) {
    // A missing list and a missing entry give different marker texts, so a failed comparison shows
    // which of the two was absent. The first entry with the name wins.
    const auto* l = doc.Find(list);
    if (!l) return "<no " + std::string(list) + ">";
    for (const auto& e : l->elements())
        if (e.Find("name") && e.Find("name")->scalar() == name) return e.Find("value")->scalar();
    return "<none>";
}

TEST_F(UI_UserReportingScriptTest, ASecondCreateWhileTheFirstIsPendingDoesNothing) {
    Form().CreateUserReport();
    EXPECT_EQ(Form().State(), UserReportingState::CreatingUserReport);
    Form().CreateUserReport();
    for (int i = 0; i < 10 && Form().State() != UserReportingState::ShowingForm; ++i) Frames(1);
    // Had the second call started its own request, its screenshots, attachment and dimension would
    // be added to these counts.
    ASSERT_TRUE(Form().CurrentUserReport.has_value());
    // One request: two screenshots, one sample attachment, one "Platform.Version".
    EXPECT_EQ(Form().CurrentUserReport->screenshots.size(), 2u);
    EXPECT_EQ(Form().CurrentUserReport->attachments.size(), 1u);
    EXPECT_EQ(Form().CurrentUserReport->dimensions.size(), 1u);
    Frames(1);  // the canvases follow the state at the frame's start
    EXPECT_TRUE(Active(Form().UserReportForm));
    EXPECT_FALSE(Active(Form().SubmittingPopup));
}

TEST_F(UI_UserReportingScriptTest, TheUploadButtonWantsASummaryADescriptionAndAnEmail) {
    OpenForm();
    struct Case {
        const char *summary, *description, *email;
        bool interactable;
    };
    // One complete row, then each field left out in turn, then all of them, so a check that skips
    // any single field fails a row.
    const Case cases[] = {{"Stutter", "In the third song", kEmail, true},
                          {"Stutter", "In the third song", "", false},
                          {"", "In the third song", kEmail, false},
                          {"Stutter", "", kEmail, false},
                          {"", "", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.summary) + "|" + c.description + "|" + c.email);
        Fill(c.summary, c.description, c.email);
        // The button's state is worked out during a frame, not when the text is set.
        Frames(1);
        EXPECT_EQ(Form().UploadButton.Get()->interactable(), c.interactable);
    }
}

TEST_F(UI_UserReportingScriptTest, TheOutboxFileHoldsWhatThePlayerWroteTheDeviceAndTheScreenshots) {
    OpenForm();
    // Index 1 is the second of the default categories, "Audio", which must then show up both as a
    // dimension and as a field.
    Form().CategoryDropdown.Get()->SetValue(1);
    Fill("Notes drift", "The notes drift after a continue", kEmail);
    SubmitAndWait();
    const auto files = Outbox();
    ASSERT_EQ(files.size(), 1u);
    const auto doc = engine::JsonNode::Parse(ReadAll(files[0]));
    ASSERT_TRUE(doc.ok()) << doc.why();
    EXPECT_EQ(doc->Find("summary")->scalar(), "Notes drift");
    EXPECT_EQ(Named(*doc, "dimensions", "Platform.Version"), "Android.0.1.0");
    EXPECT_EQ(Named(*doc, "dimensions", "Category"), "Audio");
    EXPECT_EQ(Named(*doc, "fields", "Category"), "Audio");
    EXPECT_EQ(Named(*doc, "fields", "Description"), "The notes drift after a continue");
    EXPECT_EQ(Named(*doc, "fields", "EmailInput"), kEmail);
    const auto& shots = doc->Find("screenshots")->elements();
    ASSERT_EQ(shots.size(), 2u);
    // Limits for the longer side, in pixels. A picture of the full 1080 by 1920 screen would pass
    // the first unscaled but must shrink for the second.
    const int limits[] = {2048, 512};
    for (size_t i = 0; i < 2; ++i) {
        const auto png = engine::Base64::Decode(shots[i].Find("dataBase64")->scalar());
        ASSERT_TRUE(png.has_value());
        engine::Texture2D picture(1, 1);
        ASSERT_TRUE(picture.LoadImage(*png));
        EXPECT_LE(std::max(picture.width(), picture.height()), limits[i]);
        EXPECT_GT(picture.width(), 0);
    }
    const auto& attachments = doc->Find("attachments")->elements();
    ASSERT_EQ(attachments.size(), 1u);
    EXPECT_EQ(attachments[0].Find("name")->scalar(), "Sample Attachment.txt");
    EXPECT_EQ(attachments[0].Find("fileName")->scalar(), "SampleAttachment.txt");
    EXPECT_EQ(attachments[0].Find("contentType")->scalar(), "text/plain");
    const auto text = engine::Base64::Decode(attachments[0].Find("dataBase64")->scalar());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(std::string(text->begin(), text->end()), "This is a sample attachment.");
    EXPECT_FALSE(doc->Find("thumbnail")->Find("dataBase64")->scalar().empty());
}

TEST_F(UI_UserReportingScriptTest, AfterASendGoodOrFailedTheFormIsEmptyAndANewReportCanStart) {
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "sent" : "failed");
        // No endpoint is set here, so the report goes to the outbox, and a data folder that can't
        // be written makes the send fail.
        engine::DataFolder::SetWritable(writable);
        OpenForm();
        Fill("Crash", "On the result page", kEmail);
        SubmitAndWait();
        EXPECT_EQ(Form().SummaryInput.Get()->text(), "");
        EXPECT_EQ(Form().DescriptionInput.Get()->text(), "");
        EXPECT_EQ(Form().EmailInput.Get()->text(), "");
        EXPECT_FALSE(Form().CurrentUserReport.has_value());
        EXPECT_EQ(Form().State(), UserReportingState::Idle);
        EXPECT_EQ(Form().isShowingError, !writable);
        OpenForm();  // a new report starts
        Form().CancelUserReport();
        Frames(1);
        EXPECT_EQ(Form().State(), UserReportingState::Idle);
    }
    engine::DataFolder::SetWritable(true);
}

// Each kind of failure must end the same way: one request, a popup that goes away by itself, and
// no copy in the outbox.
TEST_F(UI_UserReportingScriptTest, AFailedPostShowsTheErrorPopupForTenSeconds) {
    struct Case {
        const char* name;
        TestHttpServer::Reply reply;
    };
    // The time-out row answers 200 but only after 3 seconds, ten times the 0.3 seconds the
    // settings allow.
    const Case cases[] = {{"status 500", {500, 0.0, false}},
                          {"time-out", {200, 3.0, false}},
                          {"dropped connection", {200, 0.0, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server;
        server.Script(c.reply);
        UseSettings(R"({"reports": {"projectId": "p1", "endpoint": ")" + server.Url("/reports") +
                    R"(", "timeoutSeconds": 0.3}})");
        // Both the client and the form are made anew, as each case has its own server and so its
        // own endpoint.
        engine::UserReportingClient::Reset();
        form = nullptr;
        Form();
        OpenForm();
        Fill("Freeze", "At the lead-in", kEmail);
        SubmitAndWait();
        EXPECT_EQ(server.requests().size(), 1u);
        Frames(1);
        EXPECT_TRUE(Active(Form().ErrorPopup));
        Frames(9 * 60);  // 9 s on: still up
        EXPECT_TRUE(Active(Form().ErrorPopup));
        // With the frames above this makes 1 + 540 + 61 = 602 frames, just over 10 seconds.
        Frames(60 + 1);
        EXPECT_FALSE(Active(Form().ErrorPopup));
        EXPECT_FALSE(Form().isShowingError);
        EXPECT_TRUE(Outbox().empty());
    }
    // The player's address must stay out of the log even when sending fails.
    EXPECT_FALSE(log.sink->Contains(kEmail));
}

TEST_F(UI_UserReportingScriptTest, WithAnEndpointTheServerGetsOnePostOfTheReportAndThePing) {
    TestHttpServer server;
    UseSettings(R"({"reports": {"projectId": "p1", "endpoint": ")" + server.Url("/reports") +
                R"(", "pingEndpoint": ")" + server.Url("/ping") + R"("}})");
    Form();  // started: the ping goes
    // Waiting here puts the ping at the server before the report is made, so the request order
    // checked below is fixed.
    engine::UserReportingClient::Current().WaitIdle();
    OpenForm();
    Fill("Freeze", "At the lead-in", kEmail);
    SubmitAndWait();
    Frames(1);
    EXPECT_FALSE(Active(Form().ErrorPopup));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/ping");
    EXPECT_EQ(requests[0].body, "\"Ping\"");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/reports");
    EXPECT_EQ(requests[1].headers.at("content-type"), "application/json");
    const auto doc = engine::JsonNode::Parse(requests[1].body);
    ASSERT_TRUE(doc.ok());
    EXPECT_EQ(doc->Find("summary")->scalar(), "Freeze");
    EXPECT_EQ(doc->Find("projectIdentifier")->scalar(), "p1");
    EXPECT_EQ(Named(*doc, "fields", "EmailInput"), kEmail);
    EXPECT_TRUE(Outbox().empty());
    EXPECT_FALSE(log.sink->Contains("project identifier"));
}

TEST_F(UI_UserReportingScriptTest, AReportWithoutAProjectIdIsKeptWithAWarning) {
    OpenForm();
    // The warning is already there once the form shows, before anything is submitted.
    EXPECT_TRUE(log.sink->Contains("the report has no project identifier"));
    Fill("Freeze", "At the lead-in", kEmail);
    SubmitAndWait();
    EXPECT_EQ(Outbox().size(), 1u);
}

TEST_F(UI_UserReportingScriptTest, LeftShiftLeftAltAndBStartAReport) {
    Form();
    // Keys reach the frame through an input driver, as a device's do.
    std::vector<engine::KeyCode> held;
    bool pressB = false;
    // The driver presses once for each time pressB is set, with the held keys going down ahead of
    // B in the same frame.
    E().AddInputDriver([&] {
        if (!pressB) return;
        pressB = false;
        for (auto k : held) engine::Input::KeyDown(k);
        engine::Input::PressKey(engine::KeyCode::B);
    });
    // B alone, and B with one of the two held, start nothing.
    for (const auto& keys : std::vector<std::vector<engine::KeyCode>>{
             {}, {engine::KeyCode::LeftShift}, {engine::KeyCode::LeftAlt}}) {
        held = keys;
        pressB = true;
        Frames(1);
        EXPECT_EQ(Form().State(), UserReportingState::Idle);
        // Released before the next round, or Left Shift would still be down when Left Alt is tried
        // and complete the shortcut.
        for (auto k : held) engine::Input::KeyUp(k);
        Frames(1);
    }
    held = {engine::KeyCode::LeftShift, engine::KeyCode::LeftAlt};
    pressB = true;
    Frames(1);
    EXPECT_EQ(Form().State(), UserReportingState::CreatingUserReport);
}

TEST_F(UI_UserReportingScriptTest, TheProgressLabelReadsThePercentFormat) {
    // The shares are exact in binary, so the expected texts don't depend on rounding: 0.125 gives
    // 12.50%.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.00%"}, {0.5f, "50.00%"}, {0.125f, "12.50%"}, {1.0f, "100.00%"}};
    for (const auto& [share, text] : cases)
        EXPECT_EQ(UI_UserReportingScript::ProgressLabel(share), text);
}

TEST_F(UI_UserReportingScriptTest, TheReportButtonIsInteractableOnlyWhileIdle) {
    auto* button = engine::GameObject::Create("Report")->AddComponent<engine::Button>();
    // The form is handed a button from outside and switches it during its frames, hence the step
    // before each check that follows a change.
    Form().UserReportButton.Reset(button);
    Frames(1);
    EXPECT_TRUE(button->interactable());
    OpenForm();
    EXPECT_FALSE(button->interactable());
    Form().CancelUserReport();
    Frames(1);
    EXPECT_TRUE(button->interactable());
}

}  // namespace
