#include <gtest/gtest.h>

#include "utility/variable/FloatVariable.h"
#include "utility/variable/IntVariable.h"

using namespace QuillbeamGames;

TEST(ValueAssets, StartAtZeroAndHoldWhatIsAuthored) {
    FloatVariable f;
    IntVariable i;
    EXPECT_EQ(f.Value, 0.0f);
    EXPECT_EQ(i.value, 0);
    f.Value = 2.5f;
    i.value = -4;
    FloatVariable copy = f;
    EXPECT_EQ(copy.Value, 2.5f);
    EXPECT_EQ(i.value, -4);
}
