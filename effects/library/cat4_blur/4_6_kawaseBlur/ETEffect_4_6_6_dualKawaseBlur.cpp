/*
 * Turns one _Intensity value into a blur size, a pass count and a down-sampling factor for the
 * dual Kawase base class. SetupParams binds the input and then the intensity; SetupDoubleValue
 * catches that key, writes the mapped values and hands the key on to the base. RunSettings tells
 * the base how to run the passes.
 */
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_6_dualKawaseBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_6_6_dualKawaseBlur::GetEffectDescription() { return "<4_6_6>[DualKawase模糊, 平替4_0_3 横竖模式]"; }

std::int32_t ETEffect_4_6_6_dualKawaseBlur::GetVersion() { return 20220908; }

ETEffectParamList ETEffect_4_6_6_dualKawaseBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", CreateSliderStyle(0, 200));
    return list;
}

DualKawaseStrength ETEffect_4_6_6_dualKawaseBlur::GetIterAndIntensity(double v) {
    if (v <= 10.0) return {1, v / 10.0, 1.0};
    // The size restarts low where a pass is added: 10 gives one pass of 1.0, a value just above it
    // two passes of about 0.3.
    if (v <= 50.0) return {2, (v - 10.0) / 40.0 * 2.7 + 0.3, 1.0};
    return {3, (v - 50.0) / 150.0 * 14.6 + 1.4, 1.0};
}

double ETEffect_4_6_6_dualKawaseBlur::GG(double start, double end, double sliderStart, double sliderEnd, double value) {
    // The two slider ends must differ, since their distance is the divisor. The value is not
    // clamped, so one outside the range extrapolates.
    return start + (end - start) * (value - sliderStart) / (sliderEnd - sliderStart);
}

DualKawaseStrength ETEffect_4_6_6_dualKawaseBlur::GetIterAndIntensity_Bak(double v) {
    if (v <= 10.0) return {1, v / 10.0, 1.0};
    if (v <= 25.0) {
        const double t = (v - 10.0) / 15.0;
        return {2, 1.1 * t + 0.3, 0.25 * t + 0.75};
    }
    if (v <= 50.0) {
        const double t = (v - 25.0) / 25.0;
        return {3, 1.9 * t + 0.8, 0.25 * t + 0.75};
    }
    const double t = (v - 50.0) / 150.0;
    return {5, 3.2 * t + 0.8, 0.35 * t + 0.65};
}

void ETEffect_4_6_6_dualKawaseBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (key == F::S_Intensity) {
        const DualKawaseStrength m = GetIterAndIntensity(value);
        // This call enters the same override again, now with the _BlurSize key, so it skips the
        // mapping and goes straight to the base.
        SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, m.blurSize);
        SetupIntegerValue(F::S_Iterations, F::P_Iterations, m.iterations);
        m_downSampleScalingFactor = m.downSample;
    }
    ETDualKawasePyramid::SetupDoubleValue(key, shaderID, value);
}

void ETEffect_4_6_6_dualKawaseBlur::SetupParams(const TexturePtr& input, double intensity) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
}

dual_kawase::DualKawaseRunSettings ETEffect_4_6_6_dualKawaseBlur::RunSettings() const {
    using namespace dual_kawase;
    return {false, BlurSizeRule::Single, false, LevelFormat::LikeInput, InputRule::RenderTexture};
}

ET_REGISTER_EFFECT(ETEffect_4_6_6_dualKawaseBlur);

}  // namespace ET
