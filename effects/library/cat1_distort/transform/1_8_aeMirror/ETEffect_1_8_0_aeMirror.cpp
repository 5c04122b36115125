/*
 * Builds a four-row schema and draws the reflection in a single base-class pass. Centre, angle and
 * mode arrive as parameters, whereas the aspect ratio is no row of the schema and is worked out
 * from the output at each draw. The schema builder is a free function, so a change to its rows
 * also reaches 1_8_2.
 */
#include "effects/library/cat1_distort/transform/1_8_aeMirror/ETEffect_1_8_0_aeMirror.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList MirrorCenterDegreeParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // With the default x of 1 and angle 0 the line is the picture's right edge, so the defaults
    // show the input unchanged.
    ETEffect::AddParamDesc(list, "_Center", ETParamType::Vector4, "1, 0.5, 0, 0", "反射中心",
                           ETEffect::CreatePostionStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Degree", ETParamType::Double, "0", "反射角度", ETEffect::CreateSliderStyle(-360, 360));
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "是否复制背景:0-不复制,1-复制");
    return list;
}

std::string ETEffect_1_8_0_aeMirror::GetEffectDescription() { return "<1_8_0>[AE][镜像]"; }
std::int32_t ETEffect_1_8_0_aeMirror::GetVersion() { return 20220105; }
ETEffectParamList ETEffect_1_8_0_aeMirror::GetParameters() { return MirrorCenterDegreeParameters(); }

ETRenderStatus ETEffect_1_8_0_aeMirror::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Set before the base draw because it depends on this output; the casts keep the fraction, so
    // 12 x 30 gives 0.4 and not 0.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_8_0_aeMirror);

}  // namespace ET
