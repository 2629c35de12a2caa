/*
 * Plays charts from start to end with the autoplay driver moving the fingers, and checks the run's
 * counters to see that nothing was missed. The fixture puts the note templates into the run and
 * starts the app; its Play helper generates a song's notes, installs the driver, lets it open the
 * run and then steps frames until the ending time. The tests read the counts left in the run and
 * the driver. One test checks the driver's finger mapping alone, one plays a chart built in code,
 * and one plays the song files of the content folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/RunObjectsFixture.h"
#include "game/notes/NoteGenerator.h"
#include "game/player/AutoplayDriver.h"
#include "game/songs/SongFileReader.h"

namespace {

using Game::AutoplayDriver;

class Autoplay : public game_test::RunObjectsTest {
  protected:
    Autoplay() {
        app = StartGameApp();  // taps count only while a run is on
        run->noteObjectTemplate = MakeNoteTemplate<Game::NoteBehaviour>("Note");
        run->noteObjectTemplate_tap = MakeNoteTemplate<Game::NoteBehaviour_Tap>("Tap");
        run->sodaObjectTemplate =
            MakeNoteTemplate<Game::NoteBehaviour_Soda>("Soda", "Soda");  // counts
        run->pathRoadTemplate = MakeRoadTemplate();
        player->SetMoveSensitivity(10.0f);
    }

    // Plays the song from the lead-in to its end time at 60 frames per second: the clock moves
    // by the frame delta and the spawn task runs before each frame, as in a run.
    void Play(Game::RuntimeSongData& song) {
        Game::MainGamePlayData::currentSongData = &song;
        run->note_minShowTime = song.noteMinShowTime;
        // The clock is parked far before the first note while the driver opens the run; the frames
        // of the opening loop do not move it.
        run->gameTimeCounter = -9999.0f;
        Game::NoteGenerator::Generate(*run, song);
        driver = AutoplayDriver::Install(E(), *run);
        player->InitInput();
        // The driver gets up to ten frames to close the tutorial by its touch; the loop stops as
        // soon as it is closed.
        for (int i = 0; i < 10 && !Game::Player::isTutorialClosed(); ++i) E().Step(kDt);
        ASSERT_TRUE(Game::Player::isTutorialClosed());
        run->gameTimeCounter = -3.0f;
        engine::Block spawn = Game::NoteGenerator::SpawnTask(run.get());
        bool spawning = true;
        while (run->gameTimeCounter < run->gameEndingTime) {
            ASSERT_TRUE(app->IsInGame());
            // The flag drops at the first false, so a finished spawn routine is not resumed while
            // the song plays on.
            if (spawning) spawning = spawn.MoveNext();
            // The frame runs before the clock moves, so the spawn step and the frame see the same
            // time.
            E().Step(kDt);
            run->gameTimeCounter += kDt;
            if (engine::Input::touchCount() == 0) ++framesWithoutFinger;
        }
        E().StepFrames(30);  // the last sodas' windows
    }

    static constexpr float kDt = 1.0f / 60.0f;
    QuillbeamGames::GameSystem::ApplicationController* app = nullptr;
    std::shared_ptr<AutoplayDriver> driver;
    int framesWithoutFinger = 0;
};

// The targets stay inside the clamp at 1.5, because a clamped target could not be mapped back to
// one finger position. For x = 1 the finger goes 1 / (10 x 1080 / 1920) = 0.178 right of the
// anchor, to 0.578.
TEST_F(Autoplay, TheFingerPositionInvertsTheRidersDragMapping) {
    engine::Screen::SetResolution(1080, 1920);
    player->mouseAnchor = engine::Vector3(0.4f, 0.55f, 0.0f);
    AutoplayDriver d(*run);
    for (auto target :
         {engine::Vector3(1, 1, 0), engine::Vector3(-1, 0, 0), engine::Vector3(0.5f, -1, 0)}) {
        engine::Vector3 back = player->DragTarget(d.FingerFor(target));
        EXPECT_NEAR(back.x, target.x, 1e-4f);
        EXPECT_NEAR(back.y, target.y, 1e-4f);
    }
}

TEST_F(Autoplay, AHandMadeChartOfEveryKindIsPlayedToAFullCombo) {
    Game::RuntimeSongData song;
    song.noteMinShowTime = 1.3f;
    song.bpm = 120;
    const Game::NormalNoteTrack lanes[] = {
        Game::NormalNoteTrack::LeftTop, Game::NormalNoteTrack::RightButtom,
        Game::NormalNoteTrack::Left,    Game::NormalNoteTrack::RightTop,
        Game::NormalNoteTrack::Center,  Game::NormalNoteTrack::LeftButtom};
    for (int i = 0; i < 6; ++i) song.normalNoteDatas.emplace_back(1.0f + 0.25f * i, lanes[i]);
    // The loop's sixth note, LeftButtom, falls at 1.0 + 0.25 x 5 = 2.25 as well, so the rider has
    // to take two lanes at the same time.
    song.normalNoteDatas.emplace_back(2.25f, Game::NormalNoteTrack::Top);  // two at one beat
    // The first two taps are 0.1 s apart, six frames, and each needs a touch of its own.
    song.tapNoteDatas = {{3.0f}, {3.1f}, {3.5f}};
    song.pathNoteDatas = {{4.0f, 0.0f, Game::PathStat::Start},
                          {4.5f, 1.5f, Game::PathStat::Middle},
                          {5.0f, 3.0f, Game::PathStat::End}};
    Play(song);
    EXPECT_EQ(run->countedHitCount, run->fullComboCount);
    EXPECT_EQ(run->comboCount, run->fullComboCount);
    EXPECT_EQ(run->heartCount, 4);
    EXPECT_EQ(driver->tapsMade(), 3);
    // The steering finger must stay down between notes and during taps: without a touch the rider
    // drifts back to the centre.
    EXPECT_EQ(framesWithoutFinger, 0);
}

TEST_F(Autoplay, EveryShippedChartIsPlayedToAFullComboOfPerfectHits) {
    const char* root = std::getenv("RIDER_CONTENT");
    ASSERT_NE(root, nullptr);
    std::vector<std::filesystem::path> files;
    for (auto& e :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(root) / "Songs")) {
        if (e.path().extension() == ".json") files.push_back(e.path());
    }
    // With no files the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(files.empty());
    // Directory iteration has no fixed order; sorting makes the songs run in the same order
    // everywhere.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        Game::RuntimeSongData song;
        std::string why;
        ASSERT_TRUE(Game::SongFileReader::ReadSong(text.str(), song, &why)) << file << ": " << why;
        // Each song on a fresh run: new agents, counters, pools and fingers.
        run->OnGameValueReset();
        run->countedHitCount = 0;
        run->comboCount = 0;
        // There is no driver before the first song. Later the old one is stopped before Play
        // installs the next, so that two do not move the fingers together.
        if (driver) driver->Stop();
        E().StepFrames(2);
        Play(song);
        EXPECT_EQ(run->countedHitCount, run->fullComboCount) << file.filename();
        // The capped score cannot tell a Good from a Perfect: the tally by rating can.
        // The tally rates every hit, path notes (always Perfect) included.
        EXPECT_EQ(run->tally.perfect, run->hitCount) << file.filename();
        EXPECT_EQ(run->tally.good, 0) << file.filename();
        EXPECT_EQ(run->tally.ok, 0) << file.filename();
        EXPECT_EQ(run->tally.miss, 0) << file.filename();
        EXPECT_EQ(run->heartCount, 4) << file.filename();
        EXPECT_EQ(driver->tapsMade(), static_cast<int>(song.tapNoteDatas.size()))
            << file.filename();
    }
}

}  // namespace
