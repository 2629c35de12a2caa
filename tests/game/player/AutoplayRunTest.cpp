#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/GameSceneFixture.h"
#include "game/notes/NoteAgent_Path.h"
#include "game/songs/SongContent.h"

namespace {

using Game::MainGamePlayData;
using game_test::GameSceneTest;

class EveryShippedChart : public GameSceneTest,
                          public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryShippedChart, EndsWithAFullComboOfPerfectHitsAndTheFullScore) {
    // Half the songs through the first launch, half chosen in the lobby of a later launch.
    const std::string id = GetParam();
    ASSERT_TRUE(Play(id, id.back() == '1', 60 * 60 * 15));  // songs of up to a quarter of an hour
    ASSERT_NE(song, nullptr);
    const auto& result = run->LastGameResultInfo;
    EXPECT_EQ(result.songData, song);
    EXPECT_TRUE(result.isFullCombo);
    EXPECT_EQ(result.score, 100000);
    // The score is capped, so a Good here and there would still make 100000: every counted note
    // must have been a Perfect, and nothing missed.
    // The tally rates every hit, path notes (always Perfect) included.
    EXPECT_EQ(run->tally.perfect, run->hitCount);
    EXPECT_EQ(run->tally.good, 0);
    EXPECT_EQ(run->tally.ok, 0);
    EXPECT_EQ(run->tally.miss, 0);
    // Every path note was surfed as well (they do not count for the combo).
    const auto pathNotes =
        std::count_if(run->allLevelNoteAgent.begin(), run->allLevelNoteAgent.end(),
                      [](const auto& a) { return dynamic_cast<Game::NoteAgent_Path*>(a.get()); });
    EXPECT_EQ(run->hitCount - run->countedHitCount, pathNotes);
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(boxesAnswered, 0);
    // A song with tap notes teaches them in its run (a fresh store each time); the lesson's page
    // was closed by a tap.
    const bool tapsTaught = !song->tapNoteDatas.empty();
    EXPECT_EQ(tapLessonsClosed, tapsTaught ? 1 : 0);
    EXPECT_EQ(run->heartCount, MainGamePlayData::heartCountMax);
    // The best score is kept in the song's record.
    EXPECT_FLOAT_EQ(song->score, 100000.0f);
    EXPECT_TRUE(MainGamePlayData::isLastGameHighScore);
    EXPECT_EQ(result.currency.amount, MainGamePlayData::sodaCount);
}

// The song ids of the game's packs, read from the content when the tests start: songs added to
// the content are played without a change here.
std::vector<std::string> ShippedSongs() {
    // Test discovery lists the cases without the tests' environment.
    setenv("RIDER_CONTENT", RIDER_SOURCE_CONTENT, 0);
    std::vector<std::string> ids;
    for (const auto& pack : Game::GameSceneSettings{}.packs) {
        auto packText = Game::SongContent::FetchText(
            std::string(Game::SongContent::kPackFolder) + "/" + pack + ".json", true);
        if (!packText) continue;
        auto packJson = nlohmann::json::parse(*packText, nullptr, false);
        if (!packJson.is_object() || !packJson.contains("songDatas")) continue;
        for (const auto& group : packJson["songDatas"]) {
            if (!group.contains("songs")) continue;
            for (const auto& path : group["songs"]) {
                auto songText = Game::SongContent::FetchText(path.get<std::string>(), true);
                if (!songText) continue;
                auto songJson = nlohmann::json::parse(*songText, nullptr, false);
                if (songJson.is_object() && songJson.contains("id"))
                    ids.push_back(songJson["id"].get<std::string>());
            }
        }
    }
    return ids;
}

TEST(ShippedContent, HoldsSongsToPlay) {
    EXPECT_GE(ShippedSongs().size(), 18u);
}

INSTANTIATE_TEST_SUITE_P(Content, EveryShippedChart, ::testing::ValuesIn(ShippedSongs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
