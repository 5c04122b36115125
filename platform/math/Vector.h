/*
 * Provides the small value types that carry positions, directions, colours of arithmetic and grid
 * cells through the math code. The float types build on a few primitives: lengths come from
 * sqrMagnitude(), normalizing and distances from magnitude(), and the clamped interpolation from
 * the unclamped one. Conversions that widen a vector or change its number type are explicit. The
 * named constants are declared inside the types and defined near the end, once the types are
 * complete, as are the constructors that take integer vectors.
 */
#pragma once
// 2D/3D/4D float vectors and 2D/3D integer vectors with the runtime's conventions:
// left-handed coordinates, x right, y up, z forward.
//
// operator== / operator!= on the float vectors are APPROXIMATE, as in the runtime: two
// vectors compare equal when the squared length of their difference is below 1e-10
// (a distance below 1e-5). Use Equals() for an exact component-wise comparison.
#include <cmath>
#include <ostream>

#include "platform/math/Mathf.h"

namespace orvik {

namespace detail {
// std::fmin and std::fmax without the library call they compile to: a NaN argument yields the
// other argument (both NaN: NaN), as theirs do. Used per component by the vectors' Min and Max.
constexpr float FMin(float a, float b) { return (b < a || a != a) ? b : a; }
// A comparison with NaN is false, and a != a holds just for NaN. So a NaN in a selects b, and a
// NaN in b fails b > a and leaves a. Equal arguments return a, which also decides between +0 and
// -0.
constexpr float FMax(float a, float b) { return (b > a || a != a) ? b : a; }
}  // namespace detail

// Declared early because the float vectors have constructors taking these types, while the integer
// vectors in turn use the float ones in their rounding helpers.
struct Vector2Int;
struct Vector3Int;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit, so an integer vector does not slip into float arithmetic unnoticed. The body has
    // to wait until Vector2Int is complete, since it reads its members.
    constexpr explicit Vector2(const Vector2Int& v);

    // A class is incomplete inside its own body, so these cannot be constexpr here; they are
    // declared const and get their constexpr definitions further down.
    static const Vector2 zero, one, up, down, left, right;

    // There is no range check: 0 selects x and every other index, negative ones included, selects
    // y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector; zero when the length is 1e-5 or less.
    Vector2 normalized() const {
        // For (3, 4) the length is 5 and the result (0.6, 0.8). A NaN length fails the comparison
        // and gives zero. Components so large that their squares overflow make the length
        // infinite, and finite values divided by it also give zero.
        const float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    // Exact, unlike operator==, so it can detect changes smaller than 1e-5. A vector holding NaN
    // is not equal to itself.
    bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {detail::FMin(a.x, b.x), detail::FMin(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {detail::FMax(a.x, b.x), detail::FMax(a.y, b.y)}; }
    // A t outside 0..1 extrapolates along the line: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 =
    // 8. At t = 1 the result can miss b by a rounding error, because it is computed as a + (b -
    // a).
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Unsigned angle between the two vectors in degrees; 0 when either is (near) zero.
    static float Angle(const Vector2& a, const Vector2& b) {
        // The root of the product of the squared lengths equals the product of the lengths, which
        // takes one square root instead of two.
        const float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        // Guards the division below. The limit applies to the product of the lengths, so a very
        // short vector still gets an angle when the other one is long enough.
        if (d < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns
        // NaN; the clamp prevents that. For (1, 0) and (0, 1) the dot product is 0 and the result
        // 90.
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Zero is not checked: a nonzero component divided by it becomes infinite and a zero component
    // becomes NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    // The factor is taken by value, so v *= v.x scales both components by the old x even though x
    // is overwritten first.
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    // The tolerance makes this relation non-transitive: x values 0, 0.000008 and 0.000016 are
    // equal pairwise between neighbours, but the outer two are not. It therefore does not suit
    // hashing or sorting into groups. NaN compares unequal to itself, and so does an infinite
    // component, since infinity minus infinity is NaN.
    bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }
};
constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    // Leaving out z gives a vector in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(const Vector2& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    constexpr explicit Vector3(const Vector3Int& v);

    static const Vector3 zero, one, up, down, left, right, forward, back;

    // As in Vector2, the index is not checked: anything other than 0 or 1 selects z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr Vector2 xy() const { return {x, y}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector; zero when the length is 1e-5 or less.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    bool Equals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments negates the result, so their order matters. Cross(right, up) is (0,
    // 0, 1), which is forward; parallel vectors give zero.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {detail::FMin(a.x, b.x), detail::FMin(a.y, b.y), detail::FMin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {detail::FMax(a.x, b.x), detail::FMax(a.y, b.y), detail::FMax(a.z, b.z)};
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Clamping t keeps the result between the end points; callers that want to overshoot use
    // LerpUnclamped().
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Unsigned angle between the two vectors in degrees; 0 when either is (near) zero.
    static float Angle(const Vector3& a, const Vector3& b) {
        // Same method as Vector2::Angle. The result lies in 0..180 and carries no direction of
        // turn: up against down has cosine -1 and gives 180, whichever comes first.
        const float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // The tolerance covers the combined difference. If x, y and z each differ by 0.000008, the
    // squared length is 1.92e-10 and the vectors are unequal, although each component alone would
    // pass.
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
};
constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w stays 0 unless it is passed, so code that needs another value there must give it
    // explicitly.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vector4(const Vector2& v, float z_ = 0.0f, float w_ = 0.0f) : x(v.x), y(v.y), z(z_), w(w_) {}

    static const Vector4 zero, one;

    // Anything other than 0, 1 or 2 selects w, without a range check.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr Vector2 zw() const { return {z, w}; }
    // Drops w as it is; x, y and z are not divided by it.
    constexpr Vector3 xyz() const { return {x, y, z}; }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector; zero when the length is 1e-5 or less.
    Vector4 normalized() const {
        // The length includes w, so (0, 3, 0, 4) becomes (0, 0.6, 0, 0.8). Normalizing just the
        // first three components needs xyz().normalized().
        const float m = magnitude();
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
    }
    void Normalize() { *this = normalized(); }
    bool Equals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // Works per component, so the result may equal neither argument: (1, 5, 0, 0) and (3, 2, 0, 0)
    // give (1, 2, 0, 0).
    static Vector4 Min(const Vector4& a, const Vector4& b) {
        return {detail::FMin(a.x, b.x), detail::FMin(a.y, b.y), detail::FMin(a.z, b.z), detail::FMin(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b) {
        return {detail::FMax(a.x, b.x), detail::FMax(a.y, b.y), detail::FMax(a.z, b.z), detail::FMax(a.w, b.w)};
    }
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
    bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(const Vector4& o) const { return !(*this == o); }
};
constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

// Integer vectors compare exactly.
struct Vector2Int {
    int x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    static const Vector2Int zero, one;

    constexpr int& operator[](int i) { return i == 0 ? x : y; }
    constexpr int operator[](int i) const { return i == 0 ? x : y; }

    // Nearest integers, ties to even (see Mathf::RoundToInt).
    static Vector2Int RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    // Conversion goes through Mathf because a plain cast truncates towards zero, turning -1.5 into
    // -1 where a floor is -2.
    static Vector2Int FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static constexpr Vector2Int Min(const Vector2Int& a, const Vector2Int& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2Int Max(const Vector2Int& a, const Vector2Int& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    static constexpr Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) { return {a.x * b.x, a.y * b.y}; }

    // Integer arithmetic here is unchecked, and a result outside the range of int is undefined
    // behaviour. That includes negating the smallest int.
    constexpr Vector2Int operator+(const Vector2Int& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(const Vector2Int& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator-() const { return {-x, -y}; }
    constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
    // Compares x and y exactly; the compiler derives != from it as well.
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;

    constexpr Vector3Int() = default;
    // With z left out, the vector lies in the z = 0 layer.
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}

    static const Vector3Int zero, one;

    constexpr int& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }

    constexpr Vector3Int operator+(const Vector3Int& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(const Vector3Int& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
    constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3Int&) const = default;
};

// Defined here because both types are now complete. A float holds integers exactly up to 16777216
// in magnitude; beyond that, neighbours can merge, as 16777217 becomes 16777216.
constexpr Vector2::Vector2(const Vector2Int& v) : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)) {}
constexpr Vector3::Vector3(const Vector3Int& v)
    : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z)) {}

// Being inline, these definitions can appear in every source file that includes the header. Being
// constexpr, they are set before any run-time initialization, so the constructors of other globals
// can rely on them.
inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};
inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
// Forward is +z, matching Cross(right, up).
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};
inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};
inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};

// Printing, for test diagnostics and logs.
inline std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << '(' << v.x << ", " << v.y << ')'; }
// Uses the stream's current format. At the default precision of six significant digits, two
// vectors that differ slightly can print the same text.
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Vector2Int& v) { return os << '(' << v.x << ", " << v.y << ')'; }
inline std::ostream& operator<<(std::ostream& os, const Vector3Int& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace orvik
