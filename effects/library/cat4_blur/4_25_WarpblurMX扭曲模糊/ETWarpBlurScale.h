#pragma once
// The pattern size of the warp blurs: the slider value 1 … 1000 mapped in single precision onto
// two lines, (1, 0.01) to (600, 1) up to 600 and (600, 1) to (1000, 5) above, neither clamped.
namespace ET {

inline float WarpBlurScale1(float s) {
    if (s <= 600.0f) return (s - 1.0f) / (600.0f - 1.0f) * (1.0f - 0.01f) + 0.01f;
    return (s - 600.0f) / (1000.0f - 600.0f) * (5.0f - 1.0f) + 1.0f;
}

}  // namespace ET
