/*
 * Drives an exposure, gamma and offset adjustment whose strength follows a cosine of the clip
 * time. SetupDoubleValue converts slider values on their way into the material, and DoBlit reads
 * the stored values back for each draw, so its phase formula relies on the frequency already being
 * doubled.
 */
#include "effects/library/cat3_colour/3_44_ExposureBlink/ETEffect_3_44_0_ExposureBlink.h"

#include <cmath>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_44_0_ExposureBlink::GetEffectDescription() { return "<3_44_0>[曝光闪烁]"; }

std::int32_t ETEffect_3_44_0_ExposureBlink::GetVersion() { return 20240619; }

ETEffectParamList ETEffect_3_44_0_ExposureBlink::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "闪烁样式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"模式1", "0"}, {"模式2", "1"}}));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "6.0", "频率", CreateSliderStyle(0.1, 12));
    AddParamDesc(list, "_Exposure", ETParamType::Double, "0.5", "曝光", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_GammaCorrection", ETParamType::Double, "1.0", "伽马", CreateSliderStyle(0.01, 9.99));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0.0", "偏移", CreateSliderStyle(-0.9, 0.9));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0.5", "不透明度", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_3_44_0_ExposureBlink::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    // The slider ranges keep both conversions finite: gamma 0.01 to 9.99 excludes a zero divisor,
    // and exposure -2 to 2 becomes a gain of 0.25 to 4.
    if (key == F::S_GammaCorrection)
        value = 1.0 / value;
    else if (key == F::S_Exposure)
        value = std::pow(2.0, value);
    else if (key == F::S_Frequency)
        value = 2.0 * value;
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_3_44_0_ExposureBlink::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                     const ExtProducer& ext) {
    using F = ETShaderFactory;
    constexpr double kPi = 3.141592653589793;
    // With no frame rate the phase is 0 and the cosine 1, so "_Degree" equals the opacity.
    const double t = FPS() > 0 ? tpf() : 0.0;
    const double n = static_cast<double>(CurrentFrame());
    const double o = GetMatFloat(F::P_Opacity);
    const double f = GetMatFloat(F::P_Frequency);
    // Doubling makes the slider count cycles per second. The absolute value halves the cosine's
    // period, so mode 1 halves the frequency to keep the same rate. With slider 2.5 at 30 FPS both
    // repeat every 12 frames; at frame 6 mode 0 gives -1 and mode 1 gives 0.
    const double b = GetMatInteger(F::P_Type) == 1 ? std::abs(std::cos(t * n * (f * 0.5) * kPi))
                                                   : std::cos(t * n * f * kPi);
    // Must precede the base draw, which would otherwise use the previous frame's strength.
    SetupDoubleValue(F::S_Degree, F::P_Degree, b * o);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_44_0_ExposureBlink);

}  // namespace ET
