#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Block.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/Vector.h"
#include "engine/render/Camera.h"
#include "gamesystem/ComponentLifeCycle.h"

namespace engine {
class GifRecorder;
class RawImage;
class Routine;
}  // namespace engine

namespace Game {

// Records a five-second GIF of each run from a camera of its own, placed at one of its
// viewpoints, so that the result page can loop it as a preview and the share button can send
// the saved file. The frames, the encoding and the file are the recorder's (a GifRecorder on
// this object); this component decides when to record, from where and for how long, and plays
// the preview. The GIF camera and the logo in front of it are children of this object, so both
// move with it. Main thread only.
class GifManager : public QuillbeamGames::GameSystem::ComponentLifeCycle {
  public:
    struct CameraPreset {
        engine::Vector3 position;  // world
        engine::Vector3 rotation;  // local Euler angles, degrees
        bool lookAtPlayer = false;
    };

    // Game seconds a recording lasts.
    static constexpr float kRecordSeconds = 5.0f;
    // The saved file plays this many times as fast as it was recorded.
    static constexpr float kSpeedRatio = 1.1f;
    // The logo sits this far in front of the GIF camera, at this viewport point (lower left).
    static constexpr float kLogoDistance = 20.0f;
    static constexpr engine::Vector2 kLogoViewport{0.2f, 0.2f};
    // The texture id the preview's raw image shows; the shown frame is registered under it.
    static constexpr const char* kPreviewTextureId = "GifPreview";
    // The folder of saved GIFs under the data folder.
    static constexpr const char* kFolderName = "gif";

    // Editor references.
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::GameObject> logoObject;
    engine::Handle<engine::Transform> lookAtTarget;
    std::vector<CameraPreset> cameraPresets;

    // Run-time state.
    engine::GifRecorder* recorder = nullptr;
    // The viewpoint of the latest recording; none before the first one.
    std::optional<CameraPreset> currentCameraPreset;
    std::shared_ptr<engine::Routine> gifRoutine;
    float timePerFrame = 0.0f;

    // The recorder beside this component (its options from the settings, its folder the data
    // folder's "gif/"); the camera off.
    void Init() override;
    // Places the logo in front of the camera.
    void Start() override;
    // Turns to the rider while the latest viewpoint asks for it.
    void Update() override;

    // Starts a five-second recording from a random viewpoint, unless the effects level is 0 or
    // less, a recording is on ("Is already recording" logged) or there is no viewpoint (logged).
    void StartRecord();
    // Saves the frames as the run's GIF (played 1.1 times as fast), under a name made from the
    // wall clock.
    void SaveRecord();
    // Drops every recorded frame.
    void ResetGif();
    bool IsGifAvailable() const;
    // The saved GIF's path, "" until its file is complete.
    std::string GetGifPath() const;

    // Loops the recorded frames on `rawImage` until stopped (see PreviewRoutine).
    void StartPreviewGif(engine::RawImage* rawImage, std::function<void()> OnLoadStart,
                         std::function<void()> OnLoadFinish);
    void StopPreviewGif();

    // The file name a save at `unixMillis` gets: "Run_YYYYMMDD_HHMMSS_mmm.gif" (UTC).
    static std::string MakeFileName(int64_t unixMillis);

  private:
    static engine::Block StopRoutine(engine::Handle<GifManager> self);
    static engine::Block PreviewRoutine(engine::Handle<GifManager> self,
                                        engine::Handle<engine::RawImage> image,
                                        std::function<void()> OnLoadStart,
                                        std::function<void()> OnLoadFinish);
    void LookAtTarget();

    std::shared_ptr<engine::Routine> m_stopRoutine;
};

}  // namespace Game
