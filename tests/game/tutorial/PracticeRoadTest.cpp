/*
 * Checks the practice road data of the path lesson: the shipped file must hold one usable road,
 * unusable files must be logged and give no complete road, and completeness depends on the order
 * of the entries. The file tests point SongContent at a content folder and then call
 * PracticeRoad::Load, so the root has to be set before loading. The last test passes entries
 * straight to IsComplete and needs no files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/songs/SongContent.h"
#include "game/tutorial/PracticeRoad.h"
#include "game/tutorial/TutorialManager.h"
#include "support/LogCapture.h"

namespace {

using Game::PathNoteData;
using Game::PathStat;
using Game::PracticeRoad;

class PracticeRoadFile : public game_test::GameTest {
  protected:
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((data.path / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a load reads it.
        std::ofstream(data.path / relative) << text;
        Game::SongContent::SetBuiltInRoot(data.path);
    }
    testing_support::LogCapture log;
};

TEST_F(PracticeRoadFile, TheShippedRoadIsOneWholeRoadLongEnoughForThePathLessonsGoal) {
    Game::SongContent::SetBuiltInRoot(RIDER_SOURCE_CONTENT);
    const auto road = PracticeRoad::Load();
    // Stops the test here on a failed load, since front and back on an empty road would be
    // undefined.
    ASSERT_GE(road.size(), 2u);
    EXPECT_TRUE(PracticeRoad::IsComplete(road));
    EXPECT_EQ(road.front().notePathStat, PathStat::Start);
    EXPECT_EQ(road.back().notePathStat, PathStat::End);
    EXPECT_EQ(std::count_if(road.begin(), road.end(),
                            [](const auto& e) { return e.notePathStat == PathStat::End; }),
              1);
    // A path note every 0.1 s: one road must hold the goal's hits, and end before the next road
    // comes 10 s later.
    const float span = road.back().beatTime - road.front().beatTime;
    EXPECT_GE(span, 0.1f * Game::TutorialManager::kPathGoal);
    EXPECT_LT(span, Game::TutorialManager::kPathInterval);
    EXPECT_FALSE(log.sink->Contains("practice road"));
}

TEST_F(PracticeRoadFile, AFileThatCannotBeUsedIsLoggedWithItsNameAndGivesNoRoad) {
    struct Case {
        const char* text;  // nullptr: no file
        const char* said;
    };
    const Case cases[] = {
        {nullptr, "cannot be read"},
        {"{\"pathNoteDatas\": [{\"beatTime\": 0, \"path_angle\": \"up\"}]}", "path_angle"},
        {"{\"pathNoteDatas\": [{\"beatTime\": 0, \"notePathStat\": 7}]}", "notePathStat"},
        {"[1, 2", "malformed"},
        {"{\"pathNoteDatas\": [{\"beatTime\": 0, \"notePathStat\": 1}]}", "no road from a Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // Removes the previous case's file; without this the case with no text would depend on its
        // place in the list.
        std::filesystem::remove_all(data.path / "Tutorial");
        if (c.text) Write(PracticeRoad::kFile, c.text);
        Game::SongContent::SetBuiltInRoot(data.path);
        // Every case expects the file name in the log, so an older message could otherwise satisfy
        // the check.
        log.sink->Clear();
        const auto road = PracticeRoad::Load();
        EXPECT_FALSE(PracticeRoad::IsComplete(road));
        EXPECT_TRUE(log.sink->Contains(PracticeRoad::kFile, engine::LogLevel::Error));
        EXPECT_TRUE(log.sink->Contains(c.said, engine::LogLevel::Error));
    }
}

TEST(PracticeRoadEntries, ARoadIsWholeOnlyWhenAStartComesBeforeAnEnd) {
    struct Case {
        std::vector<PathNoteData> entries;
        bool complete;
    };
    // The third case holds both a Start and an End, but in the wrong order, so their mere presence
    // is not enough; Middle entries are optional.
    const Case cases[] = {
        {{}, false},
        {{{0, 0, PathStat::Start}, {1, 0, PathStat::Middle}}, false},
        {{{0, 0, PathStat::End}, {1, 0, PathStat::Start}}, false},
        {{{0, 0, PathStat::Start}, {1, 0, PathStat::End}}, true},
        {{{0, 0, PathStat::Start}, {0.5f, 0, PathStat::Middle}, {1, 0, PathStat::End}}, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(PracticeRoad::IsComplete(cases[i].entries), cases[i].complete) << "case " << i;
}

}  // namespace
