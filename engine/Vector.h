/*
 * Supplies the engine's vector, rotation and colour arithmetic as plain structs without shared
 * state: binary operators return new values, compound ones change the left operand. The three
 * vector types follow one pattern, in which Lerp clamps t and hands over to LerpUnclamped, and
 * Normalized divides by Magnitude after a check for tiny lengths. Quaternion is built from Vector3
 * axes, combines rotations through its product and turns a Vector3 through a second overload of
 * the same operator. Indexes and divisors given to the operators are not checked, so callers must
 * pass valid ones.
 */
#pragma once
// Small value types of the engine: 2-, 3- and 4-component float vectors, rotations and colours.
// Header-only and dependency-free so every library can hold them by value.
//
// Conventions:
// - All arithmetic is single precision; trigonometry is evaluated in double and rounded back.
// - `==` compares components exactly; use ApproxEqual where rounding matters.
// - Lerp clamps t to [0, 1]; LerpUnclamped extrapolates.
// - Angles given to Quaternion::Euler and AngleAxis are in degrees. Axes are left-handed
//   (x right, y up, z forward) and Euler rotates about z, then x, then y.
#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine {

namespace vector_detail {
// These are pi / 180 and 180 / pi: 180 degrees times the first is about 3.14159 radians.
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;
inline float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
// A negative argument would give NaN; the callers here pass sums of squares.
inline float Sqrt(float v) {
    return std::sqrt(v);
}
}  // namespace vector_detail

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Index 0 is x and any other value is y, so an index out of range goes unnoticed.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // The factor is taken by value, here and in the division below, so it may be one of the
    // vector's own components: for v = (2, 4), v /= v.x gives (1, 2), although x has already
    // changed when y is divided.
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return vector_detail::Sqrt(x * x + y * y); }
    // Saves the square root, which is enough for comparing lengths: (3, 4) gives 25 where
    // Magnitude gives 5. A limit compared with it must be squared too.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // The vector scaled to length 1; the zero vector when it is (nearly) zero.
    Vector2 Normalized() const {
        // The threshold avoids dividing by a length near zero. (3, 4) has length 5 and becomes
        // (0.6, 0.8); a length of 1e-5 or less gives zero, so the result is not guaranteed to have
        // length 1.
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }

    // For unit vectors this is the cosine of the angle between them: 1 when they point the same
    // way, 0 when perpendicular, -1 when opposite.
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    // Component by component, unlike Dot: (2, 3) and (4, 5) give (8, 15).
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // From (0, 0) to (10, 20), t = 1.5 gives (15, 30), beyond b. At t = 0 the result is a, while
    // at t = 1 rounding may leave it slightly off b.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, vector_detail::Clamp01(t));
    }
};

// Lets the factor stand on the left, as in 2.0f * v.
constexpr Vector2 operator*(float s, const Vector2& v) {
    return v * s;
}

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // z may be left out, so {1, 2} makes (1, 2, 0).
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Widens a 2D vector; z is 0.
    constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    // The x and y components.
    constexpr Vector2 XY() const { return {x, y}; }

    // 0 is x, 1 is y, and any other index, negative ones included, is z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return vector_detail::Sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // The vector scaled to length 1; the zero vector when it is (nearly) zero.
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Perpendicular to both inputs, and zero when they are parallel. Order matters: Right with Up
    // gives (0, 0, 1), which is Forward, and swapping them flips the sign.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, vector_detail::Clamp01(t));
    }
};

constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f)
        : x(x_), y(y_), z(z_), w(w_) {}
    // w stays 0 unless given. The constructor is explicit so that a Vector3 does not turn into a
    // Vector4 unnoticed.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Drops w without dividing by it.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    constexpr Vector4 operator+(const Vector4& o) const {
        return {x + o.x, y + o.y, z + o.z, w + o.w};
    }
    constexpr Vector4 operator-(const Vector4& o) const {
        return {x - o.x, y - o.y, z - o.z, w - o.w};
    }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    // The compound operators go through the binary ones: the whole result is computed before it is
    // assigned, so v += v doubles each component.
    constexpr Vector4& operator+=(const Vector4& o) {
        *this = *this + o;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        *this = *this - o;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        *this = *this * s;
        return *this;
    }
    constexpr bool operator==(const Vector4&) const = default;

    // Dot is declared further down, which is fine because member bodies are compiled with the
    // whole class known.
    float Magnitude() const { return vector_detail::Sqrt(Dot(*this, *this)); }
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    Vector4 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    // The same formula as in the smaller vectors, written with the operators; w is interpolated
    // like the rest.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return a + (b - a) * t;
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, vector_detail::Clamp01(t));
    }
};

constexpr Vector4 operator*(float s, const Vector4& v) {
    return v * s;
}

// A rotation held as axis * sin(half angle) in x, y, z and cos(half angle) in w. The default has w
// = 1, which is no rotation, not four zeros. Rotating and measuring angles expect unit length, but
// nothing enforces it: long chains of products drift through rounding, and Normalized brings them
// back.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation of `degrees` about `axis` (normalised here).
    static Quaternion AngleAxis(float degrees, const Vector3& axis) {
        // The axis needs a length above 1e-5; a shorter one normalises to zero and contributes no
        // direction.
        Vector3 n = axis.Normalized();
        // Half the angle is stored because a rotation applies the quaternion on both sides of the
        // vector. 90 degrees about Up gives half = 45 degrees and the result (0, 0.7071, 0,
        // 0.7071).
        double half = static_cast<double>(degrees) * vector_detail::kDegToRad * 0.5;
        float s = static_cast<float>(std::sin(half));
        return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
    }

    // Rotation by Euler angles in degrees: z first, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first, which yields the order z, x, y. Reordering the factors
        // would change the result for mixed angles.
        return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
               AngleAxis(zDeg, Vector3::Forward());
    }
    static Quaternion Euler(const Vector3& degrees) {
        return Euler(degrees.x, degrees.y, degrees.z);
    }

    // The Hamilton product: applying the result rotates by `o` first, then by this.
    constexpr Quaternion operator*(const Quaternion& o) const {
        // Not commutative, so keep the operands in order. Two turns of 90 degrees about Up, (0,
        // 0.7071, 0, 0.7071) each, give y = 0.5 + 0.5 = 1 and w = 0.5 - 0.5 = 0, a turn of 180
        // degrees.
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }

    // Rotates a vector (the quaternion is taken to be of unit length).
    constexpr Vector3 operator*(const Vector3& v) const {
        // Equals q * v * Inverse(q) for a unit q, reduced to two cross products. With 90 degrees
        // about Up and v = Forward, t is (1.4142, 0, 0); t * w adds 1 to x and the last cross
        // product takes 1 from z, leaving (1, 0, 0), which is Right.
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    // Compares components, so q and -q are unequal here although they rotate alike.
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The conjugate scaled by the inverse squared norm; Identity for the zero quaternion.
    static constexpr Quaternion Inverse(const Quaternion& q) {
        // Dividing by the squared norm makes q * Inverse(q) the identity for other lengths too:
        // (0, 0, 0, 2) has n = 4 and inverts to w = 0.5. The zero check prevents a division by
        // zero.
        float n = Dot(q, q);
        if (n == 0.0f) return Identity();
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    Quaternion Normalized() const {
        float m = vector_detail::Sqrt(Dot(*this, *this));
        // A near-zero quaternion carries no usable rotation, so the fallback is Identity, where
        // the vectors fall back to zero.
        if (m < 1e-6f) return Identity();
        return {x / m, y / m, z / m, w / m};
    }
    // Angle between two rotations in degrees, 0 to 180.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // fabs makes q and -q count as the same rotation, which keeps the angle within 180.
        // Rounding can push the dot product just above 1, where acos would return NaN, hence the
        // min.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // The dot product of unit quaternions is the cosine of half the angle between them, so
        // acos is doubled: Identity against a 90 degree turn gives d = 0.7071, then 45, then 90.
        return static_cast<float>(2.0 * std::acos(static_cast<double>(d))) *
               vector_detail::kRadToDeg;
    }
};

// Channels are plain floats and are not clamped, so sums and products may leave the range 0 to 1.
// The default colour is opaque black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Alpha takes part like the other channels: White + White has a = 2, and the difference of two
    // opaque colours has a = 0. LerpUnclamped relies on this to interpolate alpha.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Channel-wise product (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well, so White * 0.5f is half transparent, not an opaque grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color&) const = default;

    // From Clear to White, t = 0.25 gives 0.25 in all four channels.
    static constexpr Color LerpUnclamped(const Color& c1, const Color& c2, float t) {
        return c1 + (c2 - c1) * t;
    }
    static Color Lerp(const Color& c1, const Color& c2, float t) {
        return LerpUnclamped(c1, c2, vector_detail::Clamp01(t));
    }
};

constexpr Color operator*(float s, const Color& c) {
    return c * s;
}

// eps is an absolute limit for each component, inclusive, and does not grow with the values. Near
// 1000, neighbouring floats are about 6e-5 apart, so the default eps accepts only equal values
// there; pass a larger one for large coordinates. NaN matches nothing.
inline bool ApproxEqual(const Vector2& a, const Vector2& b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}
inline bool ApproxEqual(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps &&
           std::fabs(a.z - b.z) <= eps;
}
inline bool ApproxEqual(const Vector4& a, const Vector4& b, float eps = 1e-5f) {
    return ApproxEqual(a.XYZ(), b.XYZ(), eps) && std::fabs(a.w - b.w) <= eps;
}
// Equal as rotations: q and -q are the same rotation.
inline bool ApproxEqual(const Quaternion& a, const Quaternion& b, float eps = 1e-5f) {
    // Expects unit quaternions. eps bounds the cosine of half the angle, not the components, so it
    // is looser than in the other overloads: the default 1e-5 accepts rotations about half a
    // degree apart.
    return std::fabs(Quaternion::Dot(a, b)) >= 1.0f - eps;
}
// Alpha must match too, so colours differing only in transparency are not equal.
inline bool ApproxEqual(const Color& a, const Color& b, float eps = 1e-5f) {
    return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps &&
           std::fabs(a.b - b.b) <= eps && std::fabs(a.a - b.a) <= eps;
}

// The printers use the stream's own precision, six significant digits by default, so the text
// suits logs and test messages but need not restore the exact value.
inline std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
// The prefix tells a colour from a Vector4, which prints four bare numbers.
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine
