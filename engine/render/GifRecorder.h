#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Result.h"
#include "engine/render/GifEncoder.h"

namespace engine {

class Camera;
class RenderTexture;
class Settings;

// Records a camera into a short animated GIF. While recording it draws its camera into a fresh
// render texture at its frame rate, counted in scaled game time (so a headless run takes the
// same frames every time), reads each picture back and keeps the latest `capacity()` frames;
// the oldest goes when the buffer is full. The camera is drawn only here (it is marked to be
// drawn on request), so a headless run draws nothing while the recorder does not record.
// Saving hands the frames to a worker thread that encodes them with giflib into a file beside
// the final one and renames it: SavedFilePath() names the file only once it is complete.
// Main thread, apart from the encoding.
class GifRecorder : public Behaviour {
  public:
    enum class State { None, Recording, Paused, Saving };

    // Capture size in pixels, frame rate and buffer length; the deployment's settings may
    // change them ("gif.width", "gif.height", "gif.framesPerSecond", "gif.bufferSeconds").
    struct Options {
        int width = 256;
        int height = 256;
        int framesPerSecond = 15;
        float bufferSeconds = 5.0f;

        static constexpr int kMinSize = 16;
        static constexpr int kMaxSize = 1024;
        static constexpr int kMaxFramesPerSecond = 60;
        static constexpr float kMaxBufferSeconds = 30.0f;

        // How many frames the buffer holds (at least one).
        int capacity() const;
        // Why these options cannot be recorded with, or nothing when they can.
        Result<void> Check() const;
        // The defaults with the settings' entries over them; an entry of the wrong type or out
        // of range fails, naming the settings and the key.
        static Result<Options> FromSettings(const Settings& settings);
    };

    GifRecorder() = default;
    ~GifRecorder() override;

    // The camera recorded from (not owned; a camera that goes away is not drawn). SetCamera marks
    // it to be drawn on request only.
    void SetCamera(Camera* camera);
    Camera* camera() const { return m_camera.Get(); }

    // Options out of range are logged and leave the recorder refusing to record.
    void SetOptions(const Options& options);
    const Options& options() const { return m_options; }
    bool usable() const { return m_usable; }
    // Records nothing from now on (settings that cannot be used).
    void Disable() {
        m_usable = false;
        m_state = State::None;
    }

    // Where saved files go (created when a file is saved).
    std::filesystem::path folder;

    State state() const;
    bool IsRecording() const { return m_state == State::Recording; }
    // Starts or resumes taking frames; the next frame is taken at once.
    void Record();
    // Stops taking frames; the frames are kept.
    void Pause();
    // Encodes the frames (in recording order) on a worker thread into folder / fileName, each
    // shown 1 / framesPerSecond / speedRatio seconds. Nothing (logged) with no frames, while a
    // save runs, with a bad name, or when the folder cannot be made; the frames stay either way.
    void Save(float speedRatio, const std::string& fileName);
    // Waits for a running save to end (tools, tests, shut-down).
    void WaitForSave();
    // The file of the last save that completed, "" before that.
    std::string SavedFilePath() const;

    // The captured frames as textures, oldest first, and taking the oldest out (nullptr when
    // none is left).
    size_t FrameCount() const { return m_frames.size(); }
    std::vector<std::shared_ptr<RenderTexture>> Frames() const;
    std::shared_ptr<RenderTexture> DequeueFrame();
    // The RGB pixels of frame `index` (top row first), as they will be encoded.
    const GifFrame& FramePixels(size_t index) const { return m_frames.at(index).pixels; }

    // Takes one frame now, due or not, recording or not (tools, benchmarks); false when the
    // camera is missing, off or could not be drawn.
    bool CaptureNow() { return m_usable && Capture(); }

    // Takes a frame when one is due (after every Update, so the picture shows the frame's
    // final positions).
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct Captured {
        std::shared_ptr<RenderTexture> texture;
        GifFrame pixels;
    };
    bool Capture();
    void JoinWorker();

    Handle<Camera> m_camera;
    Options m_options;
    bool m_usable = true;
    State m_state = State::None;
    // Game seconds since recording started, and when the next frame is due.
    double m_elapsed = 0;
    double m_nextCapture = 0;
    int64_t m_framesTaken = 0;
    bool m_saidNoDrawing = false;
    std::deque<Captured> m_frames;

    std::thread m_worker;
    // Shared with the worker.
    struct Shared {
        std::mutex mutex;
        bool saving = false;
        std::string savedPath;
    };
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

}  // namespace engine
