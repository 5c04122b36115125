#pragma once
// ETMath: frame and time conversion, size scaling, hashes, reads of the 256 x 256 noise table and
// value mapping shared by the effects.
#include <array>
#include <cstdint>

#include "effects/framework/core/ETEffectEntities.h"
#include "platform/math/Vector.h"

namespace ET {

class ETMath {
public:
    ETMath() = delete;

    static constexpr double _minLog = -2.3025850929940455;  // ln 0.1
    static constexpr double _maxLog = 2.302585092994046;    // ln 10

    static constexpr int kNoiseSize = 256;
    static constexpr int kNoiseBytes = kNoiseSize * kNoiseSize * 4;
    // 256 x 256 RGBA8 pixels, row by row: the first three channels uniform noise over 0..255, the
    // fourth 255. Built once from a fixed seed, so it is the same in every run.
    static const std::array<std::uint8_t, kNoiseBytes>& ImageData256x256();

    // fps * time in single precision, rounded half to even.
    static std::int64_t TimeToFrameIndex(double time, double fps);
    static std::int64_t RoundTimeToFrameIndex(double time, double fps);
    // floor(fps * time) in single precision.
    static std::int64_t FloorTimeToFrameIndex(double time, double fps);
    static bool IsMiddleTime(std::int64_t timeIndex, std::int64_t startIndex, std::int64_t endIndex) {
        return startIndex <= timeIndex && timeIndex < endIndex;
    }
    static bool IsMoreThanTime(std::int64_t timeIndex, std::int64_t targetIndex) { return timeIndex > targetIndex; }

    // Per component clamp; a minimum above its maximum throws std::invalid_argument.
    static ETVector4Entity Clamp(const ETVector4Entity& value, const ETVector4Entity& min, const ETVector4Entity& max);

    // Each component times ratio, rounded up.
    static orvik::Vector2Int CeilVector2Int(const orvik::Vector2Int& value, float ratio);
    // Each component times its ratio in single precision, rounded half to even.
    static orvik::Vector2Int RoundToVector2Int(const orvik::Vector2Int& value, float ratio);
    static orvik::Vector2Int RoundToVector2Int(const orvik::Vector2Int& value, const orvik::Vector2& ratio);
    // Odd components plus one.
    static orvik::Vector2Int CeilToEven(const orvik::Vector2Int& value);

    // x - floor(x) per component.
    static double Frac(double x);
    static float Frac(float x);
    static orvik::Vector2 Frac(const orvik::Vector2& v);
    static orvik::Vector3 Frac(const orvik::Vector3& v);
    static orvik::Vector4 Frac(const orvik::Vector4& v);

    // Hashes to [0, 1): RandomHash11 in double precision, the others in single precision.
    static double RandomHash11(double p);
    static double RandomHash12(float x, float y);
    static double RandomHash12(const orvik::Vector2& p) { return RandomHash12(p.x, p.y); }
    static double RandomHash13(float x, float y, float z);
    static double RandomHash13(const orvik::Vector3& p) { return RandomHash13(p.x, p.y, p.z); }
    static double RandomHash14(float x, float y, float z, float w);
    static double RandomHash14(const orvik::Vector4& p) { return RandomHash14(p.x, p.y, p.z, p.w); }

    // Noise byte at index mod 65535, divided by 255. Negative indices throw std::out_of_range.
    static double readRandom11(int x);
    static double readRandom12(int x, int y);
    static double readRandom13(int x, int y, int z);
    // The int forms with each argument * 255 truncated toward zero.
    static double readRandom11(double x);
    static double readRandom12(double x, double y);
    static double readRandom13(double x, double y, double z);
    // (r, readRandom11(r)) with r := readRandom11(p).
    static orvik::Vector2 readRandom21(double p);
    static orvik::Vector2 readRandom21(int p);
    // (r1, r2, RandomHash11(r1 + r2 + p)), r1 := readRandom11(p), r2 := readRandom11(r1 + p).
    static orvik::Vector3 readRandom31(double p);
    static orvik::Vector3 readRandom31(int p);

    // With min < 0: value / max * toMax for value > 0, else value / min * toMin; otherwise the
    // linear map of [min, max] onto [toMin, toMax].
    static double MapValue(double min, double max, double value, double toMin, double toMax);
    static double Lerp(double a, double b, double t) { return b * t + (1 - t) * a; }
    // exp(_minLog + (value - 1) * (_maxLog - _minLog) / 99): 1 -> 0.1, 50.5 -> 1, 100 -> 10.
    static double MapValue10TimesLinear(double value);
};

}  // namespace ET
