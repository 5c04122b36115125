/*
 * Draws a coloured light along the edge of the picture's alpha shape by chaining four shader
 * passes of its own with two cached child effects. Pass 0 makes a mask, the children resize and
 * soften it, passes 1 and 2 each turn picture and mask into a layer, and pass 3 blends the two
 * layers. The passes communicate through the material's texture slots, so the order of bindings
 * and draws decides what each one reads. The picture has to be bound on _InputTex before each
 * DoBlit, because the last step leaves an intermediate there.
 */
#include "effects/library/cat3_colour/3_76_rimLight/ETEffect_3_76_0_rimLight.h"

#include <memory>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_5_dilateErode.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

std::string ETEffect_3_76_0_rimLight::GetEffectDescription() { return "<3_76_0>[轮廓光]"; }
std::int32_t ETEffect_3_76_0_rimLight::GetVersion() { return 20231127; }

ETEffectParamList ETEffect_3_76_0_rimLight::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1, 1, 1, 1", "颜色");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "混合模式编号 0=正常(默认)",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"正常", "0"},
                                                                                  {"叠加", "30"},
                                                                                  {"相加", "20"},
                                                                                  {"滤色", "22"},
                                                                                  {"正片叠底", "11"},
                                                                                  {"变暗", "10"},
                                                                                  {"溶解", "5"}}));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "亮度", CreateSliderStyle(0, 1));
    // An exponent of two: where the mask is 1, a value of -1 scales the picture's colour by 0.5
    // and -2 by 0.25, while 0 leaves it unchanged.
    AddParamDesc(list, "_Exposure", ETParamType::Double, "0", "阴影", CreateSliderStyle(-2, 0));
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "0", "平滑度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "范围", CreateSliderStyle(-1, 1));
    // x is a fraction of the picture's width, not a pixel count: 2 / 48 moves the light two pixels
    // on a 48-pixel-wide picture.
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 0, 0", "位置");
    AddParamDesc(list, "_OpacityBottom", ETParamType::Double, "1", "混合程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "混合程度", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_3_76_0_rimLight::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [] { return std::string("<3_76_0> 轮廓光：没有输入纹理 _InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_76_0> 轮廓光：没有输出纹理"); });
    const std::int32_t w = input->width();
    const std::int32_t h = input->height();
    const RenderTextureFormat maskFormat =
        COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32;

    const RenderTexturePtr m1 = GetTemporary(w, h, 0, maskFormat);
    // The qualified call draws one shader pass; an unqualified DoBlit would enter this override
    // again and recurse.
    ETEffect::DoBlit(rfi, nrfi, m1, 0, ext);

    const RenderTexturePtr m2 = GetTemporary(w, h, 0, maskFormat);
    const std::int32_t invert = GetMatInteger(F::P_Invert);
    const float intensity = GetMatFloat(F::P_Intensity);
    auto dilate = std::dynamic_pointer_cast<ETEffect_1_7_5_dilateErode>(GetOrCreateCacheEffect("1_7_5"));
    // The sign picks the operation: 0.5 grows the mask, but with _Invert at 1 it arrives as -0.5
    // and shrinks it, which widens the rim left inside the shape.
    dilate->SetupParams(m1, invert == 0 ? intensity : -intensity, 4, 3);
    dilate->DoBlit(rfi, nrfi, m2, 0, ext);

    auto blur = std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
    blur->SetupParams(m2, GetMatFloat(F::P_BlurSize), 0);
    // m1 can be overwritten here because the dilate-erode child has already consumed the raw mask,
    // so two mask textures are enough for three stages.
    blur->DoBlit(rfi, nrfi, m1, 0, ext);

    const RenderTexturePtr c1 = GetTemporary(w, h);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, m1, "");
    // Passes 1 and 2 share the bindings made just above, so nothing may rebind either slot between
    // the two draws.
    ETEffect::DoBlit(rfi, nrfi, c1, 1, ext);
    const RenderTexturePtr c2 = GetTemporary(w, h);
    ETEffect::DoBlit(rfi, nrfi, c2, 2, ext);
    ReleaseTemporary(m1);
    ReleaseTemporary(m2);

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, c1, "");
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, c2, "");
    ETEffect::DoBlit(rfi, nrfi, output, 3, ext);
    ReleaseTemporary(c1);
    ReleaseTemporary(c2);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_76_0_rimLight);

}  // namespace ET
