#pragma once
// What the two cross-blur keys share: their schema and the pulse factor k of a frame, a triangle
// wave of period 2 in t driven by the keyframed _Speed, the phase and the animation mode.
#include <cstdint>
#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET::cross_blur {

using SpeedTable = std::map<std::int64_t, double>;

// The thirteen parameters of both keys, in order.
ETEffectParamList Parameters();

// The speed-integration state of one effect: the speed table the displacements were built from
// and the displacement per frame index (entry i = entry i - 1 + speed[i - 1] tpf, entry 0 = 0).
struct PulseCache {
    SpeedTable speed;
    SpeedTable displacement;
    std::int32_t rebuilds = 0;  // how often the displacement table was built
};

// The pulse factor of frame nrfi (double precision, f and g single):
//   speeds summing to 0: t = 4 phase, wrapped by fmod(t, 2) when modeLoop != 0 (no clamp), else
//   clamped; otherwise t = 2 phase + D(nrfi) (clamped exactly when modeLoop == 0), the table being
//   rebuilt only when the speed table differs from the cached one or lacks nrfi;
//   clamp and t > 1: 1 inverted (type 1), else 0;
//   r = trunc(1000 t) % 2000 (sign of r); r <= 999: f = r / 1000, k = type 1 ? f : 1 - f;
//   r >= 1000: g = (r - 1000) / 1000, k = type 1 ? 1 - g : g.
// A frame outside 0..totalFrames (with speeds), or a speed table lacking one of the frames
// 0..totalFrames - 1, throws an error naming effectKey and the frame.
float PulseFactor(const std::string& effectKey, double phase, const SpeedTable& speeds, std::int32_t modeLoop,
                  std::int32_t type, std::int64_t nrfi, std::int64_t totalFrames, double tpf, PulseCache& cache);

// W x H of the work size: each side times ratio (single precision, truncated), at least 1 pixel.
std::int32_t ScaledSide(float ratio, std::int32_t side);

}  // namespace ET::cross_blur
