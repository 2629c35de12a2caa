/*
 * Records a camera into a buffer of frames, saves them as a GIF and reads the file back to check
 * its header, timing and colours. The fixture aims a 32 by 32 recorder at a red plate, and time
 * moves on by fixed steps of a sixtieth of a second, so frame counts are exact. Recording and
 * pausing fill the buffer, Save hands it to the encoder, and WaitForSave must come before the
 * result is looked at. Further cases cover the encoder alone, option limits and saves that have to
 * fail without leaving a file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GifRecorder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "support/GifReadBack.h"
#include "support/PrefsFixture.h"
#include "support/RenderFixture.h"

namespace {

using engine::GifEncoder;
using engine::GifRecorder;
using testing_support::GifReadBack;

constexpr float kFrame = 1.0f / 60.0f;

TEST(GifEncoderDelay, AFrameLastsWholeCentisecondsOfTheRecordingsRateSpedUpByTheRatio) {
    struct Case {
        int fps;
        float ratio;
        int centiseconds;
    };
    // 100 / 15 / 1.1 = 6.06; 100 / 15 = 6.67; 100 / 60 = 1.67; 100 / 10 / 0.5 = 20.
    const Case cases[] = {{15, 1.1f, 6},  {15, 1.0f, 7}, {60, 1.0f, 2},
                          {10, 0.5f, 20}, {0, 1.0f, 1},  {15, 0.0f, 1}};
    // Results go to the nearest whole centisecond, so 6.67 becomes 7 and 1.67 becomes 2. A rate or
    // ratio of zero has no quotient and gives the smallest delay, 1.
    for (const auto& c : cases) {
        EXPECT_EQ(GifEncoder::DelayCentiseconds(c.fps, c.ratio), c.centiseconds)
            << c.fps << " fps at " << c.ratio;
    }
}

TEST(GifEncoderWrite, FramesOfMixedSizesOrNoneAreRefusedAndLeaveNoFile) {
    testing_support::TempFolder folder;
    const auto file = folder.path / "out.gif";
    // A frame holds three bytes a pixel, so the small one has 16 x 16 x 3 = 768 of them. The two
    // sizes differ in width alone, which is enough for a refusal.
    engine::GifFrame small{16, 16, std::vector<uint8_t>(16 * 16 * 3, 200)};
    engine::GifFrame large{32, 16, std::vector<uint8_t>(32 * 16 * 3, 200)};
    auto none = GifEncoder::Write(file, {}, 6);
    EXPECT_FALSE(none.ok());
    auto mixed = GifEncoder::Write(file, {small, large}, 6);
    EXPECT_FALSE(mixed.ok());
    // The reason has to name the file that could not be written.
    EXPECT_NE(mixed.why().find(file.string()), std::string::npos) << mixed.why();
    EXPECT_FALSE(std::filesystem::exists(file));
}

class GifRecorderTest : public testing_support::RenderTest {
  protected:
    // Options, camera and folder are set here, before a test starts to record. The folder inside
    // the temporary one is not created, so a successful save also shows that the recorder makes
    // it.
    GifRecorderTest() {
        auto* rig = engine::GameObject::Create("GifRig");
        rig->transform()->SetPosition({0, 0, -5});
        auto* cameraObject = engine::GameObject::CreateChild("GifCamera", rig);
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 60.0f;
        camera->backgroundColor = kSky;
        recorder = rig->AddComponent<GifRecorder>();
        GifRecorder::Options options;
        options.width = 32;
        options.height = 32;
        recorder->SetOptions(options);
        recorder->SetCamera(camera);
        recorder->folder = temp.path / "gif";
        // A red plate filling the camera's view, 5 units ahead.
        auto* plate = engine::GameObject::Create("Red");
        // The view is about 5.7 units across at the plate, so its 20 units cover the whole picture
        // with room to spare.
        plate->AddComponent<engine::MeshFilter>()->mesh =
            engine::PrimitiveMesh::Box({20.0f, 20.0f, 0.1f});
        auto material = std::make_shared<engine::Material>("red");
        material->SetColor(kRed);
        plate->AddComponent<engine::MeshRenderer>()->material = material;
        redPlate = plate;
    }
    // Adding a half rounds to the nearest frame. Without it, a product that lands just below a
    // whole number would lose a step.
    void StepSeconds(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) E().Step(kFrame);
    }
    // Records for `seconds` of game time at 60 frames a second, then pauses.
    void RecordFor(float seconds) {
        recorder->Record();
        StepSeconds(seconds);
        recorder->Pause();
    }

    const engine::Color kSky{0.1f, 0.2f, 0.4f, 1.0f};
    const engine::Color kRed{1, 0, 0, 1};
    testing_support::TempFolder temp;
    engine::Camera* camera = nullptr;
    GifRecorder* recorder = nullptr;
    engine::GameObject* redPlate = nullptr;
};

TEST_F(GifRecorderTest, RecordingTakesFifteenFramesEachSecondOfGameTimeAndPausingStopsIt) {
    RecordFor(1.0f);
    // At 15 frames a second, one frame is taken for every 4 steps, and 60 steps give 15.
    EXPECT_EQ(recorder->FrameCount(), 15u);
    EXPECT_EQ(recorder->state(), GifRecorder::State::Paused);
    StepSeconds(1.0f);
    EXPECT_EQ(recorder->FrameCount(), 15u);
    // Resuming adds to the frames kept.
    RecordFor(1.0f);
    EXPECT_EQ(recorder->FrameCount(), 30u);
}

TEST_F(GifRecorderTest, TheBufferKeepsTheLatestFiveSecondsOfFrames) {
    RecordFor(10.0f);
    ASSERT_EQ(recorder->FrameCount(), 75u);
    // 150 frames were taken (numbered from 0); the first 75 went.
    EXPECT_EQ(recorder->Frames().front()->GetName(), "GifFrame/75");
    EXPECT_EQ(recorder->Frames().back()->GetName(), "GifFrame/149");
}

TEST_F(GifRecorderTest, TheCameraIsDrawnOnlyByTheRecorderSoAnIdleRecorderDrawsNothing) {
    StepSeconds(0.5f);
    EXPECT_FALSE(engine::RenderPipeline::FrameWanted());
    EXPECT_EQ(engine::RenderPipeline::framesDrawn(), 0);
    EXPECT_EQ(recorder->FrameCount(), 0u);
    // Recording draws the camera into each frame's texture, still without a frame-loop draw.
    RecordFor(0.2f);
    // 0.2 seconds is 12 steps, and one frame in 4 steps makes 3.
    EXPECT_EQ(recorder->FrameCount(), 3u);
    EXPECT_EQ(engine::RenderPipeline::framesDrawn(), 0);
}

TEST_F(GifRecorderTest, ADisabledCameraGivesNoFrames) {
    camera->SetEnabled(false);
    RecordFor(1.0f);
    // A disabled camera yields no frames at all, rather than blank ones.
    EXPECT_EQ(recorder->FrameCount(), 0u);
}

TEST_F(GifRecorderTest, TheSavedFileIsALoopingGif89aWithEveryFrameDelayedSixCentisecondsAndRed) {
    RecordFor(1.0f);
    EXPECT_EQ(recorder->SavedFilePath(), "");
    recorder->Save(1.1f, "run.gif");
    // The save may still be running when Save returns, so the path and the file are read after
    // this wait.
    recorder->WaitForSave();
    const auto file = temp.path / "gif" / "run.gif";
    EXPECT_EQ(recorder->SavedFilePath(), file.string());
    // No partly written file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(temp.path / "gif" / "run.gif.part"));
    const auto gif = GifReadBack::Read(file);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.signature, "GIF89a");
    EXPECT_EQ(gif.width, 32);
    EXPECT_EQ(gif.height, 32);
    ASSERT_EQ(gif.delays.size(), 15u);
    // The ratio of 1.1 shortens the delay: 100 / 15 / 1.1 = 6.06, stored as 6.
    for (int delay : gif.delays) EXPECT_EQ(delay, 6);
    EXPECT_TRUE(gif.loops);
    // In a GIF's looping block, a count of 0 means that it repeats without end.
    EXPECT_EQ(gif.loopCount, 0);
    for (size_t image = 0; image < gif.pixels.size(); ++image) {
        // The centre and two opposite corners are sampled. The margin of 8 allows for colours
        // shifted by the GIF's limited palette.
        for (auto [x, y] : {std::pair{16, 16}, std::pair{1, 1}, std::pair{30, 30}}) {
            const auto rgb = gif.At(image, x, y);
            EXPECT_GE(rgb[0], 247) << "image " << image;
            EXPECT_LE(rgb[1], 8) << "image " << image;
            EXPECT_LE(rgb[2], 8) << "image " << image;
        }
    }
    // The frames stay for the preview.
    EXPECT_EQ(recorder->FrameCount(), 15u);
}

TEST_F(GifRecorderTest, FramesReadBackTopRowFirst) {
    // Red only in the upper half of the picture: the sky shows below.
    redPlate->transform()->SetPosition({0, 10.0f, 0});
    RecordFor(0.1f);
    ASSERT_GE(recorder->FrameCount(), 1u);
    const auto& frame = recorder->FramePixels(0);
    // Pixels are stored row by row, three bytes each, so (16, 2) starts at byte (2 x 32 + 16) x 3
    // = 240.
    auto at = [&](int x, int y) { return &frame.rgb[(static_cast<size_t>(y) * 32 + x) * 3]; };
    EXPECT_EQ(at(16, 2)[0], 255);
    // The sky's red is 0.1 x 255, about 26, far below the plate's 255.
    EXPECT_LT(at(16, 29)[0], 60);
    EXPECT_NEAR(at(16, 29)[2], 102, 2);  // the sky's blue, 0.4
}

TEST_F(GifRecorderTest, SavingWithNoFramesWritesNothing) {
    recorder->Save(1.1f, "run.gif");
    recorder->WaitForSave();
    // An empty path is how the recorder says that nothing was saved.
    EXPECT_EQ(recorder->SavedFilePath(), "");
    EXPECT_FALSE(std::filesystem::exists(temp.path / "gif" / "run.gif"));
}

TEST_F(GifRecorderTest, AFolderThatCannotBeMadeIsLoggedAndLeavesNoGifButTheFrames) {
    // A directory cannot be created beneath an ordinary file, so this makes the save fail on any
    // account, whatever its permissions.
    std::ofstream(temp.path / "blocker") << "a file where the folder should be";
    recorder->folder = temp.path / "blocker" / "gif";
    RecordFor(0.5f);
    recorder->Save(1.1f, "run.gif");
    recorder->WaitForSave();
    EXPECT_EQ(recorder->SavedFilePath(), "");
    EXPECT_TRUE(log.sink->Contains((temp.path / "blocker" / "gif").string()));
    EXPECT_GT(recorder->FrameCount(), 0u);
}

TEST_F(GifRecorderTest, AFileNameThatLeavesTheFolderIsRefused) {
    RecordFor(0.2f);
    recorder->Save(1.1f, "../escape.gif");
    recorder->WaitForSave();
    EXPECT_EQ(recorder->SavedFilePath(), "");
    // From the "gif" folder, the name would lead one level up into the temporary folder, so that
    // is where a stray file would turn up.
    EXPECT_FALSE(std::filesystem::exists(temp.path / "escape.gif"));
    EXPECT_TRUE(log.sink->Contains("../escape.gif"));
}

TEST_F(GifRecorderTest, OptionsOutOfRangeAreLoggedAndRecordNothing) {
    struct Case {
        int width, height, fps;
        float seconds;
    };
    const Case cases[] = {{8, 32, 15, 5},  {32, 2048, 15, 5}, {32, 32, 0, 5},
                          {32, 32, 61, 5}, {32, 32, 15, 0},   {32, 32, 15, 31}};
    // Each row puts one value out of range: the width, the height, the rate twice and the length
    // twice. The same recorder takes them in turn.
    for (const auto& c : cases) {
        GifRecorder::Options options{c.width, c.height, c.fps, c.seconds};
        EXPECT_FALSE(options.Check().ok()) << c.width << "x" << c.height << " " << c.fps;
        recorder->SetOptions(options);
        EXPECT_FALSE(recorder->usable());
        // Recording is still attempted, to show that bad options make it do nothing rather than
        // fail.
        RecordFor(0.2f);
        EXPECT_EQ(recorder->FrameCount(), 0u);
    }
    // The log adds up over the six rows, so this asks for at least one message for each.
    EXPECT_GE(log.sink->Count("no GIF is recorded"), 6u);
}

TEST(GifRecorderOptions, TheSettingsReplaceTheDefaultsAndEntriesOutOfRangeNameTheirKey) {
    auto good = engine::Settings::FromText(
        R"({"gif": {"width": 128, "height": 96, "framesPerSecond": 10, "bufferSeconds": 2.5}})",
        "test settings");
    ASSERT_TRUE(good.ok());
    auto options = GifRecorder::Options::FromSettings(*good);
    ASSERT_TRUE(options.ok()) << options.why();
    EXPECT_EQ(options->width, 128);
    EXPECT_EQ(options->height, 96);
    EXPECT_EQ(options->framesPerSecond, 10);
    // The capacity is the rate times the length, here 10 x 2.5 = 25 frames, and 15 x 5 = 75 for
    // the defaults used when the settings have no "gif" entry.
    EXPECT_EQ(options->capacity(), 25);
    auto defaults = GifRecorder::Options::FromSettings(engine::Settings());
    ASSERT_TRUE(defaults.ok());
    EXPECT_EQ(defaults->framesPerSecond, 15);
    EXPECT_EQ(defaults->capacity(), 75);

    const std::pair<const char*, const char*> bad[] = {
        {R"({"gif": {"width": 4}})", "gif.width"},
        {R"({"gif": {"height": 5000}})", "gif.height"},
        {R"({"gif": {"framesPerSecond": "fast"}})", "gif.framesPerSecond"},
        {R"({"gif": {"bufferSeconds": -1}})", "gif.bufferSeconds"}};
    for (const auto& [text, key] : bad) {
        auto settings = engine::Settings::FromText(text, "test settings");
        // The text itself is valid, so the failure that follows comes from reading the options and
        // not from parsing.
        ASSERT_TRUE(settings.ok());
        auto read = GifRecorder::Options::FromSettings(*settings);
        ASSERT_FALSE(read.ok()) << text;
        EXPECT_NE(read.why().find(key), std::string::npos) << read.why();
    }
}

}  // namespace
