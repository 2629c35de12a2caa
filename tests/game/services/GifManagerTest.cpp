/*
 * Records short GIFs of a small scene through the game's rig and checks timing, pixels, file and
 * preview. A recording goes from StartRecord, through engine steps that capture frames and end it,
 * to SaveRecord or the preview, which both use the captured frames. Saving runs in the background,
 * so a test waits for the recorder before it looks at the path or the file. Colours stand in for
 * content: gold means the logo is in view, red means the camera faces the wall. Settings, clock
 * and rendering state are process-wide and are put back after a test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/GifRecorder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "game/GameFixture.h"
#include "game/GameShapes.h"
#include "game/SettingController.h"
#include "game/services/GifCamera.h"
#include "game/services/GifManager.h"
#include "support/GifReadBack.h"
#include "support/RenderFixture.h"

namespace {

using Game::GifManager;
using Game::SettingController;
using testing_support::GifReadBack;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSize = 64;

// The game's GIF rig (recorder, camera, logo) in a scene of its own, with a rider stand-in and a
// red wall far behind the logo; frames of 64 x 64 pixels. The composition root's Init is called
// by hand, then one frame runs (the logo is placed).
class GifManagerTest : public game_test::GameTest {
  protected:
    GifManagerTest() {
        testing_support::ResetRendering();
        // Installed before the rig is built and initialized, because Init takes the recorder's
        // settings from here.
        engine::Settings::Install(
            *engine::Settings::FromText(R"({"gif": {"width": 64, "height": 64}})", "test"));
        engine::WallClock::Set(clock);
        // At effects level 0 or below nothing is recorded, so the tests start from a level that
        // allows it.
        SettingController::SetSetting(SettingController::IntSetting::VFXInt, 2);
        scene = E().GetActiveScene() ? E().GetActiveScene() : E().CreateScene("Gif");
        rider = engine::GameObject::Create("Rider", scene);
        manager = Game::GifCamera::Build(*scene, rider->transform());
        // One fixed viewpoint looking down +z from behind the origin.
        manager->cameraPresets = {{{0, 0, -10}, {0, 0, 0}, false}};
        AddWall(40.0f);
        manager->Init();
        E().Step(kFrame);
    }
    ~GifManagerTest() override {
        // A save may still be running; it must end before the clock, the settings and the
        // rendering state it may use are taken away.
        if (manager && manager->recorder) manager->recorder->WaitForSave();
        engine::WallClock::Set(nullptr);
        engine::Settings::Reset();
        testing_support::ResetRendering();
    }
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, which a constructor cannot do with this
        // macro. Without OpenGL the tests fail rather than pass unseen.
        ASSERT_TRUE(engine::GraphicsDevice::available()) << "this machine has no OpenGL";
    }

    // A red wall `distance` units in front of the viewpoint, far larger than the view.
    void AddWall(float distance) {
        auto* wall = engine::GameObject::Create("RedWall", scene);
        // The viewpoint stands at z = -10, so a distance of 40 puts the wall at z = 30.
        wall->transform()->SetPosition({0, 0, -10 + distance});
        wall->AddComponent<engine::MeshFilter>()->mesh =
            engine::PrimitiveMesh::Box({200.0f, 200.0f, 0.1f});
        auto material = std::make_shared<engine::Material>("red");
        material->SetColor({1, 0, 0, 1});
        wall->AddComponent<engine::MeshRenderer>()->material = material;
    }
    void Step(float seconds, float dt = kFrame) {
        // Rounded, not cut: 4.95 s at 60 frames a second is 297 frames, and a quotient just below
        // that would otherwise lose one.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) E().Step(dt);
    }
    engine::GifRecorder& Recorder() { return *manager->recorder; }
    engine::Camera* Camera() { return manager->camera.Get(); }

    std::shared_ptr<engine::ManualClock> clock =
        std::make_shared<engine::ManualClock>(1798409101007);  // 2026-12-27 22:05:01.007 UTC
    engine::Scene* scene = nullptr;
    engine::GameObject* rider = nullptr;
    GifManager* manager = nullptr;
};

bool IsRed(const std::array<uint8_t, 3>& rgb) {
    // Some slack is left for the colour reduction of the GIF palette.
    return rgb[0] >= 240 && rgb[1] <= 12 && rgb[2] <= 12;
}
// The logo's soda gold (1, 0.85, 0.3) within quantisation.
bool IsLogo(const std::array<uint8_t, 3>& rgb) {
    // 0.85 x 255 is 216.75 and 0.3 x 255 is 76.5, hence 217 and 77.
    return std::abs(rgb[0] - 255) <= 10 && std::abs(rgb[1] - 217) <= 10 &&
           std::abs(rgb[2] - 77) <= 10;
}

TEST_F(GifManagerTest, AtTheLowestEffectsLevelNothingIsRecordedAndNoGifIsAvailable) {
    for (int level : {0, -1}) {
        SettingController::SetSetting(SettingController::IntSetting::VFXInt, level);
        manager->StartRecord();
        // Six seconds outlast a full recording, so a late start would be noticed as well.
        Step(6.0f);
        EXPECT_EQ(Recorder().FrameCount(), 0u) << level;
        EXPECT_FALSE(manager->IsGifAvailable()) << level;
        EXPECT_FALSE(Camera()->enabled()) << level;
    }
}

TEST_F(GifManagerTest, ASecondStartWhileRecordingLogsOnceAndTheFirstRecordingKeepsItsEnd) {
    manager->StartRecord();
    Step(1.0f);
    manager->StartRecord();
    EXPECT_EQ(log.sink->Count("Is already recording"), 1u);
    // That makes 4.9 s since the first start, and the next step completes 5 s. Had the second
    // start begun anew, the recording would run on until 6 s.
    Step(3.9f);
    EXPECT_TRUE(Recorder().IsRecording());
    Step(0.1f);
    EXPECT_FALSE(Recorder().IsRecording());
}

TEST_F(GifManagerTest, FiveSecondsOfGameTimeLaterTheRecorderIsPausedAndTheCameraOff) {
    EXPECT_FALSE(Camera()->enabled());
    manager->StartRecord();
    EXPECT_TRUE(Camera()->enabled());
    Step(4.95f);
    EXPECT_TRUE(Recorder().IsRecording());
    EXPECT_TRUE(Camera()->enabled());
    Step(0.05f);
    EXPECT_EQ(Recorder().state(), engine::GifRecorder::State::Paused);
    EXPECT_FALSE(Camera()->enabled());
    // Five seconds at 15 frames a second give 75 frames, fewer than the 300 engine frames that
    // ran.
    EXPECT_EQ(Recorder().FrameCount(), 75u);
    EXPECT_TRUE(manager->IsGifAvailable());
    // Game time: at half speed the recording lasts twice the frames.
    manager->ResetGif();
    // 10 s of steps are 5 s of game time at this scale. The number of captured frames stays at 75
    // because capturing follows the same scaled time.
    E().SetTimeScale(0.5f);
    manager->StartRecord();
    Step(9.95f);
    EXPECT_TRUE(Recorder().IsRecording());
    Step(0.05f);
    EXPECT_FALSE(Recorder().IsRecording());
    EXPECT_EQ(Recorder().FrameCount(), 75u);
}

TEST_F(GifManagerTest, TheSavedGifLoopsItsRedFramesSixCentisecondsEachWithTheLogoAtTheLowerLeft) {
    manager->StartRecord();
    Step(5.0f);
    EXPECT_EQ(manager->GetGifPath(), "");
    manager->SaveRecord();
    // The path is set when the save has finished, so it may be read only after this wait.
    Recorder().WaitForSave();
    const auto expected = engine::DataFolder::Root() / "gif" / "Run_20261227_220501_007.gif";
    EXPECT_EQ(manager->GetGifPath(), expected.string());
    const auto gif = GifReadBack::Read(expected);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.signature, "GIF89a");
    ASSERT_EQ(gif.delays.size(), 75u);
    // A loop count of 0 means that the GIF repeats without end.
    EXPECT_TRUE(gif.loops);
    EXPECT_EQ(gif.loopCount, 0);
    // The logo's centre is at viewport (0.2, 0.2): 20% from the left, 80% down from the top.
    const int logoX = static_cast<int>(0.2f * kSize), logoY = static_cast<int>(0.8f * kSize);
    // With 64 pixels the logo is probed at (12, 51). The centre (32, 32) and the upper right (60,
    // 4) must show the wall, so a logo that is too large or misplaced fails.
    for (size_t i = 0; i < gif.delays.size(); ++i) {
        // GIF delays are whole hundredths of a second: 1/15 s is 6.67 of them and is stored as 6.
        EXPECT_EQ(gif.delays[i], 6) << "image " << i;
        EXPECT_TRUE(IsLogo(gif.At(i, logoX, logoY))) << "image " << i;
        EXPECT_TRUE(IsRed(gif.At(i, kSize / 2, kSize / 2))) << "image " << i;
        EXPECT_TRUE(IsRed(gif.At(i, kSize - 4, 4))) << "image " << i;
    }
}

TEST_F(GifManagerTest, TheLogoTravelsWithTheCameraToEveryViewpoint) {
    // A viewpoint is a position, a rotation in degrees and whether to face the rider. This one is
    // turned to look along -x, so the wall added in the constructor is no longer ahead and a
    // second one is needed 40 units away at x = -10. The tilt of 20 degrees moves the centre ray
    // about 15 units over that distance, well within the wall's half height of 150.
    manager->cameraPresets = {{{30, 5, 20}, {20, -90, 0}, false}};
    auto* wall = engine::GameObject::Create("SideWall", scene);
    wall->transform()->SetPosition({-10, 0, 20});
    wall->AddComponent<engine::MeshFilter>()->mesh =
        engine::PrimitiveMesh::Box({0.1f, 300.0f, 300.0f});
    auto material = std::make_shared<engine::Material>("red");
    material->SetColor({1, 0, 0, 1});
    wall->AddComponent<engine::MeshRenderer>()->material = material;
    manager->StartRecord();
    Step(0.2f);
    ASSERT_GE(Recorder().FrameCount(), 1u);
    const auto& frame = Recorder().FramePixels(0);
    const size_t logoX = static_cast<size_t>(0.2f * kSize),
                 logoY = static_cast<size_t>(0.8f * kSize);
    // Pixels lie row by row from the top with three bytes each: (51 x 64 + 12) x 3 = 9828 is the
    // logo's first byte.
    const auto* logo = &frame.rgb[(logoY * kSize + logoX) * 3];
    EXPECT_TRUE(IsLogo({logo[0], logo[1], logo[2]}));
    const auto* centre = &frame.rgb[(static_cast<size_t>(kSize / 2) * kSize + kSize / 2) * 3];
    EXPECT_TRUE(IsRed({centre[0], centre[1], centre[2]}));
}

TEST_F(GifManagerTest, ALookAtPlayerViewpointFacesTheRiderThroughTheWholeRecording) {
    manager->cameraPresets = {{{-4.5f, 2.0f, -4.0f}, {0, 0, 0}, true}};
    manager->StartRecord();
    int checked = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const float t = frame * kFrame;
        // The rider moves before the step, so the camera has to catch up within the same frame to
        // keep it centred.
        rider->transform()->SetPosition({1.2f * std::sin(t * 2.0f), 0.8f * std::cos(t * 3.0f), 0});
        E().Step(kFrame);
        // The 300th step completes the 5 s and ends the recording, after which the rig need not
        // follow. That leaves 299 checked frames.
        if (!Recorder().IsRecording()) break;
        const auto screen = Camera()->WorldToScreenPoint3(rider->transform()->position());
        EXPECT_NEAR(screen.x, kSize / 2.0f, 0.5f) << "frame " << frame;
        EXPECT_NEAR(screen.y, kSize / 2.0f, 0.5f) << "frame " << frame;
        // A point behind the camera can also project to the centre, so the depth has to be
        // positive as well.
        EXPECT_GT(screen.z, 0.0f);
        ++checked;
    }
    EXPECT_EQ(checked, 299);
}

TEST_F(GifManagerTest, AFixedViewpointKeepsItsRotationWhileTheRiderMoves) {
    manager->cameraPresets = {{{-4.5f, 2.0f, -4.0f}, {10, 30, 0}, false}};
    manager->StartRecord();
    // Read before a step has run: StartRecord itself must already have turned the rig to the
    // viewpoint.
    const auto placed = manager->transform()->rotation();
    for (int frame = 0; frame < 120; ++frame) {
        rider->transform()->SetPosition({frame * 0.01f, 0, 0});
        E().Step(kFrame);
        EXPECT_EQ(manager->transform()->rotation(), placed);
    }
    // Compared by angle, since the rotation may have been rounded on its way; within the loop it
    // must stay exactly the same.
    EXPECT_LT(engine::Quaternion::Angle(placed, engine::Quaternion::Euler(10, 30, 0)), 0.1f);
}

TEST_F(GifManagerTest, WithNoViewpointsStartingLogsAndRecordsNothing) {
    manager->cameraPresets.clear();
    manager->StartRecord();
    Step(1.0f);
    EXPECT_TRUE(log.sink->Contains("no camera viewpoints"));
    EXPECT_EQ(Recorder().FrameCount(), 0u);
    EXPECT_FALSE(Camera()->enabled());
}

TEST_F(GifManagerTest, BeforeTheFirstRecordingTheRigDoesNotTurnToTheRider) {
    // The rotation is taken before the rider moves, so a rig that follows too early would differ
    // after the half second.
    const auto before = manager->transform()->rotation();
    rider->transform()->SetPosition({5, 3, 2});
    Step(0.5f);
    EXPECT_EQ(manager->transform()->rotation(), before);
}

TEST_F(GifManagerTest, ResetGifDropsEveryFrame) {
    manager->StartRecord();
    Step(5.0f);
    ASSERT_EQ(Recorder().FrameCount(), 75u);
    manager->ResetGif();
    EXPECT_EQ(Recorder().FrameCount(), 0u);
    EXPECT_FALSE(manager->IsGifAvailable());
}

TEST_F(GifManagerTest, ThePreviewShowsFrameKModNAtHalfASecondPlusKPlusOneFrameTimes) {
    Camera()->SetEnabled(true);
    // The recorder is driven directly because StartRecord would go on for 5 s. Three frames are
    // few enough for the preview to wrap around within the eight probes.
    Recorder().Record();
    Step(0.2f);  // frames at 0, 1/15 and 2/15 s
    Recorder().Pause();
    Camera()->SetEnabled(false);
    const auto frames = Recorder().Frames();
    ASSERT_EQ(frames.size(), 3u);
    auto* imageObject = engine::GameObject::Create("Preview", scene);
    auto* image = imageObject->AddComponent<engine::RawImage>();
    std::vector<std::string> calls;
    manager->StartPreviewGif(
        image, [&] { calls.push_back("start"); }, [&] { calls.push_back("finish"); });
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    // Steps ten times finer than a normal frame: a frame time of 0.0606 s is about 36 of them, so
    // a probe halfway keeps about 18 steps of room on either side.
    const float dt = 1.0f / 600.0f;
    Step(0.49f, dt);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    EXPECT_EQ(image->texture(), "");
    // Probed halfway between two changes: frame k shows from 0.5 + (k + 1) x 0.0606 s.
    float now = 0.49f;
    // For k = 0 the probe is at 0.5 + 1.5 x 0.0606 = 0.591 s, between the changes at 0.561 and
    // 0.621 s. The probes expect frames 0, 1, 2, 0, 1, 2, 0, 1.
    for (int k = 0; k < 8; ++k) {
        const float at = 0.5f + (k + 1.5f) * 0.060606f;
        Step(at - now, dt);
        now = at;
        EXPECT_EQ(calls, (std::vector<std::string>{"start", "finish"}));
        EXPECT_EQ(image->texture(), GifManager::kPreviewTextureId);
        // The image keeps a single texture id; what changes is the frame registered under it.
        EXPECT_EQ(engine::Resources::Load(GifManager::kPreviewTextureId), frames[k % 3])
            << "k " << k;
    }
    manager->StopPreviewGif();
    const auto shown = engine::Resources::Load(GifManager::kPreviewTextureId);
    // Five more changes would fall into these 0.3 s. Five is no multiple of three, so a preview
    // that kept running would end on another frame.
    Step(0.3f, dt);
    EXPECT_EQ(engine::Resources::Load(GifManager::kPreviewTextureId), shown);
}

TEST_F(GifManagerTest, WithNoFramesThePreviewOnlyRunsItsTwoCallbacks) {
    auto* image = engine::GameObject::Create("Preview", scene)->AddComponent<engine::RawImage>();
    std::vector<std::string> calls;
    manager->StartPreviewGif(
        image, [&] { calls.push_back("start"); }, [&] { calls.push_back("finish"); });
    // Both callbacks run within the call, without the usual half second, so a caller waiting for
    // the finish is not left hanging.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "finish"}));
    Step(2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(image->texture(), "");
    // Either no routine was started or it has ended; both mean that nothing keeps running.
    EXPECT_EQ(manager->gifRoutine == nullptr || manager->gifRoutine->IsDone(), true);
}

TEST_F(GifManagerTest, AGifFolderThatCannotBeWrittenIsLoggedAndLeavesNoGif) {
    std::filesystem::create_directories(engine::DataFolder::Root());
    // A file stream creates no folders, so the root is made first. The temporary stream closes at
    // the end of the statement, and the file then occupies the name the GIF folder needs.
    std::ofstream(engine::DataFolder::Root() / "gif") << "a file where the folder should be";
    manager->StartRecord();
    Step(5.0f);
    manager->SaveRecord();
    Recorder().WaitForSave();
    EXPECT_EQ(manager->GetGifPath(), "");
    EXPECT_TRUE(log.sink->Contains("cannot be made"));
    // The run goes on: the preview still has its frames.
    EXPECT_TRUE(manager->IsGifAvailable());
}

TEST_F(GifManagerTest, RecorderSettingsOutOfRangeAreLoggedAndNoGifIsRecorded) {
    engine::Settings::Install(
        *engine::Settings::FromText(R"({"gif": {"framesPerSecond": 100}})", "test"));
    // The constructor already ran Init with good settings; calling it again makes the rig read the
    // bad ones.
    manager->Init();
    EXPECT_TRUE(log.sink->Contains("gif.framesPerSecond"));
    manager->StartRecord();
    Step(5.0f);
    EXPECT_FALSE(manager->IsGifAvailable());
    // Saving without a recorded GIF must be harmless and leave the path empty.
    manager->SaveRecord();
    EXPECT_EQ(manager->GetGifPath(), "");
}

// The name depends on the argument alone, so no rig and no OpenGL are needed. The parts are padded
// with zeros, as in 007 for 7 ms, so names sort by time.
TEST(GifManagerFileName, TheNameIsTheUtcTimeOfTheSaveToTheMillisecond) {
    EXPECT_EQ(GifManager::MakeFileName(1798409101007), "Run_20261227_220501_007.gif");
    EXPECT_EQ(GifManager::MakeFileName(0), "Run_19700101_000000_000.gif");
}

}  // namespace
