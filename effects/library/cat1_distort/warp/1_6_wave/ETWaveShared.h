#pragma once
// What the wave-warp classes 1_6_3 … 1_6_7 share: their parameter list, the mapping of the height
// and width sliders into shader units, and the setter sequence of SetupParams.
#include <cstdint>
#include <memory>

#include "effects/framework/core/ETEffect.h"

namespace ET {

// "_InputTex", "_Type", "_WaveHeight", "_WaveWidth", "_WaveSpeed", "_Direction", "_Phase",
// "_Pinning" with their defaults, labels and styles.
ETEffectParamList ETWaveParameterList();
// The "_Pinning" list: "不固定" 0, "上边" 1, "下边" 2, "左边" 4, "右边" 8, "所有边" 15 (edge flags).
std::shared_ptr<ETEffectParamStyle> ETWavePinningStyle();

// The clip time in seconds of frame nrfi, tpf * nrfi; 0 when the frame context has no frame
// rate (no division by zero reaches the shader).
double ETWaveClipTime(std::int32_t fps, std::int64_t nrfi);

// Width slider v (0..2) to the wavelength as a fraction of the longer side of the picture:
// 0.05653 v + 0.05854 v^2 up to 0.4, 0.10337 v - 0.00937 above (double precision).
double ETWaveMapWidth(double v);
// Height slider v (0..500) to pixels: 1.3667 v - 0.0367 v^2 up to 10, 0.6333 v + 3.6667 above.
double ETWaveMapHeight(double v);

// Sets, in this order and through the effect's own value operations (so its mapping applies):
// "_InputTex" (SetupUrlInputValue, empty name), the integer "_Type", the doubles "_WaveHeight",
// "_WaveWidth", "_WaveSpeed", "_Direction", "_Phase", and last the integer "_Pinning".
void ETWaveSetupParams(ETEffect& effect, const ETEffect::TexturePtr& input, std::int32_t type, double waveHeight,
                       double waveWidth, double waveSpeed, double direction, double phase, std::int32_t pinning);

}  // namespace ET
