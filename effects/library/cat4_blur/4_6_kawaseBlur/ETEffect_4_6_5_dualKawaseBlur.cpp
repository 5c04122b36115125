#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_5_dualKawaseBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_6_5_dualKawaseBlur::GetEffectDescription() {
    return "<4_6_5>[DualKawase模糊, 基于4_6_3，适配4_0_3的参数，使其在同一参数下和4_0_3效果一样，平替4_0_3]";
}

std::int32_t ETEffect_4_6_5_dualKawaseBlur::GetVersion() { return 20220908; }

ETEffectParamList ETEffect_4_6_5_dualKawaseBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "是否使用下采样模式");
    return list;
}

DualKawaseStrength ETEffect_4_6_5_dualKawaseBlur::GetIterAndIntensity(double v) {
    if (v <= 50.0) return {4, 0.0008 * v * v, 1.0};
    if (v <= 100.0) return {5, 0.00023 * v * v + 0.25, 1.0};
    return {5, 0.00006 * v * v + 1.95, 1.0};
}

DualKawaseStrength ETEffect_4_6_5_dualKawaseBlur::GetIterIntensityAndDownsample(double v) {
    if (v <= 50.0) return {4, v / 75.0, 1.5};
    return {4, v / 40.0, 1.5};
}

DualKawaseStrength ETEffect_4_6_5_dualKawaseBlur::MapIntensity(double v, std::int32_t mode) const {
    return mode == 0 ? GetIterAndIntensity(v) : GetIterIntensityAndDownsample(v);
}

void ETEffect_4_6_5_dualKawaseBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (key == F::S_Intensity) {
        const DualKawaseStrength m = MapIntensity(value, GetMatInteger(F::P_Mode));
        SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, m.blurSize);
        SetupIntegerValue(F::S_Iterations, F::P_Iterations, m.iterations);
        m_downSampleScalingFactor = m.downSample;
    }
    ETDualKawasePyramid::SetupDoubleValue(key, shaderID, value);
}

void ETEffect_4_6_5_dualKawaseBlur::SetupParams(const TexturePtr& input, double intensity, std::int32_t mode) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
}

dual_kawase::DualKawaseRunSpec ETEffect_4_6_5_dualKawaseBlur::RunSpec() const {
    using namespace dual_kawase;
    return {true, BlurSizeRule::Double, false, LevelFormat::R8ForR8Input, InputRule::Present};
}

ET_REGISTER_EFFECT(ETEffect_4_6_5_dualKawaseBlur);

}  // namespace ET
