#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"

namespace {

using game_test::GameSceneTest;
using Game::MainGamePlayData;

class EveryShippedChart : public GameSceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryShippedChart, EndsWithAFullComboAndTheFullScore) {
    // Half the songs through the first launch, half chosen in the lobby of a later launch.
    const std::string id = GetParam();
    // The long songs run up to 3 minutes: four minutes of frames leave room for the lead-in,
    // the soda ring and the result.
    ASSERT_TRUE(Play(id, id.back() == '1', 60 * 240));
    ASSERT_NE(song, nullptr);
    const auto& result = run->LastGameResultInfo;
    EXPECT_EQ(result.songData, song);
    EXPECT_TRUE(result.isFullCombo);
    EXPECT_EQ(result.score, 100000);
    EXPECT_EQ(continues, 0);
    EXPECT_EQ(run->heartCount, MainGamePlayData::heartCountMax);
    // The best score is kept in the song's record.
    EXPECT_FLOAT_EQ(song->score, 100000.0f);
    EXPECT_TRUE(MainGamePlayData::isLastGameHighScore);
    EXPECT_EQ(result.currency.amount, MainGamePlayData::sodaCount);
}

std::vector<std::string> ShippedSongs() {
    std::vector<std::string> ids;
    for (const char* pack : {"EDM", "Chill", "Rock"}) {
        for (const char* type : {"A", "B", "C"}) {
            for (int k = 1; k <= 2; ++k) ids.push_back(std::string(pack) + "_" + type + "_0" + std::to_string(k));
        }
    }
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Content, EveryShippedChart, ::testing::ValuesIn(ShippedSongs()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
