#pragma once
// COMMath: rounding, range mapping and smooth steps of the effects, in single precision unless
// a form says otherwise.
//
// Float-to-integer conversions throw orvik::NumberOverflowError for values outside the 32-bit
// range and for NaN instead of producing an undefined result.
//
// Stateless; callable from any thread.
#include <cstdint>

#include "platform/math/Vector.h"

class COMMath {
public:
    COMMath() = delete;

    // Nearest 32-bit integer, halves to the even neighbour, computed in double.
    static std::int32_t RoundToInt(float value);
    static std::int32_t FloorToInt(float value);
    static std::int32_t CeilToInt(float value);
    static std::int32_t CeilToInt(double value);

    // startIndex <= timeIndex < endIndex.
    template <class T>
    static constexpr bool IsMiddleTime(T timeIndex, T startIndex, T endIndex) noexcept {
        return startIndex <= timeIndex && timeIndex < endIndex;
    }
    // timeIndex > targetIndex.
    template <class T>
    static constexpr bool IsMoreThanTime(T timeIndex, T targetIndex) noexcept {
        return timeIndex > targetIndex;
    }

    // Maps v0 from [start0, end0] to [start1, end1] without clamping; start1 when end0 - start0
    // is exactly 0.
    static constexpr float ValueLerp(float v0, float start0, float end0, float start1, float end1) noexcept {
        if (end0 - start0 == 0.0f) return start1;
        return (v0 - start0) / (end0 - start0) * (end1 - start1) + start1;
    }
    static constexpr double ValueLerp(double v0, double start0, double end0, double start1, double end1) noexcept {
        if (end0 - start0 == 0.0) return start1;
        return (v0 - start0) / (end0 - start0) * (end1 - start1) + start1;
    }
    // The same per component: start1 when the squared length of end0 - start0 is below 1e-10;
    // else t = COMVector::Division(v0 - start0, end0 - start0) (0 where a component of
    // end0 - start0 is 0) and start1 + (end1 - start1) * t component-wise.
    static orvik::Vector4 ValueLerp(const orvik::Vector4& v0, const orvik::Vector4& start0, const orvik::Vector4& end0,
                                    const orvik::Vector4& start1, const orvik::Vector4& end1) noexcept;
    // Two segments: the A mapping when v0 <= endA0, else the B mapping.
    static constexpr float ValueLerp(float v0, float startA0, float endA0, float startA1, float endA1, float startB0,
                                     float endB0, float startB1, float endB1) noexcept {
        return v0 <= endA0 ? ValueLerp(v0, startA0, endA0, startA1, endA1) : ValueLerp(v0, startB0, endB0, startB1, endB1);
    }

    // (x1 - x) / (x1 - x0) * y0 + (x - x0) / (x1 - x0) * y1, rounded like RoundToInt.
    static std::int32_t IntValueLerp(float x, float x0, float y0, float x1, float y1);

    // t = (x - edge0) / (edge1 - edge0) limited to 0..1; t * t * (3 - 2t).
    static constexpr float SmoothStep(float edge0, float edge1, float x) noexcept {
        float t = (x - edge0) / (edge1 - edge0);
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return t * t * (3.0f - 2.0f * t);
    }
};
