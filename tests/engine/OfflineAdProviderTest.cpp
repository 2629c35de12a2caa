/*
 * Checks that the offline provider answers each show at once, with Success or the answer set last,
 * and records every placement in order, repeats included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/OfflineAdProvider.h"

namespace {

using engine::OfflineAdProvider;
using Answer = OfflineAdProvider::Answer;

TEST(OfflineAdProvider, AnswersSuccessUntilSetAndCallsBackBeforeReturning) {
    OfflineAdProvider provider;
    EXPECT_TRUE(provider.IsRewardVideoAvailable("any"));
    std::vector<Answer> answers;
    provider.ShowRewardedAd("first", [&](Answer a) { answers.push_back(a); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], Answer::Success);
    for (Answer set : {Answer::Declined, Answer::Faild, Answer::Error}) {
        provider.SetAnswer(set);
        provider.ShowRewardedAd("next", [&](Answer a) { answers.push_back(a); });
        EXPECT_EQ(answers.back(), set);
    }
    // One default success and three set answers. The callback runs inside ShowRewardedAd, so the
    // vector is complete here without waiting.
    EXPECT_EQ(answers.size(), 4u);
    // A show without a callback still counts as shown.
    provider.ShowRewardedAd("silent", nullptr);
    EXPECT_EQ(provider.shownPlacements(),
              (std::vector<std::string>{"first", "next", "next", "next", "silent"}));
}

}  // namespace
