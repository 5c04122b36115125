/*
 * Turns a single strength value into the pass count, blur size and down-sampling factor that the
 * inherited pyramid run works from. The first two travel through the material, where the run reads
 * them back; the factor stays in a member that the run asks for through DownSampleFactor.
 */
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETDualKawaseIntensityBlur.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList ETDualKawaseIntensityBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "是否使用下采样模式");
    return list;
}

DualKawaseStrength ETDualKawaseIntensityBlur::GetIterIntensityAndDownsample(double v) {
    // This row yields sizes below 1 and so meets the small-size rule later, while the row below
    // stays above 1 and keeps its 4 passes. With v = 30 the size is 0.4, and ceil(0.4 * 4) leaves
    // 2 passes; v = 100 gives 2.5.
    if (v <= 50.0) return {4, v / 75.0, 1.5};
    return {4, v / 40.0, 1.5};
}

void ETDualKawaseIntensityBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (key == F::S_Intensity) {
        const DualKawaseStrength m = MapIntensity(value, GetMatInteger(F::P_Mode));
        // Calls this same override again, but with a key that skips the branch, so it ends in the
        // base call.
        SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, m.blurSize);
        SetupIntegerValue(F::S_Iterations, F::P_Iterations, m.iterations);
        m_downSampleScalingFactor = m.downSample;
    }
    ETDualKawasePyramid::SetupDoubleValue(key, shaderID, value);
}

void ETDualKawaseIntensityBlur::SetupParams(const TexturePtr& input, double intensity, std::int32_t mode) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
}

dual_kawase::DualKawaseRunSettings ETDualKawaseIntensityBlur::RunSettings() const {
    using namespace dual_kawase;
    // The factor has to stay real here: integer division would cut 1.5 down to 1.
    return {true, BlurSizeRule::Double, false, LevelFormat::R8ForR8Input, InputRule::Present};
}

}  // namespace ET
