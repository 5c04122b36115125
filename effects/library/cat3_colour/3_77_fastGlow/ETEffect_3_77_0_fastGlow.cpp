/*
 * Adds a coloured glow to the picture from a blurred copy of it. DoBlit fills a temporary of the
 * picture's size, either through the cached blur child or with plain black, and one shader pass
 * then combines that temporary with the untouched picture. Colour, threshold and intensity are not
 * read in the C++ here; they reach the pass through the material.
 */
#include "effects/library/cat3_colour/3_77_fastGlow/ETEffect_3_77_0_fastGlow.h"

#include <memory>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"
#include "platform/gpu/Texture.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_77_0_fastGlow::GetEffectDescription() { return "<3_77_0>[快速发光]"; }
std::int32_t ETEffect_3_77_0_fastGlow::GetVersion() { return 20231219; }

ETEffectParamList ETEffect_3_77_0_fastGlow::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1, 1, 1, 1", "颜色");
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.6", "阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "2", "强度", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Strength", ETParamType::Double, "30", "范围", CreateSliderStyle(0, 100));
    return list;
}

// Values are passed on as given, with no clamping here to the slider ranges of GetParameters. Call
// it before DoBlit, which takes the picture and the strength back out of the material.
void ETEffect_3_77_0_fastGlow::SetupParams(const TexturePtr& _InputTex, const orvik::Color& _Color, double _Threshold,
                                           double _Intensity, double _Strength) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupColorValue(F::S_Color, F::P_Color, _Color);
    SetupDoubleValue(F::S_Threshold, F::P_Threshold, _Threshold);
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, _Intensity);
    SetupDoubleValue(F::S_Strength, F::P_Strength, _Strength);
}

ETRenderStatus ETEffect_3_77_0_fastGlow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<3_77_0> 快速发光：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_77_0> 快速发光：没有输出纹理"); });
    const RenderTexturePtr b = GetTemporary(input->width(), input->height());
    const float strength = GetMatFloat(F::P_Strength);
    // The slider's lowest value, 0, lands here: the blur child is neither fetched nor run, and the
    // pass still gets a valid texture to read, one with no light in it.
    if (strength <= 0.0f) {
        Blit(orvik::gpu::Texture2D::blackTexture(), b);
    } else {
        auto blur = std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
        blur->SetupParams(input, strength, 0);
        blur->DoBlit(rfi, nrfi, b, 0, ext);
    }
    // The picture moves to the bottom slot and the blur takes its place, which is why the picture
    // was first kept in a local. _InputTex still names b after the return, so the next DoBlit
    // needs the picture bound again.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, "");
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, input, "");
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_77_0_fastGlow);

}  // namespace ET
