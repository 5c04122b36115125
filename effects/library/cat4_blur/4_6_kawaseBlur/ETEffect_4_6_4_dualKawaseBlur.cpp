/*
 * Sets up the shared pyramid run with the small-size rule and an integer factor, and reports a
 * larger canvas for the blur to spread into.
 */
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_4_dualKawaseBlur.h"

#include "effects/framework/support/ETMath.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_6_4_dualKawaseBlur::GetEffectDescription() { return "<4_6_4>[DualKawase模糊, 解决分辨率、k帧平滑问题-适配多特效(撑大)]"; }

std::int32_t ETEffect_4_6_4_dualKawaseBlur::GetVersion() { return 20220908; }

ETEffectParamList ETEffect_4_6_4_dualKawaseBlur::GetParameters() { return dual_kawase::SizeAndCountParameters(); }

orvik::Vector2Int ETEffect_4_6_4_dualKawaseBlur::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // A 1001 x 500 layer asks for 1502 x 750.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.5f);
}

dual_kawase::DualKawaseRunSettings ETEffect_4_6_4_dualKawaseBlur::RunSettings() const {
    using namespace dual_kawase;
    // The small-size rule runs before the resolution scaling: 0.5 with 4 iterations becomes 2
    // passes of about 2.255, then about 4.51 at a shorter side of 960.
    return {true, BlurSizeRule::Double, true, LevelFormat::Default, InputRule::Present};
}

ET_REGISTER_EFFECT(ETEffect_4_6_4_dualKawaseBlur);
// The passes of 4_6_2.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_6_4_dualKawaseBlur, "ETEffect_4_6_2_dualKawaseBlur");

}  // namespace ET
