/*
 * Feeds the shared pyramid run a real-valued factor and asks for a blur size scaled to the input's
 * shorter side.
 */
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_2_dualKawaseBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_6_2_dualKawaseBlur::GetEffectDescription() { return "<4_6_2>[DualKawase模糊, 不同分辨率效果保持一致]"; }

std::int32_t ETEffect_4_6_2_dualKawaseBlur::GetVersion() { return 20220801; }

ETEffectParamList ETEffect_4_6_2_dualKawaseBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "4", "Kawase模糊半径", CreateSliderStyle(0, 8));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "1", "迭代次数", CreateSliderStyle(1, 10));
    // Declared as a Double, in line with the double setter below that picks the key up.
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "下采样比例", CreateSliderStyle(1, 8));
    return list;
}

void ETEffect_4_6_2_dualKawaseBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == ETShaderFactory::S_Scale) {
        // Stored without a check; a value below 1 makes the run throw later, if the blur size is
        // above 0.
        m_downSampleScalingFactor = value;
        return;
    }
    ETDualKawasePyramid::SetupDoubleValue(key, shaderID, value);
}

dual_kawase::DualKawaseRunSettings ETEffect_4_6_2_dualKawaseBlur::RunSettings() const {
    using namespace dual_kawase;
    // At a shorter side of 720, a _BlurSize of 4 becomes 6. Sizes below 1 are scaled the same way
    // and keep the full pass count.
    return {false, BlurSizeRule::Single, false, LevelFormat::Default, InputRule::Present};
}

ET_REGISTER_EFFECT(ETEffect_4_6_2_dualKawaseBlur);

}  // namespace ET
