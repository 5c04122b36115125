#pragma once
// Helpers of the bokeh and lens blur tests (4_4_x): the preview of a frame context, and how a
// profile tap of the separable versions (4_4_1 to 4_4_4, 4_4_10) more than a pixel from its
// neighbours is filled. Such a tap reads the mean of m sub-taps spread evenly over
// one step about it, m = ceil(2 |step|) (at most 32, never below ceil(|step|)); a tap at most a
// pixel (and a thousandth) from the next is one read.
#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/math/Vector.h"

namespace bokehtest {

// Gives the effect a frame context with a w x h preview (30 fps, 10 frames).
inline void SetPreview(ET::ETEffect& e, int w, int h) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.TotalFrame = 10;
    ctx.PreviewSize = orvik::Vector2Int(w, h);
    e.SetFPSParameter(ctx);
}

// The sub-taps of a tap whose step is stepPx pixels long.
inline int SubTaps(double stepPx) {
    if (!(stepPx > 1.001)) return 1;
    return std::max(std::min(static_cast<int>(std::ceil(2 * stepPx)), 32), static_cast<int>(std::ceil(stepPx)));
}

// The offsets of those sub-taps in steps from the tap: (j + 0.5) / m - 0.5 for j < m.
inline std::vector<double> SubTapOffsets(double stepPx) {
    const int m = SubTaps(stepPx);
    std::vector<double> o;
    for (int j = 0; j < m; ++j) o.push_back((j + 0.5) / m - 0.5);
    return o;
}

// The weight on the texel d pixels from a read of a float texture: the bilinear tent, or the
// nearest texel where the device filters float textures by nearest texel.
inline double FloatReadWeight(double d) {
    if (!orvik::gpu::GpuDevice::Instance().SupportsFloatLinearFiltering()) return std::floor(d + 0.5) == 0 ? 1.0 : 0.0;
    return std::max(0.0, 1.0 - std::abs(d));
}

// The weight on the texel d pixels from a filled tap of a step stepPx long (the mean of its
// sub-taps' reads).
inline double FilledTapWeight(double d, double stepPx) {
    const std::vector<double> o = SubTapOffsets(stepPx);
    double w = 0;
    for (double t : o) w += FloatReadWeight(d - t * stepPx);
    return w / static_cast<double>(o.size());
}

}  // namespace bokehtest
