/*
 * Describes a sharpen effect's parameters and, before each draw, converts the radius for the size
 * of the output; the base class does the drawing. The other parameters are not touched in DoBlit.
 */
#include "effects/library/cat4_blur/4_24_MXSharpen3/ETEffect_4_24_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_4_24_0_MX锐化3::GetEffectDescription() { return "<4_24_0>[MX][锐化3]"; }
std::int32_t ETEffect_4_24_0_MX锐化3::GetVersion() { return 20240708; }

ETEffectParamList ETEffect_4_24_0_MX锐化3::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Radio", ETParamType::Int, "0", "NOISE Type", CreateSliderStyle(0, 3));
    AddParamDesc(list, "_Radius", ETParamType::Double, "1", "radius", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Sharpeness", ETParamType::Double, "1", "strength", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "alpha", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_4_24_0_MX锐化3::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // The same setting then covers the same share of the picture at different widths: 10 on a
    // 480-pixel-wide output gives 10 x 480 / 1920 = 2.5. The arithmetic is done in double, so
    // narrow outputs keep their fraction.
    const double radius = static_cast<double>(GetMatFloat(F::P_Radius)) * output->width() / 1920.0;
    ETEffect::SetupDoubleValue(F::S_RadiusA, F::P_RadiusA, radius);
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_24_0_MX锐化3);

}  // namespace ET
