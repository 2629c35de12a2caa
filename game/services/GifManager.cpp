/*
 * Captures a few seconds of play through a GIF recorder on the same object, then saves the clip or
 * loops it on an image. Init has to run first, since it finds the recorder; without one,
 * recording, saving and resetting return at once. StartRecord picks a viewpoint, starts the
 * recorder and leaves a timed coroutine to pause it. The recorder's queue of frames is the shared
 * state: saving and the preview read it, and ResetGif empties it.
 */
#include "game/services/GifManager.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/DataAsset.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/GifRecorder.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "game/SettingController.h"
#include "utility/singletons/Yielders.h"

namespace Game {

namespace {

constexpr double kRadToDeg = 57.29577951308232;

// The rotation that turns +z (the camera's forward) towards `direction`, +y kept up.
engine::Quaternion LookRotation(const engine::Vector3& direction) {
    // The length of the direction on the ground plane. Measuring pitch against it keeps yaw and
    // pitch independent; straight up or down it is 0, which atan2 still accepts.
    const double flat = std::sqrt(static_cast<double>(direction.x) * direction.x +
                                  static_cast<double>(direction.z) * direction.z);
    const float yaw = static_cast<float>(std::atan2(direction.x, direction.z) * kRadToDeg);
    // The minus sign makes a downward look a positive pitch: direction (0, -1, 1) has flat 1 and
    // gives atan2(1, 1), 45 degrees, with yaw 0.
    const float pitch = static_cast<float>(std::atan2(-direction.y, flat) * kRadToDeg);
    return engine::Quaternion::Euler(pitch, yaw, 0.0f);
}

}  // namespace

void GifManager::Init() {
    recorder = GetComponent<engine::GifRecorder>();
    // Seconds each preview frame stays up, about 16.5 frames a second. It paces only
    // PreviewRoutine.
    timePerFrame = 0.060606062f;
    if (auto* cam = camera.Get()) cam->SetEnabled(false);
    if (!recorder) {
        engine::Log::Error("GifManager: no GIF recorder beside it; no run is recorded");
        return;
    }
    recorder->folder = engine::DataFolder::Root() / kFolderName;
    if (auto options = engine::GifRecorder::Options::FromSettings(engine::Settings::Current())) {
        recorder->SetOptions(*options);
    } else {
        engine::Log::Error(options.why() + "; no GIF is recorded");
        recorder->Disable();
    }
    recorder->SetCamera(camera.Get());
}

void GifManager::Start() {
    auto* cam = camera.Get();
    auto* logo = logoObject.Get();
    if (!cam || !logo) return;
    // ScreenToWorldPoint3 is given pixels, so the viewport fractions are scaled by the camera's
    // size: a 400 x 300 picture gives the point (80, 60) at depth 20.
    const engine::Vector3 screen{kLogoViewport.x * cam->pixelWidth(),
                                 kLogoViewport.y * cam->pixelHeight(), kLogoDistance};
    logo->transform()->SetPosition(cam->ScreenToWorldPoint3(screen));
}

void GifManager::Update() {
    LookAtTarget();
}

void GifManager::LookAtTarget() {
    // Before the first recording there is no viewpoint to follow.
    if (!currentCameraPreset || !currentCameraPreset->lookAtPlayer) return;
    auto* target = lookAtTarget.Get();
    if (!target) return;
    const engine::Vector3 direction = target->position() - transform()->position();
    // A target exactly at this object's position gives no direction, so the present rotation
    // stays.
    if (direction.x == 0 && direction.y == 0 && direction.z == 0) return;
    transform()->SetRotation(LookRotation(direction));
}

// The checks come before any change, so a refused call leaves the current viewpoint and a running
// recording as they were.
void GifManager::StartRecord() {
    if (SettingController::GetSetting(SettingController::IntSetting::VFXInt) <= 0) return;
    if (!recorder) return;
    if (recorder->IsRecording()) {
        engine::Log::Info("Is already recording");
        return;
    }
    if (cameraPresets.empty()) {
        engine::Log::Warning("GifManager: no camera viewpoints; nothing is recorded");
        return;
    }
    // The result is used directly as an index, so the upper bound must be exclusive: three
    // viewpoints give 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(cameraPresets.size()));
    currentCameraPreset = cameraPresets[static_cast<size_t>(index)];
    transform()->SetPosition(currentCameraPreset->position);
    transform()->SetLocalEulerAngles(currentCameraPreset->rotation);
    // Turns to the rider at once, so that the recording does not begin with the preset's own
    // angles while waiting for the next Update.
    LookAtTarget();
    recorder->Record();
    // A stop routine left from an earlier recording would pause this one before its time, so it is
    // cancelled first.
    if (m_stopRoutine) StopCoroutine(m_stopRoutine);
    m_stopRoutine = StartCoroutine(StopRoutine(engine::Handle<GifManager>(this)));
}

// Keeps the GIF camera on just for the length of the recording. The recorder is paused before the
// camera goes off, and its frames stay queued for SaveRecord and the preview.
engine::Block GifManager::StopRoutine(engine::Handle<GifManager> self) {
    if (auto* cam = self->camera.Get()) cam->SetEnabled(true);
    co_yield QuillbeamGames::Yielders::GetSecondsWait(kRecordSeconds);
    if (self->recorder) self->recorder->Pause();
    if (auto* cam = self->camera.Get()) cam->SetEnabled(false);
}

void GifManager::SaveRecord() {
    if (!recorder || recorder->FrameCount() == 0) return;
    if (!engine::DataFolder::Writable()) {
        engine::Log::Info("GifManager: the data folder is not kept; the run's GIF is not saved");
        return;
    }
    recorder->Save(kSpeedRatio, MakeFileName(engine::WallClock::NowUnixMillis()));
}

// Empties the queue one frame at a time, letting go of each texture. A preview already looping
// holds its own references and plays on.
void GifManager::ResetGif() {
    if (!recorder) return;
    while (auto frame = recorder->DequeueFrame()) frame.reset();
}

bool GifManager::IsGifAvailable() const {
    return recorder && recorder->FrameCount() > 0;
}

std::string GifManager::GetGifPath() const {
    return recorder ? recorder->SavedFilePath() : std::string();
}

void GifManager::StartPreviewGif(engine::RawImage* rawImage, std::function<void()> OnLoadStart,
                                 std::function<void()> OnLoadFinish) {
    // Two loops would both write to the one preview texture id, so the former one ends first.
    StopPreviewGif();
    gifRoutine = StartCoroutine(PreviewRoutine(engine::Handle<GifManager>(this),
                                               engine::Handle<engine::RawImage>(rawImage),
                                               std::move(OnLoadStart), std::move(OnLoadFinish)));
}

void GifManager::StopPreviewGif() {
    if (gifRoutine) StopCoroutine(gifRoutine);
    gifRoutine.reset();
}

// The parameters are taken by value because the coroutine uses them long after StartPreviewGif has
// returned. With no frames, OnLoadFinish still follows OnLoadStart, so a loading sign can be taken
// down.
engine::Block GifManager::PreviewRoutine(engine::Handle<GifManager> self,
                                         engine::Handle<engine::RawImage> image,
                                         std::function<void()> OnLoadStart,
                                         std::function<void()> OnLoadFinish) {
    if (OnLoadStart) OnLoadStart();
    if (!self->IsGifAvailable()) {
        if (OnLoadFinish) OnLoadFinish();
        co_return;
    }
    co_yield QuillbeamGames::Yielders::GetSecondsWait(0.5f);
    if (OnLoadFinish) OnLoadFinish();
    // The frames as they were when the preview began: the textures stay alive with this list.
    const auto frames = self->recorder ? self->recorder->Frames()
                                       : std::vector<std::shared_ptr<engine::RenderTexture>>{};
    // ResetGif may have emptied the queue during the half-second wait. Leaving here also keeps the
    // modulo below from dividing by zero.
    if (frames.empty()) co_return;
    size_t i = 0;
    for (;;) {
        co_yield QuillbeamGames::Yielders::GetSecondsWait(self->timePerFrame);
        // The id stays the same while the texture behind it changes with each step. If the image
        // is gone the loop still runs, until StopPreviewGif.
        engine::Resources::Register(kPreviewTextureId, frames[i]);
        if (auto* raw = image.Get()) raw->SetTexture(kPreviewTextureId);
        i = (i + 1) % frames.size();
    }
}

// Splits the time into whole seconds and a millisecond rest: 1500 becomes second 1 and rest 500,
// hence "Run_19700101_000001_500.gif". The rest keeps two saves within one second apart.
std::string GifManager::MakeFileName(int64_t unixMillis) {
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char name[64];
    std::snprintf(name, sizeof name, "Run_%04d%02d%02d_%02d%02d%02d_%03d.gif", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(unixMillis % 1000));
    return name;
}

}  // namespace Game
