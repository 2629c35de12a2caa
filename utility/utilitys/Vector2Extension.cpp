/*
 * Draws random 2D points and converts between angles, 2D vectors and 3D components. Degrees are
 * turned into radians on entry and back on exit; the trigonometry runs in double and is narrowed
 * to float.
 */
#include "utility/utilitys/Vector2Extension.h"

#include <cmath>

#include "engine/Random.h"

namespace QuillbeamGames {

namespace {
float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float Cos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
}  // namespace

engine::Vector2 Vector2Extension::RandomInSqaure() {
    float x = engine::Random::Range(-1.0f, 1.0f);
    float y = engine::Random::Range(-1.0f, 1.0f);
    return {x, y};
}

engine::Vector2 Vector2Extension::RandomOnCircle() {
    // One draw picks the angle, so the point lies on the rim, never inside the circle.
    float a = engine::Random::Range(0.0f, k2Pi);
    return {Cos(a), Sin(a)};
}

engine::Vector2 Vector2Extension::Rotate(const engine::Vector2& v, float degrees) {
    // Rotating (1, 0) by 90 degrees gives about (0, 1); the length is kept up to rounding.
    float r = degrees * kDeg2Rad;
    float c = Cos(r);
    float s = Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vector2 Vector2Extension::FromVector3(const engine::Vector3& v, CovertMethod method) {
    switch (method) {
        case CovertMethod::xy:
            return {v.x, v.y};
        case CovertMethod::xz:
            return {v.x, v.z};
        case CovertMethod::yz:
            return {v.y, v.z};
    }
    return {0.0f, 0.0f};
}

float Vector2Extension::ToAngle(const engine::Vector2& vector) {
    // atan2 takes y first and handles x = 0 without a division.
    return static_cast<float>(
               std::atan2(static_cast<double>(vector.y), static_cast<double>(vector.x))) *
           kRad2Deg;
}

engine::Vector2 Vector2Extension::FromAngle(float angle) {
    float r = angle * kDeg2Rad;
    return {Cos(r), Sin(r)};
}

}  // namespace QuillbeamGames
