/*
 * Checks the 2D vector helpers: angles in degrees, rotation, picking two components of a 3D
 * vector, and random points. Trigonometric results are compared with a tolerance, while component
 * picks and repeated random draws must match exactly. The random test reseeds the engine's
 * generator to replay the same draws.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "utility/utilitys/Vector2Extension.h"

using namespace QuillbeamGames;
using engine::Vector2;
using engine::Vector3;

TEST(Vector2Extension, ToAngleGivesDegreesFromMinus180To180) {
    struct Case {
        Vector2 v;
        float degrees;
    };
    // The signs of both components matter: for (-1, -1) the ratio y/x is 1, which alone would
    // suggest 45 degrees, yet the answer is -135.
    const Case cases[] = {
        {{1.0f, 0.0f}, 0.0f},    {{0.0f, 1.0f}, 90.0f}, {{-1.0f, 0.0f}, 180.0f},
        {{0.0f, -1.0f}, -90.0f}, {{1.0f, 1.0f}, 45.0f}, {{-1.0f, -1.0f}, -135.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Vector2Extension::ToAngle(c.v), c.degrees, 1e-4f) << c.v;
}

TEST(Vector2Extension, RotateTurnsCounterClockwise) {
    EXPECT_TRUE(ApproxEqual(Vector2Extension::Rotate({1.0f, 0.0f}, 90.0f), Vector2(0.0f, 1.0f)));
    EXPECT_TRUE(ApproxEqual(Vector2Extension::Rotate({0.0f, 1.0f}, 90.0f), Vector2(-1.0f, 0.0f)));
    EXPECT_TRUE(ApproxEqual(Vector2Extension::Rotate({2.0f, 0.0f}, -90.0f), Vector2(0.0f, -2.0f)));
    // A full turn should return the input, but sine and cosine of 360 degrees leave a small
    // rounding error, hence the explicit tolerance.
    EXPECT_TRUE(
        ApproxEqual(Vector2Extension::Rotate({3.0f, 4.0f}, 360.0f), Vector2(3.0f, 4.0f), 1e-5f));
}

TEST(Vector2Extension, FromAngleIsTheUnitVectorAtTheAngle) {
    EXPECT_TRUE(ApproxEqual(Vector2Extension::FromAngle(0.0f), Vector2(1.0f, 0.0f)));
    EXPECT_TRUE(ApproxEqual(Vector2Extension::FromAngle(90.0f), Vector2(0.0f, 1.0f)));
    // ToAngle undoes FromAngle for angles within its own range of -180 to 180.
    EXPECT_NEAR(Vector2Extension::ToAngle(Vector2Extension::FromAngle(-120.0f)), -120.0f, 1e-4f);
}

TEST(Vector2Extension, FromVector3PicksTheNamedComponents) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    using M = Vector2Extension::CovertMethod;
    EXPECT_EQ(Vector2Extension::FromVector3(v), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Vector2Extension::FromVector3(v, M::xz), Vector2(1.0f, 3.0f));
    EXPECT_EQ(Vector2Extension::FromVector3(v, M::yz), Vector2(2.0f, 3.0f));
    // A value outside the enumerators gives the zero vector instead of falling back to xy.
    EXPECT_EQ(Vector2Extension::FromVector3(v, static_cast<M>(7)), Vector2(0.0f, 0.0f));
    // The numbers are fixed as well as the names, since renumbering would change what a stored
    // integer selects.
    EXPECT_EQ(static_cast<int>(M::xy), 0);
    EXPECT_EQ(static_cast<int>(M::xz), 1);
    EXPECT_EQ(static_cast<int>(M::yz), 2);
}

TEST(Vector2Extension, RandomPointsStayInTheirShapeAndFollowTheEngineSeed) {
    engine::Random::InitState(99);
    for (int i = 0; i < 200; ++i) {
        Vector2 sq = Vector2Extension::RandomInSqaure();
        EXPECT_LE(std::fabs(sq.x), 1.0f);
        EXPECT_LE(std::fabs(sq.y), 1.0f);
        EXPECT_NEAR(Vector2Extension::RandomOnCircle().Magnitude(), 1.0f, 1e-5f);
    }
    engine::Random::InitState(5);
    Vector2 a = Vector2Extension::RandomInSqaure();
    Vector2 c = Vector2Extension::RandomOnCircle();
    engine::Random::InitState(5);
    // The draws must be repeated in the same order, because the circle point depends on how many
    // numbers the square point took before it.
    EXPECT_EQ(Vector2Extension::RandomInSqaure(), a);
    EXPECT_EQ(Vector2Extension::RandomOnCircle(), c);
    // x is drawn before y from the same source.
    engine::Random::InitState(5);
    // Two statements fix which draw comes first, as C++ leaves the evaluation order of function
    // arguments unspecified.
    float x = engine::Random::Range(-1.0f, 1.0f);
    float y = engine::Random::Range(-1.0f, 1.0f);
    EXPECT_EQ(a, Vector2(x, y));
}
