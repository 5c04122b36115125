/*
 * Declares the parameters of the simple cut, registers it and reports the enlarged canvas it
 * needs. It overrides no drawing method, so the slices are drawn through the ETEffect base.
 */
#include "effects/library/cat5_key/5_45_simpleCut/ETSimpleCutEffect.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

namespace {

using F = ETShaderFactory;

}  // namespace

ETEffectParamList ETEffect_5_45_0_simpleCut::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Strength", ETParamType::Double, "0", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Amount", ETParamType::Double, "2", "频率", CreateSliderStyle(1, 100));
    return list;
}
std::string ETEffect_5_45_0_simpleCut::GetEffectDescription() { return "<5_45_0>[简单裁剪]"; }
std::int32_t ETEffect_5_45_0_simpleCut::GetVersion() { return 20240905; }

orvik::Vector2Int ETEffect_5_45_0_simpleCut::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Doubles first and rounds up afterwards, so a fractional size loses no pixel: a width of
    // 100.25 becomes 200.5 and then 201, where rounding first would give 202.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 2.0f);
}

ET_REGISTER_EFFECT(ETEffect_5_45_0_simpleCut);

}  // namespace ET
