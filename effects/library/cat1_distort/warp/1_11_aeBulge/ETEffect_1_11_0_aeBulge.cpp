/*
 * Draws an elliptic bulge in a single shader pass. The parameter list declares the centre, two
 * radii and a height, and the draw adds one value of its own, the output's aspect ratio. That
 * value is set before the base class draws, so it matches the current target.
 */
#include "effects/library/cat1_distort/warp/1_11_aeBulge/ETEffect_1_11_0_aeBulge.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

std::string ETEffect_1_11_0_aeBulge::GetEffectDescription() { return "<1_11_0>[AE][凸出]"; }
std::int32_t ETEffect_1_11_0_aeBulge::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_11_0_aeBulge::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The arguments 0 and 1 are the component indices of x and y, not a slider range.
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5, 0.5, 0, 0", "反射中心", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_IntensityHorizontal", ETParamType::Double, "0.2", "水平半径", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_IntensityVertical", ETParamType::Double, "0.2", "垂直半径", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Height", ETParamType::Double, "1", "凸出高度", CreateSliderStyle(-5, 5));
    return list;
}

ETRenderStatus ETEffect_1_11_0_aeBulge::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Casting before the division keeps the fraction: a 40 x 16 output gives 2.5.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_11_0_aeBulge);

}  // namespace ET
