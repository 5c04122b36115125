/*
 * Supplies the shared pyramid run with an integer factor kept in a member and with settings that
 * leave the material's blur size alone.
 */
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_1_dualKawaseBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_6_1_dualKawaseBlur::GetEffectDescription() { return "<4_6_1>[DualKawase模糊, 支持针对单个通道进行模糊。请使用4_6_3，解决了分辨率及模糊程度跳变等问题]"; }

std::int32_t ETEffect_4_6_1_dualKawaseBlur::GetVersion() { return 20220621; }

ETEffectParamList ETEffect_4_6_1_dualKawaseBlur::GetParameters() { return dual_kawase::ChannelMaskParameters("5"); }

void ETEffect_4_6_1_dualKawaseBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // Unlike _Scale, the pass count must reach the material, because the pyramid run reads it from
    // there.
    if (key == ETShaderFactory::S_Scale) {
        m_downSampleScalingFactor = value;
        return;
    }
    ETDualKawasePyramid::SetupIntegerValue(key, shaderID, value);
}

dual_kawase::DualKawaseRunSettings ETEffect_4_6_1_dualKawaseBlur::RunSettings() const {
    using namespace dual_kawase;
    // Without the small-size rule, a size of 0.5 with 5 iterations still draws all 5 down passes.
    return {false, BlurSizeRule::None, true, LevelFormat::Default, InputRule::Present};
}

ET_REGISTER_EFFECT(ETEffect_4_6_1_dualKawaseBlur);

}  // namespace ET
