/*
 * Collects screenshots and device data into problem reports and sends them to a service or,
 * without an endpoint, writes them to an outbox folder. TakeScreenshot and CreateUserReport only
 * queue requests; Update, called once a frame, captures the due shots, then builds the reports,
 * then tells senders how far they are. Posts run on a worker that shares one Sending record per
 * report with Update, so the progress and done callbacks run inside Update and not on the worker.
 * Configure has to come before sending, since it reads the project, the endpoints and the
 * time-out.
 */
#include "engine/report/UserReportingClient.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/RuntimePlatform.h"
#include "engine/Settings.h"
#include "engine/SettingsKeys.h"
#include "engine/Texture2D.h"
#include "engine/WallClock.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/report/Base64.h"
#include "engine/report/HttpPost.h"
#include "engine/services/ServiceWorker.h"
#include "engine/services/StoreFile.h"
#include "engine/ui/Screen.h"

#ifndef RIDER_ENGINE_VERSION
#define RIDER_ENGINE_VERSION "0.0"
#endif

namespace engine {

namespace {

// Holds the one shared client. After Reset empties it, the next call to Current makes a new
// client, which needs Configure again.
std::unique_ptr<UserReportingClient>& Instance() {
    static std::unique_ptr<UserReportingClient> instance;
    return instance;
}

int FrameNow() {
    const Engine* e = Engine::TryCurrent();
    return e ? e->frameCount() : 0;
}

// An endpoint from the settings: empty when missing; refused (logged, empty) when not http(s).
std::string EndpointSetting(const Settings& settings, const char* key) {
    const auto value = settings.OptionalString(key);
    if (!value || value->empty()) return {};
    if (!HttpPost::IsHttpUrl(*value)) {
        Log::Warning("Problem reports: " + settings.source() + ": " + key +
                     " is not an http:// or https:// address and is not used; reports go to the "
                     "outbox");
        return {};
    }
    return *value;
}

std::string TwoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// "20261227T215900Z" of the wall clock's time.
std::string UtcStamp(int64_t millis) {
    // Whole seconds only. gmtime_r fills the caller's own tm, and its years count from 1900 and
    // its months from 0: tm_year 126 and tm_mon 11 give "202612".
    const std::time_t t = static_cast<std::time_t>(millis / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return std::to_string(tm.tm_year + 1900) + TwoDigits(tm.tm_mon + 1) + TwoDigits(tm.tm_mday) +
           "T" + TwoDigits(tm.tm_hour) + TwoDigits(tm.tm_min) + TwoDigits(tm.tm_sec) + "Z";
}

}  // namespace

UserReportingClient::UserReportingClient() : m_worker(std::make_unique<ServiceWorker>()) {}

// Transfers that end here no longer reach their done callbacks, because only Update calls those.
UserReportingClient::~UserReportingClient() {
    m_worker.reset();  // finishes the transfers under way before the rest goes
}

UserReportingClient& UserReportingClient::Current() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<UserReportingClient>();
    return *instance;
}

void UserReportingClient::Reset() {
    Instance().reset();
}

void UserReportingClient::Configure(const UserReportingClientConfiguration& configuration,
                                    bool /*async*/) {
    m_configuration = configuration;
    // A limit of at least 1 means that Capture, which drops the oldest shots beyond it, keeps the
    // one it has just added.
    m_configuration.maximumScreenshots = std::max(1, configuration.maximumScreenshots);
    const Settings& settings = Settings::Current();
    m_projectId = settings.OptionalString(SettingsKeys::kReportsProjectId).value_or("");
    m_endpoint = EndpointSetting(settings, SettingsKeys::kReportsEndpoint);
    m_pingEndpoint = EndpointSetting(settings, SettingsKeys::kReportsPingEndpoint);
    if (settings.Has(SettingsKeys::kReportsTimeoutSeconds)) {
        const auto timeout = settings.Number(SettingsKeys::kReportsTimeoutSeconds);
        // Infinity passes the test against 0 but has no valid conversion to the whole milliseconds
        // that HttpPost::Send needs, hence the isfinite check.
        if (timeout && std::isfinite(*timeout) && *timeout > 0.0)
            m_configuration.timeoutSeconds = *timeout;
        else
            Log::Warning("Problem reports: " + settings.source() + ": " +
                         SettingsKeys::kReportsTimeoutSeconds +
                         " is not a number of seconds above 0; 30 s are used");
    }
    m_configured = true;
}

// Read anew for each report, so the screen size is the one at the time Update builds it. The dpi
// is rounded: 95.6 becomes "96".
std::vector<UserReportNamedValue> UserReportingClient::DeviceMetadata() const {
    return {
        {"Platform", RuntimePlatformName(Platform::Current())},
        {"Version", RIDER_ENGINE_VERSION},
        {"ScreenWidth", std::to_string(Screen::width())},
        {"ScreenHeight", std::to_string(Screen::height())},
        {"ScreenDpi", std::to_string(static_cast<int>(std::lround(Screen::dpi())))},
        {"IsSelfReporting", IsSelfReporting ? "True" : "False"},
        {"SendEventsToAnalytics", SendEventsToAnalytics ? "True" : "False"},
    };
}

void UserReportingClient::TakeScreenshot(int maxWidth, int maxHeight) {
    if (maxWidth < 1 || maxHeight < 1) return;
    // The frame number and the count of drawn frames are noted now; Update compares both with
    // later values to tell when a newer picture exists.
    m_pendingShots.push_back({maxWidth, maxHeight, FrameNow(), RenderPipeline::framesDrawn()});
    RenderPipeline::RequestScreen();
}

void UserReportingClient::CreateUserReport(std::function<void(UserReport)> callback) {
    // Update calls the queued callbacks without a check, and calling an empty std::function
    // throws, so empty ones are left out here.
    if (callback) m_pendingReports.push_back(std::move(callback));
}

void UserReportingClient::Capture(const PendingShot& shot) {
    const int sw = ScreenPixels::width(), sh = ScreenPixels::height();
    // Without a screen picture the shot is dropped, not queued again, so a waiting report goes
    // ahead without it.
    if (sw < 1 || sh < 1) return;
    // One scale for both sides keeps the proportions, and the 1.0 stops enlarging. A 1920x1080
    // screen asked for at 960x960 gives min(1, 0.5, 0.89) = 0.5, so 960x540.
    const double scale = std::min({1.0, double(shot.maxWidth) / sw, double(shot.maxHeight) / sh});
    // A very flat or narrow screen could round down to 0 on its short side, hence the minimum of
    // 1.
    const int w = std::max(1, static_cast<int>(std::floor(sw * scale)));
    const int h = std::max(1, static_cast<int>(std::floor(sh * scale)));
    Texture2D picture(w, h, TextureFormat::RGBA32, false);
    std::vector<Color> pixels(static_cast<size_t>(w) * h);
    // Each target pixel averages the screen pixels whose centres fall in its footprint.
    for (int y = 0; y < h; ++y) {
        // Neighbouring footprints share their bounds, so no row is skipped or counted twice: 5
        // rows into 2 gives rows 0-1 and 2-4. The max keeps at least one row, so n below is never
        // 0.
        const int y0 = y * sh / h, y1 = std::max(y0 + 1, (y + 1) * sh / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * sw / w, x1 = std::max(x0 + 1, (x + 1) * sw / w);
            float r = 0, g = 0, b = 0, a = 0;
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    const Color c = ScreenPixels::GetPixel(xx, yy);
                    r += c.r, g += c.g, b += c.b, a += c.a;
                }
            const float n = float((y1 - y0) * (x1 - x0));
            pixels[static_cast<size_t>(y) * w + x] = Color(r / n, g / n, b / n, a / n);
        }
    }
    picture.SetPixels(pixels);
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    m_screenshots.push_back({shot.frame, w, h, Base64::Encode(png)});
    while (static_cast<int>(m_screenshots.size()) > m_configuration.maximumScreenshots)
        m_screenshots.erase(m_screenshots.begin());
}

// The stamp only resolves seconds, so the counter tells apart reports made within the same second.
// It belongs to this client and does not carry over to a new one.
std::string UserReportingClient::NewIdentifier() {
    return UtcStamp(WallClock::NowUnixMillis()) + "-" + std::to_string(++m_reportCount);
}

// Tries each step in turn and logs the first that fails. The destination is set only after the
// file is written.
bool UserReportingClient::WriteToOutbox(const UserReport& report, Sending& sending) {
    if (!DataFolder::Writable()) {
        Log::Warning("Problem reports: the data folder takes no writes; the report is not kept");
        return false;
    }
    const auto folder = DataFolder::Resolve(kOutboxFolder);
    if (!folder) {
        Log::Warning("Problem reports: the outbox is refused: " + folder.why());
        return false;
    }
    std::error_code ec;
    // A folder that exists already is no error here, so later reports pass as the first did.
    std::filesystem::create_directories(*folder, ec);
    if (ec) {
        Log::Warning("Problem reports: the outbox " + folder->string() +
                     " cannot be made: " + ec.message());
        return false;
    }
    std::filesystem::path file = *folder / (report.identifier + ".json");
    // An identifier can come up again after the client was made anew, so a taken name gets "-2",
    // then "-3", and the earlier report is not overwritten.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = *folder / (report.identifier + "-" + std::to_string(n) + ".json");
    const auto written = StoreFile::WriteAtomically(file, report.ToJson());
    if (!written) {
        Log::Warning("Problem reports: the report could not be written to " + file.string() + ": " +
                     written.why());
        return false;
    }
    sending.destination = file.string();
    return true;
}

// Takes the report by value and returns without waiting for a post. Neither callback runs in here,
// not even when the outbox write is already over; the next Update delivers the result.
void UserReportingClient::SendUserReport(UserReport report, std::function<void(float)> progress,
                                         std::function<void(bool)> done) {
    auto sending = std::make_shared<Sending>();
    sending->progress = std::move(progress);
    sending->done = std::move(done);
    m_sending.push_back(sending);
    if (m_endpoint.empty()) {
        sending->ok = WriteToOutbox(report, *sending);
        sending->upload = 1.0f;
        sending->finished = true;
        return;
    }
    HttpPost::Request request;
    request.url = m_endpoint;
    request.contentType = "application/json";
    request.body = report.ToJson();
    request.timeoutSeconds = m_configuration.timeoutSeconds;
    // The progress hook holds the record weakly; the job posted below owns it for as long as the
    // transfer runs.
    std::weak_ptr<Sending> weak = sending;
    request.progress = [weak](float up, float) {
        if (auto s = weak.lock()) s->upload = up;
    };
    sending->destination = m_endpoint;
    // The job captures the record and the request but not the client, so it touches no client
    // members from the worker thread.
    m_worker->Post([sending, request = std::move(request)] {
        const auto status = HttpPost::Send(request);
        // The answer's text is the service's, never the report's: it may be logged.
        if (!status)
            Log::Warning("Problem reports: the report was not sent: " + status.why());
        else if (*status < 200 || *status >= 300)
            Log::Warning("Problem reports: the service answered " + std::to_string(*status));
        // Only 200 to 299 counts as sent: 204 does, while a redirect such as 302 does not.
        sending->ok = status && *status >= 200 && *status < 300;
        if (sending->ok) sending->upload = 1.0f;
        // Set last, because Update reads ok only after it has seen finished.
        sending->finished = true;
    });
}

void UserReportingClient::SendPing() {
    if (m_pingEndpoint.empty()) return;
    HttpPost::Request request;
    request.url = m_pingEndpoint;
    request.contentType = "application/json";
    // The inner quotes belong to the body: a bare JSON string. The outcome is ignored, so a failed
    // ping leaves no log line from here.
    request.body = "\"Ping\"";
    request.timeoutSeconds = m_configuration.timeoutSeconds;
    m_worker->Post([request = std::move(request)] { (void)HttpPost::Send(request); });
}

void UserReportingClient::Update() {
    const int frame = FrameNow();
    const bool hasEngine = Engine::TryCurrent() != nullptr;
    // A screenshot is read from a frame drawn after it was asked for; without OpenGL nothing is
    // drawn, and the screen is read two frames on (the frame asked for has then ended).
    std::vector<PendingShot> waiting;
    for (const auto& shot : m_pendingShots) {
        const bool drawn = RenderPipeline::framesDrawn() > shot.drawnBefore;
        // Asked for in frame 10 with nothing drawn since, a shot waits through frame 11 and is
        // taken in 12. Without an engine FrameNow stays 0 and would never get there, so the shot
        // is taken at once.
        if (hasEngine && !drawn && frame < shot.frame + 2)
            waiting.push_back(shot);
        else
            Capture(shot);
    }
    m_pendingShots = std::move(waiting);
    // Reports wait until no shot is pending, so a screenshot asked for just before a report is
    // part of it.
    if (m_pendingShots.empty() && !m_pendingReports.empty()) {
        // The queue is moved out first, so a callback may call CreateUserReport again; that
        // request waits for the next Update.
        auto callbacks = std::move(m_pendingReports);
        m_pendingReports.clear();
        for (auto& callback : callbacks) {
            UserReport report;
            report.identifier = NewIdentifier();
            report.projectIdentifier = m_projectId;
            report.createdAtMillis = WallClock::NowUnixMillis();
            report.deviceMetadata = DeviceMetadata();
            report.screenshots = m_screenshots;
            const UserReportScreenshot* smallest = nullptr;
            // The smallest is judged by area, and the strict comparison keeps the earliest of
            // equals. The pointer looks into this report, so its text is copied before the report
            // is moved away.
            for (const auto& s : report.screenshots)
                if (!smallest || s.width * s.height < smallest->width * smallest->height)
                    smallest = &s;
            if (smallest) report.thumbnailBase64 = smallest->pngBase64;
            callback(std::move(report));
        }
        // Every report of this round got its own copy of the shots; the next round starts without
        // them.
        m_screenshots.clear();
    }
    // Works on a copy, since the loop erases from m_sending and a callback may add to it through
    // SendUserReport.
    auto sending = m_sending;
    for (const auto& s : sending) {
        if (s->progress) s->progress(s->upload.load());
        if (!s->finished) continue;
        // The record leaves the list before done runs, so a later Update does not report it a
        // second time.
        m_sending.erase(std::find(m_sending.begin(), m_sending.end(), s));
        if (s->ok) m_lastDestination = s->destination;
        if (s->done) s->done(s->ok);
    }
}

// Waits for the worker only; done callbacks still need an Update afterwards.
void UserReportingClient::WaitIdle() {
    m_worker->WaitIdle();
}

// One step long: the first call runs Update and returns true, the next returns false and does
// nothing.
bool UserReportingUpdater::MoveNext() {
    if (m_ran) return false;
    m_ran = true;
    UserReportingClient::Current().Update();
    return true;
}

}  // namespace engine
