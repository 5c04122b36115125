/*
 * Computes an opacity for each drawn frame from a mean of sines and hands it to the material
 * before the base class draws. DoBlit turns the frame number nrfi into a phase, RandomFlicker
 * averages the sines at that phase, and the mean is scaled and shifted into "_Opacity". The class
 * keeps no field between frames, so the same frame number, frame rate and parameters give the same
 * opacity in whatever order frames are rendered.
 */
#include "effects/library/cat5_key/5_14_flicker/ETFlickerEffect.h"

#include <cmath>
#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using F = ETShaderFactory;

constexpr double kWipePi = 3.141592653589793;

}  // namespace

// ---- 5_14_0 flicker -----------------------------------------------------------------------------

std::string ETEffect_5_14_0_flicker::GetEffectDescription() { return "<5_14_0>[闪烁]"; }
std::int32_t ETEffect_5_14_0_flicker::GetVersion() { return 20230110; }

ETEffectParamList ETEffect_5_14_0_flicker::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Frequency", ETParamType::Double, "3.0", "频率", CreateSliderStyle(0.05, 10));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.75", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "基本", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Range", ETParamType::Double, "0.1", "变换范围", CreateSliderStyle(0, 1));
    return list;
}

double ETEffect_5_14_0_flicker::RandomFlicker(int n, double x, double y) {
    // Also keeps the divisor n + 1 away from zero at n = -1.
    if (n < 0) return 0.0;
    double sum = 0.0;
    // The bound is inclusive, so n + 1 sines are summed, matching the divisor; the mean therefore
    // stays within -1 and 1.
    for (int i = 0; i <= n; ++i) sum += std::sin(std::pow(2.0, static_cast<double>(i)) * x + y);
    return sum / static_cast<double>(n + 1);
}

ETRenderStatus ETEffect_5_14_0_flicker::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t passIndex, const ExtProducer& ext) {
    // Without a frame rate the clip has no time: 0, not 0 × infinity.
    const double secondsPerFrame = FPS() > 0 ? tpf() : 0.0;
    const double frequency = GetMatFloat(F::P_Frequency);
    const double seed = GetMatFloat(F::P_Seed);
    const double range = GetMatFloat(F::P_Range);
    const double strength = GetMatFloat(F::P_Strength);
    const int n = GetMatInteger(F::P_Type) != 0 ? 3 : 1;
    // Frame 5 at 40 fps with frequency 1 gives 5 / 40 * 2 pi = pi / 4. The seed is not part of x:
    // it is added unscaled, in radians, inside each sine.
    const double x = static_cast<double>(nrfi) * secondsPerFrame * (2.0 * frequency * kWipePi);
    const double f = RandomFlicker(n, x, seed);
    // The opacity swings around "_Strength" by at most "_Range": the defaults 0.75 and 0.1 keep it
    // between 0.65 and 0.85. It has to be set before the base DoBlit, which draws with it.
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, f * range + strength);
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_14_0_flicker);

}  // namespace ET
