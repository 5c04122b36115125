/*
 * Draws the soft glow in two of its own passes with a blur child between them. Pass 0 writes the
 * bright parts into the output, 4_6_8 blurs the output into a temporary, and pass 1 combines the
 * untouched input with that blur and overwrites the output. The output thus serves first as
 * scratch space and then as the result, which fixes the order of the three steps.
 */
#include "effects/library/cat3_colour/3_79_softGlow/ETEffect_3_79_0_softGlow.h"

#include <memory>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_79_0_softGlow::GetEffectDescription() { return "<3_79_0>[柔光]"; }
std::int32_t ETEffect_3_79_0_softGlow::GetVersion() { return 20240918; }

ETEffectParamList ETEffect_3_79_0_softGlow::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "颜色混合", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.746", "阈值", CreateSliderStyle(0.01, 1));
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "50", "范围", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Highlight", ETParamType::Double, "1", "强度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "1", "强度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "0", "对比度", CreateSliderStyle(-1, 1));
    return list;
}

ETRenderStatus ETEffect_3_79_0_softGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Held in a local so that the same picture can be bound again for pass 1.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<3_79_0> 柔光：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_79_0> 柔光：没有输出纹理"); });
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    // The blur needs a target of its own, since it reads the output, and pass 1 later writes the
    // output while sampling the blur.
    const RenderTexturePtr b = GetTemporary(output->width(), output->height());
    auto blur = std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
    blur->SetupParams(output, GetMatFloat(F::P_BlurSize), 0);
    blur->DoBlit(rfi, nrfi, b, 0, ext);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, b, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    // Given back only after pass 1, the last draw that samples it.
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_79_0_softGlow);

}  // namespace ET
