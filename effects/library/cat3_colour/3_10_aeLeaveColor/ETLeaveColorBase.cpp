/*
 * Holds the schema and the drawing shared by both colour-keeping effects and defines the two
 * variants at the end. DoBlit tries the copy shortcut first, then uses _Mode as the shader pass.
 */
#include "effects/library/cat3_colour/3_10_aeLeaveColor/ETLeaveColorBase.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList ETLeaveColorBase::LeaveColorParameters(double levelMax) {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "要保留的颜色");
    // The default 0 meets the copy condition in DoBlit, so a new effect shows its input unchanged
    // until this is raised.
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "脱色量", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Level", ETParamType::Double, "0", "容差", CreateSliderStyle(0, levelMax));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "边缘柔和度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "匹配颜色",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"RGB", "0"}, {"Hue", "1"}}));
    return list;
}

ETRenderStatus ETLeaveColorBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                        std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // This stands before the mode check, so an unknown _Mode still gives a copy while either value
    // matches. The comparison is exact: a _Level of 0.999 takes the normal pass.
    if (GetMatFloat(F::P_Level) == 1.0f || GetMatFloat(F::P_Opacity) == 0.0f)
        return DoBlitByShaderID(F::P_InputTex, output, ext);
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    if (mode != Mode::RGB && mode != Mode::Hue) throw std::runtime_error("没有实现这种类型 _mode=" + std::to_string(mode));
    // The mode replaces the incoming pass index, so the enum values must stay equal to the
    // shader's pass numbers.
    ETEffect::DoBlit(rfi, nrfi, output, mode, ext);
    return ETRenderStatus::Rendered;
}

// With the slider ending at 0.499, only a value set directly can reach the _Level shortcut here.
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_10_0_aeLeaveColor, "<3_10_0>[AE][保留颜色]", 20220105, LeaveColorParameters(0.499));
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_10_1_aeLeaveColor, "<3_10_1>[AE][保留颜色]", 20220105, LeaveColorParameters(1));
ET_EFFECT_SHADER_VARIANT(ETEffect_3_10_1_aeLeaveColor, "ETEffect_3_10_0_aeLeaveColor");

}  // namespace ET
