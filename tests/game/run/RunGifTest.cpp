// The run's GIF through whole runs of the game scene: recorded once between 35 and 55 s of the
// run clock, saved at the result, and nothing at all for short songs or the lowest effects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GifRecorder.h"
#include "game/GameSceneFixture.h"
#include "game/SettingController.h"
#include "game/services/GifManager.h"
#include "game/songs/NormalNoteData.h"
#include "support/GifReadBack.h"

namespace {

using game_test::ApplicationController;
using game_test::MainGamePlayData;

// Fixture that watches the recorder from the per-frame hook while a whole run plays, because the
// state at the moment of the result can't be read once Play has returned. Tests call UseSong
// before Play, then check the values the hook kept.
class RunGifTest : public game_test::GameSceneTest {
  protected:
    RunGifTest() {
        withScreens = false;
        onFrame = [this] {
            if (!run || !run->gifManager || !run->gifManager->recorder) return;
            auto* recorder = run->gifManager->recorder;
            // The negative start value means no recording has been seen, so just the first
            // recording frame stores the run clock. The clock is read once a frame, so the stored
            // time can lie slightly after the real start.
            if (recorder->IsRecording() && recordingStartedAt < 0)
                recordingStartedAt = run->gameTimeCounter;
            // Taken once, in the first frame that shows the result; later frames must not
            // overwrite it.
            if (app->CurrentGameState() == ApplicationController::GameState::Result && !sawResult) {
                sawResult = true;
                framesAtResult = recorder->FrameCount();
                recordingAtResult = recorder->IsRecording();
                cameraOnAtResult = run->gifManager->camera->enabled();
            }
        };
    }
    // Normal notes on the centre lane every two seconds up to `lastNote`, over silence that
    // lasts past the run's end.
    void UseSong(float lastNote) {
        // The song is built when the fixture calls this, after UseSong has returned, so lastNote
        // is captured by value. The chart member keeps ownership, which keeps the returned raw
        // pointer valid.
        makeSong = [this, lastNote] {
            chart = std::make_shared<Game::RuntimeSongData>();
            chart->id = "Test_Gif";
            chart->title = "Test_Gif";
            chart->bpm = 120;
            chart->noteMinShowTime = 1.5f;
            chart->songPackType = Game::SongPackType::A;
            for (float t = 1.0f; t <= lastNote; t += 2.0f)
                chart->normalNoteDatas.emplace_back(t, Game::NormalNoteTrack::Center);
            // A last note of 61 gives 76 s of silence, and 20 gives 35 s.
            const int seconds = static_cast<int>(lastNote) + 15;
            chart->song(engine::AudioClip::Create("silence", 48000 * seconds, 1, 48000));
            return chart.get();
        };
    }
    Game::GifManager* Gif() const { return run ? run->gifManager : nullptr; }

    std::shared_ptr<Game::RuntimeSongData> chart;
    float recordingStartedAt = -1.0f;
    // The two recorder flags start true, so the checks for false can pass only if the hook really
    // wrote them.
    bool sawResult = false, recordingAtResult = true, cameraOnAtResult = true;
    size_t framesAtResult = 0;
};

TEST_F(RunGifTest, ALongRunRecordsFiveSecondsFromItsRandomMomentAndSavesTheGifAtTheResult) {
    // Notes fall on odd seconds, the last at 61, so the run is still going when the latest
    // recording moment, 55 s, comes.
    UseSong(61.0f);
    ASSERT_TRUE(Play("Test_Gif", false, 60 * 120));
    ASSERT_NE(Gif(), nullptr);
    EXPECT_GT(recordingStartedAt, 35.0f);
    // One thirtieth of a second is allowed on top of 55 because the hook sees the start only at a
    // frame.
    EXPECT_LE(recordingStartedAt, 55.0f + 1.0f / 30.0f);
    ASSERT_TRUE(sawResult);
    EXPECT_FALSE(recordingAtResult);
    EXPECT_FALSE(cameraOnAtResult);
    EXPECT_EQ(framesAtResult, 75u);
    // The save has to be over before the path is asked for and the file is read back.
    Gif()->recorder->WaitForSave();
    const std::string path = Gif()->GetGifPath();
    ASSERT_NE(path, "");
    EXPECT_EQ(std::filesystem::path(path).parent_path(), engine::DataFolder::Root() / "gif");
    const auto gif = testing_support::GifReadBack::Read(path);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.delays.size(), 75u);
    EXPECT_TRUE(gif.loops);
    // With RIDER_SCENE_PNG set to a folder, its first and last images are written there as PNG
    // files to be looked at.
    if (const char* dir = std::getenv("RIDER_SCENE_PNG"); dir && *dir) {
        // For 75 images these are 0 and 74, written as RunGif0.png and RunGif74.png.
        for (size_t image : {size_t{0}, gif.pixels.size() - 1}) {
            engine::Texture2D picture(gif.width, gif.height);
            for (int y = 0; y < gif.height; ++y) {
                for (int x = 0; x < gif.width; ++x) {
                    const auto rgb = gif.At(image, x, y);
                    // Rows are flipped: GIF row 0 is the top one and goes to the texture's highest
                    // y. Bytes of 0 to 255 become colours of 0 to 1.
                    picture.SetPixel(x, gif.height - 1 - y,
                                     {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f});
                }
            }
            const auto png = picture.EncodeToPNG();
            std::ofstream(std::string(dir) + "/RunGif" + std::to_string(image) + ".png",
                          std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        }
    }
    // The next run's value reset drops the frames.
    run->OnGameValueReset();
    EXPECT_FALSE(Gif()->IsGifAvailable());
}

TEST_F(RunGifTest, ASongShorterThanTheRecordingMomentLeavesNoGif) {
    // The last note is at 19 s. With the 4.9 s tail that ScriptedRunTest checks, the run ends near
    // 23.9 s, well before 35.
    UseSong(20.0f);
    ASSERT_TRUE(Play("Test_Gif", false, 60 * 60));
    ASSERT_NE(Gif(), nullptr);
    EXPECT_LT(recordingStartedAt, 0.0f);
    EXPECT_FALSE(Gif()->IsGifAvailable());
    // Waiting first means that a save wrongly started would show up in the path and folder checks
    // below.
    Gif()->recorder->WaitForSave();
    EXPECT_EQ(Gif()->GetGifPath(), "");
    EXPECT_FALSE(std::filesystem::exists(engine::DataFolder::Root() / "gif"));
}

TEST_F(RunGifTest, AtTheLowestEffectsLevelALongRunRecordsNothing) {
    // Stored before Play, so the run starts with it. The song is as long as the one that does
    // record, which leaves this setting as the difference.
    provider->SetInt("VFXInt", 0);
    UseSong(61.0f);
    ASSERT_TRUE(Play("Test_Gif", false, 60 * 120));
    ASSERT_NE(Gif(), nullptr);
    EXPECT_LT(recordingStartedAt, 0.0f);
    EXPECT_FALSE(Gif()->IsGifAvailable());
    EXPECT_EQ(Gif()->GetGifPath(), "");
}

}  // namespace

namespace {

TEST_F(RunGifTest, AGifFolderThatCannotBeWrittenLeavesNoGifAndTheRunEndsAsUsual) {
    // The root must exist first, since opening a file stream creates no folders.
    std::filesystem::create_directories(engine::DataFolder::Root());
    // A plain file now holds the name the GIF folder needs. The temporary stream closes at the end
    // of this statement, so the file is complete before the run.
    std::ofstream(engine::DataFolder::Root() / "gif") << "a file where the folder should be";
    UseSong(61.0f);
    ASSERT_TRUE(Play("Test_Gif", false, 60 * 120));
    // Recording is unaffected: all 75 frames are there, and only the save fails.
    EXPECT_EQ(framesAtResult, 75u);
    Gif()->recorder->WaitForSave();
    EXPECT_EQ(Gif()->GetGifPath(), "");
    EXPECT_TRUE(log.sink->Contains("cannot be made"));
    // The run's result stands: the score was kept and the lobby is back.
    EXPECT_EQ(run->LastGameResultInfo.score, 100000);
    EXPECT_EQ(app->CurrentApplicationState(), ApplicationController::ApplicationState::Lobby);
}

}  // namespace
