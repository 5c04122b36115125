/*
 * Rounds with a range check and maps values between ranges. Floor and ceiling results pass through
 * CheckedInt, while IntValueLerp ends in RoundToInt.
 */
#include "common/effects/COMMath.h"

#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "common/effects/COMVector.h"

namespace {
// Tests the already rounded number, so a ceiling of -2147483648.5 still fits; value serves only
// the message. The negated condition also catches NaN, for which both comparisons are false.
std::int32_t CheckedInt(double integral, const char* what, double value) {
    if (!(integral >= -2147483648.0 && integral <= 2147483647.0))
        throw orvik::NumberOverflowError(std::string("COMMath::") + what + ": " + orvik::NumberText::FormatShortest(value) +
                                         " is outside the range of a 32-bit integer");
    return static_cast<std::int32_t>(integral);
}
}  // namespace

std::int32_t COMMath::RoundToInt(float value) { return orvik::NumberText::RoundToInt32(static_cast<double>(value)); }

std::int32_t COMMath::FloorToInt(float value) {
    return CheckedInt(std::floor(static_cast<double>(value)), "FloorToInt", value);
}

std::int32_t COMMath::CeilToInt(float value) {
    return CheckedInt(std::ceil(static_cast<double>(value)), "CeilToInt", value);
}

std::int32_t COMMath::CeilToInt(double value) { return CheckedInt(std::ceil(value), "CeilToInt", value); }

orvik::Vector4 COMMath::ValueLerp(const orvik::Vector4& v0, const orvik::Vector4& start0, const orvik::Vector4& end0,
                                  const orvik::Vector4& start1, const orvik::Vector4& end1) noexcept {
    const orvik::Vector4 range = end0 - start0;
    // Corresponds to a range length below 0.00001, measured over all four components together.
    if (range.sqrMagnitude() < 1e-10f) return start1;
    const orvik::Vector4 t = COMVector::Division(v0 - start0, range);
    return start1 + COMVector::Multiplication(end1 - start1, t);
}

std::int32_t COMMath::IntValueLerp(float x, float x0, float y0, float x1, float y1) {
    // Not clamped: with x 0..10 and y 100..200, 2.5 gives 125 and 12 gives 220. x0 and x1 must
    // differ, or the non-finite result makes RoundToInt throw.
    const float value = (x1 - x) / (x1 - x0) * y0 + (x - x0) / (x1 - x0) * y1;
    return RoundToInt(value);
}
