#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/report/UserReport.h"

namespace engine {

class ServiceWorker;

// How the client collects a report.
struct UserReportingClientConfiguration {
    // Screenshots kept for the next report; older ones are dropped first.
    int maximumScreenshots = 10;
    // Seconds a send or a ping may take before it counts as failed.
    double timeoutSeconds = 30.0;
};

// The problem-report service's client: it takes screenshots of the screen, makes reports with
// the device's metadata and sends them. With a report endpoint in the settings
// (SettingsKeys::kReportsEndpoint, http or https) a report is POSTed there as JSON on the
// client's worker thread; without one it is written to the data folder's "outbox/" as one JSON
// file (written aside, then renamed). Callbacks run on the main thread inside Update, which the
// owner runs once per frame (through a UserReportingUpdater). Neither the player's e-mail nor
// any screenshot is ever logged. Main thread, but for the worker's own transfer.
class UserReportingClient {
  public:
    static constexpr const char* kOutboxFolder = "outbox";

    UserReportingClient();
    ~UserReportingClient();
    UserReportingClient(const UserReportingClient&) = delete;
    UserReportingClient& operator=(const UserReportingClient&) = delete;

    // The process's client, made on first use; Reset drops it (tests, a reload).
    static UserReportingClient& Current();
    static void Reset();

    // Takes the configuration and reads the project id and the endpoints from the current
    // settings. An endpoint that is not http(s) is logged and not used (reports go to the
    // outbox, no ping is sent). `async` picks the asynchronous platform, which this client
    // always is: both variants send off the main thread.
    void Configure(const UserReportingClientConfiguration& configuration, bool async);
    bool configured() const { return m_configured; }
    const std::string& projectIdentifier() const { return m_projectId; }
    // Empty when reports go to the outbox.
    const std::string& endpoint() const { return m_endpoint; }

    // Copied from the form every frame; kept in the report's metadata.
    bool IsSelfReporting = false;
    bool SendEventsToAnalytics = false;

    // Asks for a screenshot of the screen that fits in maxWidth x maxHeight pixels (aspect kept,
    // never enlarged); it is taken from the next frame drawn, in a later Update.
    void TakeScreenshot(int maxWidth, int maxHeight);
    // Makes a new report once the screenshots asked for are taken; `callback` gets it in Update.
    void CreateUserReport(std::function<void(UserReport)> callback);
    // Sends `report` (to the endpoint, else the outbox). `progress` gets the upload share (0 to
    // 1) in Update while it goes; `done` gets whether it arrived, once.
    void SendUserReport(UserReport report, std::function<void(float)> progress,
                        std::function<void(bool)> done);
    // Posts the JSON text "Ping" to the ping endpoint; the answer is ignored.
    void SendPing();

    // Runs what is due: screenshots, new reports, progress and finished sends. Main thread.
    void Update();
    // Blocks until the worker has finished every transfer started (tests, tools); the callbacks
    // still wait for Update.
    void WaitIdle();

    // Where the last finished send went: the outbox file, or the endpoint; empty before one.
    const std::string& lastDestination() const { return m_lastDestination; }

    // The device metadata each report carries ("Platform", "Version", ...).
    std::vector<UserReportNamedValue> DeviceMetadata() const;

  private:
    struct PendingShot {
        int maxWidth, maxHeight, frame;
        int drawnBefore;  // RenderPipeline::framesDrawn() when asked
    };
    struct Sending {
        std::function<void(float)> progress;
        std::function<void(bool)> done;
        std::atomic<float> upload{0.0f};
        std::atomic<bool> finished{false};
        bool ok = false;
        std::string destination;
    };

    void Capture(const PendingShot& shot);
    bool WriteToOutbox(const UserReport& report, Sending& sending);
    std::string NewIdentifier();

    UserReportingClientConfiguration m_configuration;
    bool m_configured = false;
    std::string m_projectId;
    std::string m_endpoint;
    std::string m_pingEndpoint;
    std::vector<PendingShot> m_pendingShots;
    std::vector<UserReportScreenshot> m_screenshots;
    std::vector<std::function<void(UserReport)>> m_pendingReports;
    std::vector<std::shared_ptr<Sending>> m_sending;
    std::string m_lastDestination;
    int m_reportCount = 0;
    std::unique_ptr<ServiceWorker> m_worker;  // last: joined first
};

// The client's per-frame updater: reset at the start of a frame, then run once.
class UserReportingUpdater {
  public:
    void Reset() { m_ran = false; }
    // Runs the client's Update the first time after a Reset; false once it ran.
    bool MoveNext();

  private:
    bool m_ran = false;
};

}  // namespace engine
