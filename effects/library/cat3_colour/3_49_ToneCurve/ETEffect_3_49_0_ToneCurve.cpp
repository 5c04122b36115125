/*
 * Packs the four tone sliders into one vector of signed squares before a draw, then leaves the
 * drawing to the base class. DoBlit reads the sliders from the material on each call and keeps
 * nothing between calls, so a changed slider counts from the next draw on.
 */
#include "effects/library/cat3_colour/3_49_ToneCurve/ETEffect_3_49_0_ToneCurve.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {
// sign(v) v², squared in double and narrowed.
float SignedSquare(float v) {
    const double d = v;
    // The square alone would lose the direction of the slider: -0.5 has to give -0.25, not 0.25.
    // Zero stays zero.
    const double sign = d > 0 ? 1.0 : (d < 0 ? -1.0 : 0.0);
    return static_cast<float>(sign * (d * d));
}
}  // namespace

std::string ETEffect_3_49_0_ToneCurve::GetEffectDescription() { return "<3_49_0>[阶调曲线]"; }
std::int32_t ETEffect_3_49_0_ToneCurve::GetVersion() { return 20221024; }

ETEffectParamList ETEffect_3_49_0_ToneCurve::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Highlight", ETParamType::Double, "0.0", "高光", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Luma", ETParamType::Double, "0.0", "光", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "0.0", "阴影", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_DarkCorner", ETParamType::Double, "0.0", "暗", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_3_49_0_ToneCurve::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // The order is luma, highlight, shadow, dark, while the parameter list starts with the
    // highlight. Two swapped components would steer the wrong zones.
    const orvik::Vector4 weight(SignedSquare(GetMatFloat(F::P_Luma)), SignedSquare(GetMatFloat(F::P_Highlight)),
                                SignedSquare(GetMatFloat(F::P_Shadow)), SignedSquare(GetMatFloat(F::P_DarkCorner)));
    // This has to come before the base call, which draws with the values the material holds by
    // then.
    SetupVector4Value(F::S_Weight, F::P_Weight, weight);
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_49_0_ToneCurve);

}  // namespace ET
