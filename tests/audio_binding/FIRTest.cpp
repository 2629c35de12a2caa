/*
 * Feeds a filter one sample per call and checks each output. The history before the first call
 * counts as zeros, and the coefficients run from the oldest input to the newest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio_binding/demo/FIR.h"

namespace {

using Oboe::Demo::FIR;

TEST(FIRFilter, FourEqualTapsRampUpToTheInput) {
    FIR fir({0.25, 0.25, 0.25, 0.25});
    std::vector<double> out;
    for (int i = 0; i < 5; ++i) out.push_back(fir.Next(1.0));
    // Quarters are exact in binary, so the sums can be compared exactly.
    EXPECT_EQ(out, (std::vector<double>{0.25, 0.5, 0.75, 1.0, 1.0}));
}

TEST(FIRFilter, OneTapScalesTheInput) {
    FIR fir({0.3});
    EXPECT_DOUBLE_EQ(fir.Next(2.0), 0.6);
    EXPECT_DOUBLE_EQ(fir.Next(-1.0), -0.3);
}

TEST(FIRFilter, TheFirstCoefficientWeightsTheOldestInput) {
    FIR fir({1.0, 0.0, 0.0});
    EXPECT_DOUBLE_EQ(fir.Next(5.0), 0.0);
    EXPECT_DOUBLE_EQ(fir.Next(6.0), 0.0);
    // The 5.0 fed two calls earlier now meets the first coefficient.
    EXPECT_DOUBLE_EQ(fir.Next(7.0), 5.0);
    EXPECT_DOUBLE_EQ(fir.Next(8.0), 6.0);
}

}  // namespace
