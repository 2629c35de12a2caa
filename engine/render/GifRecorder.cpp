/*
 * Captures camera pictures at a steady rate into a bounded queue and saves that queue as a GIF in
 * the background. LateUpdate decides when a picture is due, Capture draws it and reads it back,
 * and m_frames holds each texture together with its pixels. Save copies the pixels into a worker
 * thread, so capturing can go on while the file is encoded. The two threads share only the Shared
 * block, whose mutex guards the saving flag and the saved path. JoinWorker has to run before
 * m_worker is assigned again or destroyed, since a std::thread that is still joinable would end
 * the program.
 */
#include "engine/render/GifRecorder.h"

#include <cmath>
#include <system_error>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PathResolver.h"
#include "engine/Settings.h"
#include "engine/SettingsKeys.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/GLBackend.h"

namespace engine {

namespace {

// Two frame times closer than this are one: the frame deltas add up in floats.
constexpr double kTimeSlack = 1e-6;

// A missing key gives the fallback, while any other read error is passed on, so a mistyped entry
// is not silently replaced by the default. The range is checked on the value as read, before it is
// narrowed to int.
Result<int> IntegerIn(const Settings& settings, const char* key, int fallback, int low, int high) {
    auto value = settings.Integer(key);
    if (!value) {
        if (value.kind() == ErrorKind::NotFound) return fallback;
        return value.error();
    }
    if (*value < low || *value > high) {
        return Fail(settings.source() + ": \"" + key + "\" is " + std::to_string(*value) +
                        ", outside " + std::to_string(low) + " to " + std::to_string(high),
                    ErrorKind::Malformed);
    }
    return static_cast<int>(*value);
}

}  // namespace

int GifRecorder::Options::capacity() const {
    // 15 frames a second for 5 s give 75. One frame a second for 0.3 s rounds to 0 and is raised
    // to 1, so that a new frame is not dropped as soon as it is stored.
    const long frames = std::lround(static_cast<double>(framesPerSecond) * bufferSeconds);
    return static_cast<int>(std::max(1L, frames));
}

Result<void> GifRecorder::Options::Check() const {
    auto bad = [](const std::string& what) {
        return Fail("GIF recorder: " + what, ErrorKind::Malformed);
    };
    if (width < kMinSize || width > kMaxSize || height < kMinSize || height > kMaxSize)
        return bad("a capture size of " + std::to_string(width) + " x " + std::to_string(height) +
                   " is outside " + std::to_string(kMinSize) + " to " + std::to_string(kMaxSize));
    if (framesPerSecond < 1 || framesPerSecond > kMaxFramesPerSecond)
        return bad(std::to_string(framesPerSecond) + " frames a second is outside 1 to " +
                   std::to_string(kMaxFramesPerSecond));
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(bufferSeconds > 0) || bufferSeconds > kMaxBufferSeconds)
        return bad("a buffer of " + std::to_string(bufferSeconds) + " s is outside (0, " +
                   std::to_string(kMaxBufferSeconds) + "]");
    return {};
}

Result<GifRecorder::Options> GifRecorder::Options::FromSettings(const Settings& settings) {
    Options options;
    auto width = IntegerIn(settings, SettingsKeys::kGifWidth, options.width, kMinSize, kMaxSize);
    if (!width) return width.error();
    auto height = IntegerIn(settings, SettingsKeys::kGifHeight, options.height, kMinSize, kMaxSize);
    if (!height) return height.error();
    auto rate = IntegerIn(settings, SettingsKeys::kGifFramesPerSecond, options.framesPerSecond, 1,
                          kMaxFramesPerSecond);
    if (!rate) return rate.error();
    options.width = *width;
    options.height = *height;
    options.framesPerSecond = *rate;
    // Read as a number rather than an integer, so fractions of a second are allowed. As with the
    // integers, only a missing key keeps the default.
    if (auto seconds = settings.Number(SettingsKeys::kGifBufferSeconds)) {
        if (!(*seconds > 0) || *seconds > kMaxBufferSeconds) {
            return Fail(settings.source() + ": \"" + SettingsKeys::kGifBufferSeconds + "\" is " +
                            std::to_string(*seconds) + ", outside (0, 30]",
                        ErrorKind::Malformed);
        }
        options.bufferSeconds = static_cast<float>(*seconds);
    } else if (seconds.kind() != ErrorKind::NotFound) {
        return seconds.error();
    }
    return options;
}

GifRecorder::~GifRecorder() {
    JoinWorker();
}

void GifRecorder::SetCamera(Camera* camera) {
    m_camera.Reset(camera);
    if (!camera) return;
    camera->drawOnRequest = true;
    // A target of the capture's size, so that the camera's aspect and pixel sizes are those of
    // the frames also between captures. It is never drawn into.
    if (m_usable)
        camera->targetTexture =
            std::make_shared<RenderTexture>(m_options.width, m_options.height, 24);
}

void GifRecorder::SetOptions(const Options& options) {
    auto checked = options.Check();
    // Refused options are not stored: m_options keeps its last accepted values, and Record and
    // CaptureNow do nothing until a later call passes the check.
    m_usable = checked.ok();
    if (!m_usable) {
        Log::Error(checked.why() + "; no GIF is recorded");
        m_state = State::None;
        return;
    }
    m_options = options;
    // The camera's idle target has to follow the new size, or its aspect would differ from that of
    // the frames. A shorter buffer then drops its oldest frames: going from 75 to 30 removes 45.
    if (auto* camera = m_camera.Get())
        camera->targetTexture =
            std::make_shared<RenderTexture>(m_options.width, m_options.height, 24);
    while (m_frames.size() > static_cast<size_t>(m_options.capacity())) m_frames.pop_front();
}

GifRecorder::State GifRecorder::state() const {
    // Recording takes precedence over a running save, so Saving is reported only while no frames
    // are being taken. The lock is needed because the worker clears the flag.
    if (m_state == State::Recording) return m_state;
    std::lock_guard lock(m_shared->mutex);
    return m_shared->saving ? State::Saving : m_state;
}

void GifRecorder::Record() {
    if (!m_usable || m_state == State::Recording) return;
    m_state = State::Recording;
    // With both clocks at zero the next LateUpdate captures at once. Frames from before a pause
    // stay in the buffer, and new ones follow them.
    m_elapsed = 0;
    m_nextCapture = 0;
}

void GifRecorder::Pause() {
    if (m_state == State::Recording) m_state = State::Paused;
}

void GifRecorder::LateUpdate() {
    if (m_state != State::Recording) return;
    // At 60 updates and 15 captures a second, every fourth update is due: four steps of 1/60 make
    // 1/15. The slack keeps a sum that falls just short from slipping to the fifth.
    if (m_elapsed + kTimeSlack >= m_nextCapture) {
        Capture();
        // Advances from the due time rather than from the current time, so small delays do not add
        // up and lower the rate. It moves on after a failed capture too.
        m_nextCapture += 1.0 / m_options.framesPerSecond;
        // A long frame takes one picture, not a burst of equal ones.
        if (m_nextCapture + kTimeSlack < m_elapsed) m_nextCapture = m_elapsed;
    }
    // Added after the capture test, so the first update after Record sees zero elapsed time.
    m_elapsed += Time::deltaTime();
}

bool GifRecorder::Capture() {
    Camera* camera = m_camera.Get();
    if (!camera || !camera->isActiveAndEnabled()) return false;
    // Each capture needs its own texture because the buffer keeps it; a reused one would make all
    // the stored textures show the latest picture.
    auto texture = std::make_shared<RenderTexture>(m_options.width, m_options.height, 24);
    texture->SetName("GifFrame/" + std::to_string(m_framesTaken));
    // The camera is lent the new texture for one drawing and gets its old target back before any
    // failure is handled, so no exit leaves it pointing at a capture.
    auto previous = std::exchange(camera->targetTexture, texture);
    const bool drawn = RenderPipeline::RenderCamera(*camera);
    camera->targetTexture = std::move(previous);
    GifFrame pixels{m_options.width, m_options.height, {}};
    // Pixels are read back only if the drawing succeeded. A failure is logged once per recorder,
    // as it could otherwise repeat at every due frame.
    if (!drawn || !GLBackend::ReadRGB(*texture, pixels.rgb)) {
        if (!m_saidNoDrawing) {
            Log::Error("GIF recorder: the camera \"" + camera->gameObject()->GetName() +
                       "\" could not be drawn; no frames are taken");
            m_saidNoDrawing = true;
        }
        return false;
    }
    texture->MarkGpuNewer();
    ++m_framesTaken;
    m_frames.push_back({std::move(texture), std::move(pixels)});
    while (m_frames.size() > static_cast<size_t>(m_options.capacity())) m_frames.pop_front();
    return true;
}

std::vector<std::shared_ptr<RenderTexture>> GifRecorder::Frames() const {
    std::vector<std::shared_ptr<RenderTexture>> textures;
    textures.reserve(m_frames.size());
    // The list shares ownership, so a texture in it stays valid after the buffer has dropped its
    // frame.
    for (const auto& frame : m_frames) textures.push_back(frame.texture);
    return textures;
}

std::shared_ptr<RenderTexture> GifRecorder::DequeueFrame() {
    if (m_frames.empty()) return nullptr;
    // The frame's pixels go with its entry, so a frame taken out here is missing from later saves.
    auto texture = std::move(m_frames.front().texture);
    m_frames.pop_front();
    return texture;
}

void GifRecorder::Save(float speedRatio, const std::string& fileName) {
    if (m_frames.empty()) {
        Log::Info("GIF recorder: no frames recorded; nothing to save");
        return;
    }
    // NaN fails the first test and infinity the second.
    if (!(speedRatio > 0) || !std::isfinite(speedRatio)) {
        Log::Error("GIF recorder: a speed ratio of " + std::to_string(speedRatio) +
                   " is not above 0; nothing saved");
        return;
    }
    // The name is resolved before anything on disk is touched, so a refused one creates no folder.
    auto target = PathResolver(folder).Resolve(fileName);
    if (!target) {
        Log::Error("GIF recorder: the file name \"" + fileName + "\" is refused: " + target.why());
        return;
    }
    {
        // Only Save sets the flag, and it runs on the main thread, so a false seen here still
        // holds after the lock is released.
        std::lock_guard lock(m_shared->mutex);
        if (m_shared->saving) {
            Log::Warning("GIF recorder: a save is still running; " + fileName + " is not saved");
            return;
        }
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        Log::Error("GIF recorder: the folder " + folder.string() + " cannot be made: " +
                   (error ? error.message() : "not a folder") + "; no GIF is saved");
        return;
    }
    // The last worker may have cleared its flag but not yet been joined. Assigning to m_worker
    // without this would end the program.
    JoinWorker();
    std::vector<GifFrame> frames;
    frames.reserve(m_frames.size());
    // Copies the pixels, so later captures can change m_frames without affecting the file being
    // encoded.
    for (const auto& frame : m_frames) frames.push_back(frame.pixels);
    const int delay = GifEncoder::DelayCentiseconds(m_options.framesPerSecond, speedRatio);
    {
        std::lock_guard lock(m_shared->mutex);
        // Set before the thread starts, so that state() and a second Save see the running save at
        // once.
        m_shared->saving = true;
    }
    // The worker holds its own copies and a share of m_shared, and never uses the recorder itself.
    m_worker = std::thread([shared = m_shared, file = *target, frames = std::move(frames), delay] {
        auto aside = file;
        aside += ".part";
        auto written = GifEncoder::Write(aside, frames, delay);
        std::error_code renameError;
        // Both names are in the same folder, so the rename needs no copying, and the final name
        // never shows a half-written file.
        if (written) std::filesystem::rename(aside, file, renameError);
        if (!written) {
            Log::Error("GIF recorder: " + written.why());
        } else if (renameError) {
            // The message is taken first because the removal below overwrites the error code.
            const std::string why = renameError.message();
            std::filesystem::remove(aside, renameError);
            Log::Error("GIF recorder: " + file.string() + " could not take its place: " + why);
            written = Fail(why);
        }
        // The flag and the path change under one lock, after the file has its final name. A failed
        // save leaves the earlier path in place.
        std::lock_guard lock(shared->mutex);
        shared->saving = false;
        if (written) shared->savedPath = file.string();
    });
}

void GifRecorder::WaitForSave() {
    JoinWorker();
}

std::string GifRecorder::SavedFilePath() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->savedPath;
}

void GifRecorder::OnDestroy() {
    JoinWorker();
}

void GifRecorder::JoinWorker() {
    // The check makes repeated calls harmless, as happens when OnDestroy is followed by the
    // destructor.
    if (m_worker.joinable()) m_worker.join();
}

}  // namespace engine
