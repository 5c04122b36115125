/*
 * Publishes the schema of effect 1_63_0 and draws it in one pass. GetParameters lists the inputs
 * with type, default, label and slider range, and nothing here converts or clamps a value. DoBlit
 * hands the frame to the base class, and the registration macro at the end ties the class to the
 * effect registry.
 */
#include "effects/library/cat1_distort/optics/1_63_opticCompesation/ETEffect_1_63_0_opticCompesation.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_63_0_opticCompesation::GetEffectDescription() { return "<1_63_0>[光学变焦]"; }

// The schema test compares this number and the description text literally, so a change here needs
// the same change there.
std::int32_t ETEffect_1_63_0_opticCompesation::GetVersion() { return 20240817; }

ETEffectParamList ETEffect_1_63_0_opticCompesation::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Warp", ETParamType::Double, "0", "强度", CreateSliderStyle(-10, 25));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.01", "模糊程度", CreateSliderStyle(0, 25));
    AddParamDesc(list, "_Spread", ETParamType::Double, "1", "RGB偏移", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "10", "迭代次数", CreateSliderStyle(1, 15));
    AddParamDesc(list, "_Size", ETParamType::Double, "1", "大小", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,0,0", "拉伸");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0,0,0,0", "偏移");
    return list;
}

ETRenderStatus ETEffect_1_63_0_opticCompesation::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                        const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                        const ExtProducer& ext) {
    // The literal 0 replaces the caller's index, so calls with 2 or -1 draw the same pass.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_63_0_opticCompesation);

}  // namespace ET
