/*
 * Runs a problem report from its creation through a form to its sending. CreateUserReport asks the
 * client for screenshots and a report, OnReportCreated stores it, and SubmitUserReport adds the
 * form's texts and sends it. No state is stored as such: State() derives it from CurrentUserReport
 * and two flags, and Update shows or hides the form and popups to match once per frame. The
 * methods therefore only change those members and leave the form and popups to the next Update.
 */
#include "game/screens/UI_UserReportingScript.h"

#include <cstdio>
#include <memory>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/report/Base64.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "game/screens/ScreenParts.h"

namespace Game {

namespace {

// Called every frame, so it touches the object only when its active state really differs.
void Show(engine::GameObject* canvas, bool on) {
    if (canvas && canvas->activeSelf() != on) canvas->SetActive(on);
}

// A missing field reads as empty, which also keeps the upload button disabled in Update.
std::string TextOf(const engine::Handle<engine::InputField>& input) {
    const auto* field = input.Get();
    return field ? field->text() : std::string();
}

}  // namespace

void UI_UserReportingScript::Awake() {
    auto* root = gameObject();
    FindPart(root, "UserReportForm", UserReportForm);
    FindPart(root, "SubmittingPopup", SubmittingPopup);
    FindPart(root, "ErrorPopup", ErrorPopup);
    FindPart(root, "UserReportForm/Summary", SummaryInput);
    FindPart(root, "UserReportForm/Description", DescriptionInput);
    FindPart(root, "UserReportForm/Email", EmailInput);
    FindPart(root, "UserReportForm/Category", CategoryDropdown);
    FindPart(root, "UserReportForm/Thumbnail", ThumbnailViewer);
    FindPart(root, "UserReportForm/Upload", UploadButton);
    FindPart(root, "UserReportForm/Cancel", CancelButton);
    FindPart(root, "SubmittingPopup/Progress", ProgressText);
    // The defaults fill in only when the dropdown came without options of its own.
    if (auto* category = CategoryDropdown.Get(); category && category->m_Options.empty()) {
        category->m_Options.assign(kDefaultCategories.begin(), kDefaultCategories.end());
        category->SetValue(0);
    }
    Bind();
}

void UI_UserReportingScript::Bind() {
    if (m_bound) return;
    m_bound = true;
    engine::Handle<UI_UserReportingScript> self(this);
    if (auto* b = UploadButton.Get())
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->SubmitUserReport();
        });
    if (auto* b = CancelButton.Get())
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->CancelUserReport();
        });
}

void UI_UserReportingScript::Start() {
    // UI clicks and typing need an event system, so one is made when the scene has none.
    if (!engine::EventSystem::current()) {
        auto* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        events->AddComponent<engine::StandaloneInputModule>();
    }
    auto& client = engine::UserReportingClient::Current();
    client.Configure(GetConfiguration(), UserReportingPlatform == UserReportingPlatformType::Async);
    client.SendPing();
}

// In the usual course the flag isCreatingUserReport gives CreatingUserReport, the stored report
// ShowingForm, isSubmitting SubmittingForm, and dropping the report Idle. A stored report outranks
// the creating flag. In silent mode it reads as Idle, so neither form nor submitting popup
// appears.
UserReportingState UI_UserReportingScript::State() const {
    if (CurrentUserReport) {
        if (IsInSilentMode) return UserReportingState::Idle;
        return isSubmitting ? UserReportingState::SubmittingForm : UserReportingState::ShowingForm;
    }
    return isCreatingUserReport ? UserReportingState::CreatingUserReport : UserReportingState::Idle;
}

void UI_UserReportingScript::Update() {
    using engine::Input;
    using engine::KeyCode;
    // Shift and Alt are held, and B must go down in this very frame, so holding all three asks
    // once.
    if (IsHotkeyEnabled && Input::GetKey(KeyCode::LeftShift) && Input::GetKey(KeyCode::LeftAlt) &&
        Input::GetKeyDown(KeyCode::B))
        CreateUserReport();
    auto& client = engine::UserReportingClient::Current();
    // Copied every frame, so a switch changed at run time reaches the client without another
    // Configure.
    client.IsSelfReporting = IsSelfReporting;
    client.SendEventsToAnalytics = SendEventsToAnalytics;
    if (isShowingError) {
        const auto* e = engine::Engine::TryCurrent();
        // Unscaled time lets the error popup run out even while the game's time is stopped.
        // Without an engine nothing is subtracted and the popup stays.
        m_errorTimeLeft -= e ? e->unscaledDeltaTime() : 0.0f;
        if (m_errorTimeLeft <= 0.0f) {
            isShowingError = false;
            m_errorTimeLeft = 0.0f;
        }
    }
    // Taken after the hotkey and the error timer, so their changes show in this same frame.
    const UserReportingState state = State();
    if (auto* b = UserReportButton.Get()) b->SetInteractable(state == UserReportingState::Idle);
    Show(UserReportForm.Get(), state == UserReportingState::ShowingForm);
    Show(SubmittingPopup.Get(), state == UserReportingState::SubmittingForm);
    Show(ErrorPopup.Get(), isShowingError);
    if (auto* b = UploadButton.Get())
        b->SetInteractable(!TextOf(SummaryInput).empty() && !TextOf(DescriptionInput).empty() &&
                           !TextOf(EmailInput).empty());
    // The updater is run from its start to its end within one frame, not one step per frame.
    userReportingUpdater.Reset();
    while (userReportingUpdater.MoveNext()) {
    }
}

void UI_UserReportingScript::CreateUserReport() {
    // One request at a time: the flag stays set until OnReportCreated clears it.
    if (isCreatingUserReport) return;
    isCreatingUserReport = true;
    auto& client = engine::UserReportingClient::Current();
    // Both sizes are asked for before the report itself is requested.
    client.TakeScreenshot(kLargeScreenshot, kLargeScreenshot);
    client.TakeScreenshot(kSmallScreenshot, kSmallScreenshot);
    engine::Handle<UI_UserReportingScript> self(this);
    client.CreateUserReport([self](engine::UserReport report) {
        if (auto* me = self.Get()) me->OnReportCreated(std::move(report));
    });
}

// Platform "Android" and version "12" give "Android.12"; with neither value known the result is
// "Unknown.0.0".
std::string UI_UserReportingScript::PlatformVersion(const engine::UserReport& report) {
    return report.DeviceValue("Platform", "Unknown") + "." + report.DeviceValue("Version", "0.0");
}

// Takes a share from 0 to 1: 0.5 becomes "50.00%".
std::string UI_UserReportingScript::ProgressLabel(float share) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(share) * 100.0);
    return buf;
}

void UI_UserReportingScript::OnReportCreated(engine::UserReport report) {
    if (report.projectIdentifier.empty())
        engine::Log::Warning(
            "Problem reports: the report has no project identifier; it is kept and can be sent");
    report.attachments.push_back({"Sample Attachment.txt", "SampleAttachment.txt", "text/plain",
                                  "This is a sample attachment."});
    report.dimensions.push_back({"Platform.Version", PlatformVersion(report)});
    // The report is moved from here, so everything read from it or added to it comes before this
    // line.
    CurrentUserReport = std::move(report);
    isCreatingUserReport = false;
    SetThumbnail();
    // No form is shown in silent mode, so the report goes out at once with whatever the fields
    // hold.
    if (IsInSilentMode) SubmitUserReport();
}

// Turns the report's Base64 picture into a sprite. Each step that fails returns early and leaves
// the viewer with the picture it had.
void UI_UserReportingScript::SetThumbnail() {
    auto* viewer = ThumbnailViewer.Get();
    if (!CurrentUserReport || !viewer) return;
    const auto png = engine::Base64::Decode(CurrentUserReport->thumbnailBase64);
    if (!png) return;
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    if (!texture->LoadImage(*png)) return;
    // Read after LoadImage, because the texture was created at 1 by 1 and the sprite must cover
    // the loaded picture.
    const engine::Rect whole(0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
    auto sprite = engine::Sprite::Create(texture, whole, {0.5f, 0.5f});
    if (!sprite) return;
    // The viewer refers to its sprite by resource name, so the sprite is registered before the
    // name is assigned. The name is the same for every report; SetAllDirty asks for the redraw.
    engine::Resources::Register(kThumbnailSprite, sprite);
    viewer->m_sprite = kThumbnailSprite;
    viewer->SetAllDirty();
}

void UI_UserReportingScript::SubmitUserReport() {
    // Stops a second click during sending, and a submit with no report to send.
    if (isSubmitting || !CurrentUserReport) return;
    isSubmitting = true;
    engine::UserReport& report = *CurrentUserReport;
    report.summary = TextOf(SummaryInput);
    if (const auto* category = CategoryDropdown.Get()) {
        const std::string chosen = category->selectedText();
        report.dimensions.push_back({"Category", chosen});
        report.fields.push_back({"Category", chosen});
    }
    report.fields.push_back({"Description", TextOf(DescriptionInput)});
    report.fields.push_back({"EmailInput", TextOf(EmailInput)});
    // Comes after the texts were copied into the report; cleared earlier, the fields would be sent
    // empty.
    ClearForm();
    UserReportSubmitting.Invoke();
    // Sending may outlast this object, so both callbacks go through a handle and do nothing once
    // it is gone.
    engine::Handle<UI_UserReportingScript> self(this);
    engine::UserReportingClient::Current().SendUserReport(
        report,
        [self](float share) {
            auto* me = self.Get();
            if (auto* label = me ? me->ProgressText.Get() : nullptr)
                label->SetText(ProgressLabel(share));
        },
        [self](bool ok) {
            auto* me = self.Get();
            if (!me) return;
            if (!ok) {
                me->isShowingError = true;
                me->m_errorTimeLeft = kErrorSeconds;
            }
            // Sent or failed, the report is dropped. Both members are reset before the event
            // fires, so a listener already finds the submission over and can ask for a new report.
            me->CurrentUserReport.reset();
            me->isSubmitting = false;
            me->UserReportSent.Invoke(ok);
        });
}

void UI_UserReportingScript::CancelUserReport() {
    // Without a report State() no longer gives ShowingForm, so the next Update hides the form.
    CurrentUserReport.reset();
    ClearForm();
}

void UI_UserReportingScript::ClearForm() {
    for (auto* input : {SummaryInput.Get(), DescriptionInput.Get(), EmailInput.Get()})
        if (input) input->SetText("");
}

}  // namespace Game
