/*
 * Supplies the effects with frame index conversion, size rounding, repeatable pseudo-random
 * numbers and range mapping. Random values come either from arithmetic hashes (RandomHash) or from
 * a byte table built on first use (readRandom); both depend only on their inputs, so a frame
 * renders the same each time. Conversions to integers pass through checked helpers that throw
 * instead of overflowing.
 */
#include "effects/framework/support/ETMath.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace ET {
namespace etmath_detail {

// splitmix64: a fixed-seed generator, so the noise table is the same constant data every run.
std::uint64_t NextNoise(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::int64_t RoundFloatToInt64(float v, const char* what) {
    const float r = std::nearbyint(v);  // the default rounding mode rounds half to even
    // Converting NaN or a float beyond the 64-bit range to an integer is undefined; the bound sits
    // just inside 2^63, about 9.22e18.
    if (!std::isfinite(r) || r < -9.2e18f || r > 9.2e18f)
        throw std::out_of_range(std::string("ETMath::") + what + ": the frame index is out of range");
    return static_cast<std::int64_t>(r);
}

int ToInt(double v, const char* what) {
    // Truncating before the test lets 2147483647.5 through as 2147483647.
    const double t = std::trunc(v);
    if (!std::isfinite(t) || t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max())
        throw std::out_of_range(std::string("ETMath::") + what + ": the value " + std::to_string(v) +
                                " is outside the 32-bit range");
    return static_cast<int>(t);
}

double ReadNoise(long long index, const char* what) {
    // The % below keeps the sign, so a negative index would become a huge one after the cast.
    if (index < 0)
        throw std::out_of_range(std::string("ETMath::") + what + ": the noise index " + std::to_string(index) +
                                " is negative");
    // Wraps after 65535 entries, so index 65535 reads byte 0 again; the result lies in 0 to 1.
    return ETMath::ImageData256x256()[static_cast<std::size_t>(index % 65535)] / 255.0;
}

// Built on floor, so -0.25 gives 0.75 rather than -0.25.
float FracF(float x) { return x - std::floor(x); }

}  // namespace etmath_detail

using namespace etmath_detail;

const std::array<std::uint8_t, ETMath::kNoiseBytes>& ETMath::ImageData256x256() {
    // Filled once, on the first call, and then shared by reference. The loop writes four bytes per
    // step, so kNoiseBytes must be a multiple of four.
    static const std::array<std::uint8_t, kNoiseBytes> table = [] {
        std::array<std::uint8_t, kNoiseBytes> bytes{};
        std::uint64_t state = 0x4F52564B4E4F4953ull;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            const std::uint64_t r = NextNoise(state);
            bytes[i] = static_cast<std::uint8_t>(r);
            bytes[i + 1] = static_cast<std::uint8_t>(r >> 8);
            bytes[i + 2] = static_cast<std::uint8_t>(r >> 16);
            bytes[i + 3] = 255;
        }
        return bytes;
    }();
    return table;
}

std::int64_t ETMath::TimeToFrameIndex(double time, double fps) {
    // The product is taken in float and halves go to the even frame: at 30 fps, time 0.25 is 7.5
    // and gives 8, time 0.75 is 22.5 and gives 22.
    return RoundFloatToInt64(static_cast<float>(fps) * static_cast<float>(time), "TimeToFrameIndex");
}
std::int64_t ETMath::RoundTimeToFrameIndex(double time, double fps) { return TimeToFrameIndex(time, fps); }
std::int64_t ETMath::FloorTimeToFrameIndex(double time, double fps) {
    // Floored first, so the rounding in the helper changes nothing: time 0.25 at 30 fps gives 7.
    return RoundFloatToInt64(std::floor(static_cast<float>(fps) * static_cast<float>(time)), "FloorTimeToFrameIndex");
}

ETVector4Entity ETMath::Clamp(const ETVector4Entity& value, const ETVector4Entity& min, const ETVector4Entity& max) {
    auto one = [](double v, double lo, double hi) {
        if (lo > hi)
            throw std::invalid_argument("ETMath::Clamp: the minimum " + std::to_string(lo) + " is above the maximum " +
                                        std::to_string(hi));
        return v < lo ? lo : (v > hi ? hi : v);
    };
    return {one(value.x, min.x, max.x), one(value.y, min.y, max.y), one(value.z, min.z, max.z),
            one(value.w, min.w, max.w)};
}

orvik::Vector2Int ETMath::CeilVector2Int(const orvik::Vector2Int& value, float ratio) {
    return {ToInt(std::ceil(static_cast<float>(value.x) * ratio), "CeilVector2Int"),
            ToInt(std::ceil(static_cast<float>(value.y) * ratio), "CeilVector2Int")};
}

orvik::Vector2Int ETMath::RoundToVector2Int(const orvik::Vector2Int& value, float ratio) {
    return RoundToVector2Int(value, orvik::Vector2(ratio, ratio));
}

orvik::Vector2Int ETMath::RoundToVector2Int(const orvik::Vector2Int& value, const orvik::Vector2& ratio) {
    // Halves go to even: 5 at ratio 0.5 gives 2, 7 gives 4.
    return {ToInt(std::nearbyint(static_cast<float>(value.x) * ratio.x), "RoundToVector2Int"),
            ToInt(std::nearbyint(static_cast<float>(value.y) * ratio.y), "RoundToVector2Int")};
}

orvik::Vector2Int ETMath::CeilToEven(const orvik::Vector2Int& value) {
    // Odd negatives leave a remainder of -1, hence the test against 0; -3 becomes -2.
    return {value.x % 2 != 0 ? value.x + 1 : value.x, value.y % 2 != 0 ? value.y + 1 : value.y};
}

double ETMath::Frac(double x) { return x - std::floor(x); }
float ETMath::Frac(float x) { return FracF(x); }
orvik::Vector2 ETMath::Frac(const orvik::Vector2& v) { return {FracF(v.x), FracF(v.y)}; }
orvik::Vector3 ETMath::Frac(const orvik::Vector3& v) { return {FracF(v.x), FracF(v.y), FracF(v.z)}; }
orvik::Vector4 ETMath::Frac(const orvik::Vector4& v) { return {FracF(v.x), FracF(v.y), FracF(v.z), FracF(v.w)}; }

double ETMath::RandomHash11(double p) {
    // For p = 1, f is about 3.436 and the result about 0.617; p = 0 gives 0.
    const double f = 33.33 * Frac(0.1031 * p);
    return Frac(f * 2.0 * f);
}

double ETMath::RandomHash12(float x, float y) {
    float px = FracF(x * 0.1031f), py = FracF(y * 0.1031f), pz = FracF(x * 0.1031f);
    // d has to be computed from all three fractions before any of them is shifted by it.
    const float d = px * (py + 33.33f) + py * (pz + 33.33f) + pz * (px + 33.33f);
    px += d;
    py += d;
    pz += d;
    return FracF((px + py) * pz);
}

double ETMath::RandomHash13(float x, float y, float z) {
    float px = FracF(x * 0.1031f), py = FracF(y * 0.1031f), pz = FracF(z * 0.1031f);
    // Not RandomHash12 with one more input: py is paired with itself and the offset is 31.32, so
    // sharing code between them would change the pattern.
    const float d = px * (pz + 31.32f) + py * (py + 31.32f) + pz * (px + 31.32f);
    px += d;
    py += d;
    pz += d;
    return FracF((px + py) * pz);
}

double ETMath::RandomHash14(float x, float y, float z, float w) {
    // The factors differ per axis, so equal inputs still yield different fractions.
    const float px = FracF(x * 0.1031f), py = FracF(y * 0.1030f), pz = FracF(z * 0.0973f), pw = FracF(w * 0.1099f);
    const float d = px * (pw + 33.33f) + py * (pz + 33.33f) + pz * (px + 33.33f) + pw * (py + 33.33f);
    return FracF((px * d + py * d) * (pz * d + pw * d));
}

double ETMath::readRandom11(int x) { return ReadNoise(x, "readRandom11"); }
// Adding in long long avoids int overflow. Only the sum matters, so (2, 5) and (5, 2) read the
// same byte.
double ETMath::readRandom12(int x, int y) { return ReadNoise(static_cast<long long>(x) + y, "readRandom12"); }
double ETMath::readRandom13(int x, int y, int z) {
    return ReadNoise(static_cast<long long>(x) + y + z, "readRandom13");
}
// Scales by 255 before truncating, unlike the int overload: readRandom11(1) reads byte 1,
// readRandom11(1.0) reads byte 255.
double ETMath::readRandom11(double x) { return readRandom11(ToInt(x * 255, "readRandom11")); }
double ETMath::readRandom12(double x, double y) {
    return readRandom12(ToInt(x * 255, "readRandom12"), ToInt(y * 255, "readRandom12"));
}
double ETMath::readRandom13(double x, double y, double z) {
    return readRandom13(ToInt(x * 255, "readRandom13"), ToInt(y * 255, "readRandom13"), ToInt(z * 255, "readRandom13"));
}

orvik::Vector2 ETMath::readRandom21(double p) {
    const double r = readRandom11(p);
    return {static_cast<float>(r), static_cast<float>(readRandom11(r))};
}
orvik::Vector2 ETMath::readRandom21(int p) {
    const double r = readRandom11(p);
    // r is a double, so this second read takes the scaling overload even though p is an int.
    return {static_cast<float>(r), static_cast<float>(readRandom11(r))};
}

orvik::Vector3 ETMath::readRandom31(double p) {
    const double r1 = readRandom11(p);
    const double r2 = readRandom11(r1 + p);
    return {static_cast<float>(r1), static_cast<float>(r2), static_cast<float>(RandomHash11(r1 + r2 + p))};
}
orvik::Vector3 ETMath::readRandom31(int p) {
    const double r1 = readRandom11(p);
    // The first value shifts the second lookup, and both feed the hash that makes the third.
    const double r2 = readRandom11(r1 + static_cast<double>(p));
    return {static_cast<float>(r1), static_cast<float>(r2), static_cast<float>(RandomHash11(r1 + r2 + p))};
}

double ETMath::MapValue(double min, double max, double value, double toMin, double toMax) {
    // Each side of zero is scaled separately, so 0 stays 0. Mapping -100..100 to -1..3 sends 50 to
    // 1.5 and -50 to -0.5. Values outside the range are not clamped in either form.
    if (min < 0) return value > 0 ? value / max * toMax : value / min * toMin;
    return (value - min) / (max - min) * (toMax - toMin) + toMin;
}

double ETMath::MapValue10TimesLinear(double value) {
    // Interpolates the exponent: value 1 gives exp(_minLog), 100 gives exp(_maxLog), and each step
    // of 1 multiplies the result by the same factor.
    return std::exp(_minLog + (value - 1) * (_maxLog - _minLog) / 99);
}

}  // namespace ET
