#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RiderProcess.h"

namespace {

using rider_test::Count;
using rider_test::FreshUser;
using rider_test::Outcome;
using rider_test::ScratchFolder;

// Every run says the skins the rider wears, once, right after its stage line: a fresh player
// wears the three default skins.
TEST(RiderSkins, EveryRunSaysTheWornSetOnceAfterItsStageLine) {
    ScratchFolder scratch;
    const std::string data = (scratch.path() / "data").string();
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        Outcome o = FreshUser(RIDER_PROGRAM, scratch,
                              {"play", "--data", data, "--song", "EDM_A_01"})
                        .Run();
        ASSERT_EQ(o.exitCode, 0) << o.err;
        const std::string worn = "rider: wearing Head_00, BodyPaint_00, BoardPaint_00\n";
        EXPECT_EQ(Count(o.out, "rider: wearing "), 1u) << o.out;
        const size_t stage = o.out.find("rider: stage ");
        ASSERT_NE(stage, std::string::npos) << o.out;
        EXPECT_EQ(o.out.find(worn), o.out.find('\n', stage) + 1) << o.out;
    }
}

}  // namespace
