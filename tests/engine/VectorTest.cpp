/*
 * Pins the arithmetic, geometry, rotation and printing of the engine's vector, quaternion and
 * colour types to hand-computed results. Where the inputs are small whole numbers or halves,
 * floats hold them exactly and EXPECT_EQ is enough; results that go through a square root or a
 * sine are compared with EXPECT_FLOAT_EQ, EXPECT_NEAR or ApproxEqual. The tests share no state and
 * can run in any order. The quaternion tests also fix the conventions that other code relies on:
 * angles in degrees, Z then X then Y for Euler angles, and the right operand first in a product.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Vector.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TEST(Vector2, ArithmeticWorksPerComponent) {
    Vector2 a{1.0f, 2.0f};
    Vector2 b{3.0f, -4.0f};
    EXPECT_EQ(a + b, Vector2(4.0f, -2.0f));
    EXPECT_EQ(a - b, Vector2(-2.0f, 6.0f));
    EXPECT_EQ(-a, Vector2(-1.0f, -2.0f));
    EXPECT_EQ(a * 2.0f, Vector2(2.0f, 4.0f));
    EXPECT_EQ(2.0f * a, Vector2(2.0f, 4.0f));
    EXPECT_EQ(b / 2.0f, Vector2(1.5f, -2.0f));
    Vector2 c = a;
    c += b;
    c -= Vector2(1.0f, 1.0f);
    c *= 3.0f;
    // (1, 2) plus (3, -4) is (4, -2), less (1, 1) is (3, -3), times 3 is (9, -9).
    EXPECT_EQ(c, Vector2(9.0f, -9.0f));
    EXPECT_EQ(a[0], 1.0f);
    EXPECT_EQ(a[1], 2.0f);
    EXPECT_NE(a, b);
}

TEST(Vector2, MagnitudeDistanceAndDotFollowEuclideanGeometry) {
    EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector2(3.0f, 4.0f).SqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({1.0f, 1.0f}, {4.0f, 5.0f}), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Dot({1.0f, 2.0f}, {3.0f, 4.0f}), 11.0f);
    EXPECT_TRUE(ApproxEqual(Vector2(3.0f, 4.0f).Normalized(), Vector2(0.6f, 0.8f)));
    // A zero vector has no direction, so it normalizes to itself. Dividing by its length would
    // give NaN, which equals nothing and would fail here.
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
}

TEST(Vector2, LerpClampsAndLerpUnclampedExtrapolates) {
    Vector2 a{0.0f, 10.0f};
    Vector2 b{10.0f, 20.0f};
    EXPECT_EQ(Vector2::Lerp(a, b, 0.5f), Vector2(5.0f, 15.0f));
    // A factor of 2 is held to 1 and one of -1 to 0, so the result stays on the segment between a
    // and b.
    EXPECT_EQ(Vector2::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector2::Lerp(a, b, -1.0f), a);
    // The unclamped form goes on past b: 0 + 10 * 2 = 20 and 10 + 10 * 2 = 30.
    EXPECT_EQ(Vector2::LerpUnclamped(a, b, 2.0f), Vector2(20.0f, 30.0f));
}

TEST(Vector3, ArithmeticAndProductsFollowTheUsualRules) {
    Vector3 a{1.0f, 2.0f, 3.0f};
    Vector3 b{4.0f, 5.0f, 6.0f};
    EXPECT_EQ(a + b, Vector3(5.0f, 7.0f, 9.0f));
    EXPECT_EQ(b - a, Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(a * 2.0f, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(-a, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 32.0f);
    // The order of the operands sets the sign: right cross up is forward, +Z, so swapping them
    // would give -Z.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    // By component: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    EXPECT_EQ(Vector3::Cross(a, b), Vector3(-3.0f, 6.0f, -3.0f));
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(4.0f, 10.0f, 18.0f));
    EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).Magnitude(), 7.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance(a, b), std::sqrt(27.0f));
    EXPECT_TRUE(ApproxEqual(Vector3(0.0f, 0.0f, 5.0f).Normalized(), Vector3::Forward()));
    EXPECT_EQ(Vector3::Lerp(a, b, 1.0f / 3.0f).x, 2.0f);
    // A factor of -1 steps back from a by the whole difference (3, 3, 3).
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, -1.0f), Vector3(-2.0f, -1.0f, 0.0f));
    EXPECT_EQ(a[2], 3.0f);
}

TEST(Vector3, ConvertsToAndFromVector2) {
    EXPECT_EQ(Vector3(Vector2(1.0f, 2.0f)), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).XY(), Vector2(1.0f, 2.0f));
}

TEST(Vector4, ArithmeticAndLerpWorkPerComponent) {
    Vector4 a{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(a + a, a * 2.0f);
    EXPECT_FLOAT_EQ(Vector4::Dot(a, a), 30.0f);
    EXPECT_EQ(Vector4::Lerp(Vector4::Zero(), a, 0.5f), Vector4(0.5f, 1.0f, 1.5f, 2.0f));
    EXPECT_EQ(Vector4(Vector3(1.0f, 2.0f, 3.0f), 4.0f), a);
    EXPECT_FLOAT_EQ(Vector4(1.0f, 1.0f, 1.0f, 1.0f).Magnitude(), 2.0f);
}

TEST(Quaternion, IdentityLeavesVectorsUnchanged) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(Quaternion() * v, v);
    EXPECT_EQ(Quaternion::Identity() * Quaternion::Euler(0.0f, 0.0f, 0.0f), Quaternion::Identity());
}

TEST(Quaternion, EulerRotatesAboutEachAxisBySignedDegrees) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // A positive quarter turn takes right to up about Z, forward to right about Y, and up to
    // forward about X. The last row turns the other way about Y, so a lost sign would show.
    const Case cases[] = {
        {{0.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
        {{0.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Right()},
        {{90.0f, 0.0f, 0.0f}, Vector3::Up(), Vector3::Forward()},
        {{0.0f, 0.0f, 180.0f}, Vector3(1.0f, 1.0f, 0.0f), Vector3(-1.0f, -1.0f, 0.0f)},
        {{0.0f, -90.0f, 0.0f}, Vector3::Forward(), -Vector3::Right()},
    };
    for (const Case& c : cases) {
        Vector3 got = Quaternion::Euler(c.euler) * c.input;
        // The sines and cosines of the half angles are rounded, so the turned vector is close to
        // the axis and not exactly on it.
        EXPECT_TRUE(ApproxEqual(got, c.expected, 1e-5f))
            << c.euler << " * " << c.input << " = " << got;
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    Vector3 v{1.0f, 0.0f, 0.0f};
    // The order shows in the result: Z takes right to up, X takes up to forward, and Y takes
    // forward back to right. Applying Y, then X, then Z would end at minus right.
    Quaternion combined = Quaternion::Euler(90.0f, 90.0f, 90.0f);
    Vector3 stepwise =
        Quaternion::Euler(0.0f, 90.0f, 0.0f) *
        (Quaternion::Euler(90.0f, 0.0f, 0.0f) * (Quaternion::Euler(0.0f, 0.0f, 90.0f) * v));
    EXPECT_TRUE(ApproxEqual(combined * v, stepwise));
}

TEST(Quaternion, ProductRotatesByTheRightOperandFirst) {
    Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::Up());
    Quaternion roll = Quaternion::AngleAxis(90.0f, Vector3::Forward());
    Vector3 v = Vector3::Right();
    EXPECT_TRUE(ApproxEqual((yaw * roll) * v, yaw * (roll * v)));
    // Rolling first puts the vector on the up axis, which the yaw leaves alone; yawing first puts
    // it on the forward axis, which the roll leaves alone. The two products therefore cannot
    // agree.
    EXPECT_FALSE(ApproxEqual((yaw * roll) * v, (roll * yaw) * v));
}

TEST(Quaternion, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(30.0f, 45.0f, 60.0f);
    Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(ApproxEqual(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
    EXPECT_TRUE(ApproxEqual(q * Quaternion::Inverse(q), Quaternion::Identity()));
}

TEST(Quaternion, AngleMeasuresTheRotationBetweenTwoOrientations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f)),
                90.0f, 1e-3f);
    // An angle taken from an arccosine is coarse near zero: a dot product short of 1 by 6e-8
    // already reads as about 0.04 degrees, hence the wider tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0.0f, 0.0f, 10.0f),
                                  Quaternion::Euler(0.0f, 0.0f, 10.0f)),
                0.0f, 0.1f);
    EXPECT_TRUE(
        ApproxEqual(Quaternion(0.0f, 0.0f, 0.0f, 2.0f).Normalized(), Quaternion::Identity()));
}

TEST(Color, ArithmeticAndLerpWorkOnAllFourChannels) {
    // The three-value constructor leaves alpha opaque, at 1.
    Color red{1.0f, 0.0f, 0.0f};
    EXPECT_EQ(red.a, 1.0f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 3.0f), Color::White());
    // Channels may leave the 0 to 1 range here: 0 + (1 - 0) * 2 = 2, alpha included.
    EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color::White(), 2.0f),
              Color(2.0f, 2.0f, 2.0f, 2.0f));
    EXPECT_EQ(red * Color(0.5f, 1.0f, 1.0f, 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(red + Color(0.0f, 1.0f, 0.0f, 0.0f), Color(1.0f, 1.0f, 0.0f, 1.0f));
}

TEST(VectorPrinting, WritesComponentsInOrder) {
    std::ostringstream os;
    os << Vector3(1.0f, 2.5f, -3.0f) << " " << Vector2(0.0f, 1.0f);
    // Whole numbers print without a decimal point, as the stream's default float format writes
    // them.
    EXPECT_EQ(os.str(), "(1, 2.5, -3) (0, 1)");
}
