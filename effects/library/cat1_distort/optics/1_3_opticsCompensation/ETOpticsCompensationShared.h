#pragma once
// What the optics compensation versions 1_3_0 to 1_3_2 share: their schema rows and the
// field-of-view remapping of the two later versions.
#include <cmath>

#include "effects/framework/core/ETEffect.h"

namespace ET::optics_compensation {

// Single precision: |f| > 1 becomes sign(f) ((|f| + 1)^3 / 12 + 0.33333334); |f| <= 1 stays.
// Continuous at |f| = 1 (both sides 1); 3 becomes 5.666667.
inline float RemapFOV(float f) {
    const float m = std::fabs(f);
    if (m <= 1.0f) return f;
    const float s = m + 1.0f;
    const float v = s * s * s / 12.0f + 0.33333334f;
    return f < 0.0f ? -v : v;
}

// "_InputTex", "_PositionX", "_PositionY" (the rows every version starts with).
inline void AddInputAndPosition(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    ETEffect::AddParamDesc(list, "_PositionX", ETParamType::Double, "0.5", "位置", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_PositionY", ETParamType::Double, "0.5", "位置", ETEffect::CreateSliderStyle(0, 1));
}

}  // namespace ET::optics_compensation
