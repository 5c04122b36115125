#pragma once
// What the frosted-glass versions 1_27_0 and 1_27_1 share: their common schema rows, the slider
// mappings of "_Scale" and "_Fusion", and the strength mapping of the two styles.
#include <cstdint>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET::frost_glass {

// "_Strength", "_Scale", "_Smooth", "_Fusion" and "_Style" (after "_InputTex" and, in 1_27_1,
// "_InputTex1").
void AddFrostRows(ETEffectParamList& list);

// The stored form of a double by key text: "_Scale" as 101 - value, "_Fusion" as 11 - value,
// anything else unchanged.
double StoredValue(const std::string& key, double value);

// The strength mapping of DoBlit (single precision where the values are floats):
//   style 1: s' = s x 0.843 + 1.57, degree = 18.60533808 / s' - 1.85053381 (about 10 at strength 0,
//            about 0.01 at strength 10);
//   style 0: s' = s x 0.031415, degree = 0.01;
//   other:   s' = s, no degree.
struct StrengthMapping {
    float strength;
    std::optional<double> degree;
};
StrengthMapping MapStrength(float strength, std::int32_t style);

}  // namespace ET::frost_glass
