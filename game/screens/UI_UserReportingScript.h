#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/report/UserReport.h"
#include "engine/report/UserReportingClient.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace Game {

enum class UserReportingPlatformType : int32_t { Default = 0, Async = 1 };
enum class UserReportingState : int32_t {
    Idle = 0,
    CreatingUserReport = 1,
    ShowingForm = 2,
    SubmittingForm = 3
};

// The problem-report form: it drives the report client (engine::UserReportingClient) and the
// form's three canvases. CreateUserReport asks for two screenshots and a new report, which the
// form then shows; SubmitUserReport sends what the player wrote with it (to the endpoint of the
// settings, else the data folder's outbox) behind the submitting popup; a failed send shows the
// error popup for 10 s. Its parts are found by name under its object when it wakes
// ("UserReportForm" with "Summary", "Description", "Email", "Category", "Thumbnail", "Upload",
// "Cancel"; "SubmittingPopup" with "Progress"; "ErrorPopup"); the report button is the settings
// window's, set by it. Main thread; the client's callbacks come through its updater, run here
// every frame.
class UI_UserReportingScript : public engine::Behaviour {
  public:
    // Seconds the error popup stays (unscaled frame time).
    static constexpr float kErrorSeconds = 10.0f;
    static constexpr int kLargeScreenshot = 2048;
    static constexpr int kSmallScreenshot = 512;
    // The resource the thumbnail's sprite is registered under.
    static constexpr const char* kThumbnailSprite = "UserReporting/Thumbnail";
    // What a category drop-down without options of its own offers.
    static constexpr std::array<const char*, 4> kDefaultCategories = {"Gameplay", "Audio",
                                                                      "Graphics", "Other"};

    engine::Handle<engine::InputField> SummaryInput, DescriptionInput, EmailInput;
    engine::Handle<engine::Dropdown> CategoryDropdown;
    engine::Handle<engine::Image> ThumbnailViewer;
    engine::Handle<engine::Text> ProgressText;
    engine::Handle<engine::Button> UploadButton, UserReportButton, CancelButton;
    engine::Handle<engine::GameObject> UserReportForm, SubmittingPopup, ErrorPopup;

    bool IsHotkeyEnabled = true;
    bool IsInSilentMode = false;
    bool IsSelfReporting = false;
    bool SendEventsToAnalytics = false;
    UserReportingPlatformType UserReportingPlatform = UserReportingPlatformType::Default;

    std::optional<engine::UserReport> CurrentUserReport;
    bool isCreatingUserReport = false;
    bool isSubmitting = false;
    bool isShowingError = false;
    // Raised when a submission starts.
    engine::Event<> UserReportSubmitting;
    // Raised when a send ends, with whether the report arrived (the command line's report).
    engine::Event<bool> UserReportSent;
    engine::UserReportingUpdater userReportingUpdater;

    void Awake() override;
    void Start() override;
    void Update() override;

    void CreateUserReport();
    void SubmitUserReport();
    void CancelUserReport();
    void ClearForm();
    bool IsSubmitting() const { return isSubmitting; }
    UserReportingState State() const;
    engine::UserReportingClientConfiguration GetConfiguration() const { return {}; }
    // Seconds the error popup still shows.
    float errorTimeLeft() const { return m_errorTimeLeft; }

    // The "Platform.Version" dimension of a report: "{0}.{1}" of its device's "Platform" and
    // "Version" ("Unknown" and "0.0" when missing).
    static std::string PlatformVersion(const engine::UserReport& report);
    // The upload share as the progress label shows it ("{0:P}": 0.5 reads "50.00%").
    static std::string ProgressLabel(float share);

  private:
    void OnReportCreated(engine::UserReport report);
    void SetThumbnail();
    void Bind();

    float m_errorTimeLeft = 0.0f;
    bool m_bound = false;
};

}  // namespace Game
