/*
 * Draws the same kind of edge glow as 3_18_2 with less texture memory: two temporaries instead of
 * three, single-channel where the platform supports it. The first holds the edge map and later the
 * blurred glow, the second holds the dilated edges in between. That reuse depends on the order of
 * the steps, because the edge map is overwritten as soon as the blur runs.
 */
#include "effects/library/cat3_colour/3_18_scharr/ETEffect_3_18_3_edgeRays.h"

#include <algorithm>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETEffect_1_7_5_dilateErode.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

std::string ETEffect_3_18_3_edgeRays::GetEffectDescription() { return "<3_18_3>[边缘发光][性能优化]"; }
std::int32_t ETEffect_3_18_3_edgeRays::GetVersion() { return 20230412; }

ETEffectParamList ETEffect_3_18_3_edgeRays::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Threshold", ETParamType::Double, "10", "发光阈值", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Radius", ETParamType::Double, "24", "发光半径", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.8", "亮度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "10", "对比度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_EdgeShape", ETParamType::Double, "0.9", "边缘清晰度", CreateSliderStyle(0.51, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "0.99,0.93,0,1", "发光颜色");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "发光强度", CreateSliderStyle(0, 1));
    // A Double here, unlike the Int of 3_18_2, so DoBlit must read it with GetMatFloat.
    AddParamDesc(list, "_Scale", ETParamType::Double, "0", "膨胀系数", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反相", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_3_18_3_edgeRays::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_18_3> 边缘发光：没有输出纹理"); });
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // The input has to exist because its size is read next, not just its binding.
    ETDebug::Assert(input != nullptr, [] { return std::string("<3_18_3> 边缘发光：没有输入纹理 _InputTex"); });
    // Takes the smaller side in each direction, so the temporaries exceed neither texture: a
    // 1920x1080 input drawn into a 1280x1280 output works at 1280x1080.
    const std::int32_t w = std::min(input->width(), output->width());
    const std::int32_t h = std::min(input->height(), output->height());

    // The 0..100 sliders onto the Scharr ranges: threshold 0..100 -> 0.5..0, contrast -> 0..2.
    const float t = GetMatFloat(F::P_Threshold);
    const float c = GetMatFloat(F::P_Contrast);
    SetupDoubleValue(F::S_Threshold, F::P_Threshold, static_cast<double>(0.5f - 0.005f * t));
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, static_cast<double>(0.02f * c));

    // R8 stores red alone, so whatever one step hands to the next must be carried in the red
    // channel.
    const RenderTextureFormat format =
        COMTextureHelper::SupportsR8Texture() ? RenderTextureFormat::R8 : RenderTextureFormat::Default;
    const auto temporary = [&] { return GetTemporary(w, h, 0, format, RenderTextureReadWrite::Default, 1, false); };

    const RenderTexturePtr a = temporary();
    const auto edges = EdgeEffect();
    edges->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    edges->DoBlit(rfi, nrfi, a, 0, ext);

    const float scale = GetMatFloat(F::P_Scale);
    const RenderTexturePtr b = temporary();
    // The cache returns a plain ETEffect pointer, and the cast is what gives access to the typed
    // SetupParams of 1_7_5.
    const auto dilate = std::dynamic_pointer_cast<ETEffect_1_7_5_dilateErode>(GetOrCreateCacheEffect("1_7_5"));
    ETDebug::Assert(dilate != nullptr, [] { return std::string("<3_18_3> 边缘发光：子效果 1_7_5 不是收缩膨胀"); });
    // Scales the 0..2 slider down to 0..0.025: a "_Scale" of 0.4 becomes 0.005. At the default 0
    // the step still runs, because the blur reads its result from b.
    dilate->SetupParams(a, 0.0125 * static_cast<double>(scale), 1, 3);
    dilate->DoBlit(rfi, nrfi, b, 0, ext);

    const float radius = GetMatFloat(F::P_Radius);
    const auto blur = GetOrCreateCacheEffect("4_0_1");
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, "");
    blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
    blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(radius));
    // The edge map in a is no longer needed once b is drawn, so the blur can write over it. Source
    // and target remain different textures, and b can be released straight afterwards.
    blur->DoBlit(rfi, nrfi, a, 0, ext);
    ReleaseTemporary(b);

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, a, "");
    // The base version is named explicitly to avoid recursion into this override. It samples the
    // glow from a, which therefore has to be held until this call returns.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    ReleaseTemporary(a);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_18_3_edgeRays);

}  // namespace ET
