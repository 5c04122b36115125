/*
 * Draws a round bulge in one pass, or copies the input when there is no radius. The centre is
 * declared as one vector but reaches the pass as two numbers, next to the output's aspect ratio.
 * These are derived again at each bulge draw, so a parent effect sets only the declared values
 * before calling DoBlit.
 */
#include "effects/library/cat1_distort/warp/1_11_aeBulge/ETEffect_1_11_2_pinBulge.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

std::string ETEffect_1_11_2_pinBulge::GetEffectDescription() { return "<1_11_2>[Pin][凸出][合XY]"; }
std::int32_t ETEffect_1_11_2_pinBulge::GetVersion() { return 20220720; }

ETEffectParamList ETEffect_1_11_2_pinBulge::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5,0.5,0,0", "中心");
    // In the tests' reference formula, offsets at the very centre scale by 1 - 25 x intensity: 0
    // at 0.04, 2 at -0.04.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "强度", CreateSliderStyle(-0.04, 0.04));
    AddParamDesc(list, "_Radius", ETParamType::Double, "0.1", "半径", CreateSliderStyle(0.001, 1));
    AddParamDesc(list, "_ConeRadius", ETParamType::Double, "0", "锥形半径", CreateSliderStyle(0, 20));
    return list;
}

ETRenderStatus ETEffect_1_11_2_pinBulge::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const float r = GetMatFloat(F::P_Radius);
    // That formula divides distance by the radius, so 0 has to leave before the draw.
    if (r == 0.0f) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const orvik::Vector4 c = GetMatVector(F::P_Center);
    SetupDoubleValue(F::S_PositionX, F::P_PositionX, c.x);
    SetupDoubleValue(F::S_PositionY, F::P_PositionY, c.y);
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_11_2_pinBulge);

}  // namespace ET
