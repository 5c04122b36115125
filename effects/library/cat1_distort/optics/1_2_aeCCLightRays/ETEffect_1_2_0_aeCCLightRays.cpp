/*
 * Produces the light rays with a single shader pass, or with a plain copy when there is nothing to
 * add. The values that GetParameters declares reach the material before drawing, and DoBlit then
 * reads the intensity back from it to pick one of the two routes. The width to height ratio is not
 * a parameter: it is worked out from the output at each shader draw, so it follows a change of
 * target size.
 */
#include "effects/library/cat1_distort/optics/1_2_aeCCLightRays/ETEffect_1_2_0_aeCCLightRays.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_1_2_0_aeCCLightRays::GetEffectDescription() { return "<1_2_0>[AE][CC Light Rays]"; }

std::int32_t ETEffect_1_2_0_aeCCLightRays::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_1_2_0_aeCCLightRays::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5, 0.5, 0, 0", "锚点", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.5", "强度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_WarpSoftness", ETParamType::Double, "40", "经纱柔软度");
    AddParamDesc(list, "_Radius", ETParamType::Double, "0.5", "半径", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放");
    return list;
}

ETRenderStatus ETEffect_1_2_0_aeCCLightRays::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                    const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                    const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<1_2_0> CC Light Rays：没有输出纹理"); });
    // The test is for exactly zero, so a tiny intensity still runs the shader. The copy returns
    // before the ratio is set, as no shader pass reads it.
    if (GetMatFloat(F::P_Intensity) == 0.0f) return DoBlitByShaderID(F::P_InputTex, output, ext);
    // The casts keep the fraction: a 24 x 16 output gives 1.5, where integer division would give
    // 1.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_2_0_aeCCLightRays);

}  // namespace ET
