/*
 * Draws a glow around the edges of the input by chaining three cached child effects through
 * temporaries and compositing the result in its own pass 0. The detector settings reach the edge
 * child through the base class setters, while dilation and blur get theirs during DoBlit. Each
 * step reads what the one before it wrote, so their order is fixed.
 */
#include "effects/library/cat3_colour/3_18_scharr/ETEffect_3_18_2_edgeRays.h"

#include <algorithm>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_18_2_edgeRays::GetEffectDescription() { return "<3_18_2>[边缘发光]"; }
std::int32_t ETEffect_3_18_2_edgeRays::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_18_2_edgeRays::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Threshold and contrast already use the detector's own ranges (0..0.5 and 0..2), so the base
    // class can forward them without conversion.
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.25", "发光阈值", CreateSliderStyle(0, 0.5));
    AddParamDesc(list, "_Radius", ETParamType::Double, "0", "发光半径", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "1", "对比度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_EdgeShape", ETParamType::Double, "0.75", "边缘清晰度", CreateSliderStyle(0.51, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "发光颜色");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "发光强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Int, "1", "膨胀系数", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反相", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_3_18_2_edgeRays::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_18_2> 边缘发光：没有输出纹理"); });
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const std::int32_t scale = GetMatInteger(F::P_Scale);
    const float radius = GetMatFloat(F::P_Radius);

    // A downSample of zero or less counts as 1, which avoids a division by zero. The integer
    // division drops remainders: 1920x1081 with downSample 2 gives 960x540.
    const std::int32_t divisor = std::max(1, downSample);
    const std::int32_t w = output->width() / divisor;
    const std::int32_t h = output->height() / divisor;
    const auto temporary = [&] {
        return GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    };
    const RenderTexturePtr a = temporary();
    const RenderTexturePtr b = temporary();
    const RenderTexturePtr c = temporary();

    const auto edges = EdgeEffect();
    edges->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    edges->DoBlit(rfi, nrfi, a, 0, ext);

    const auto dilate = GetOrCreateCacheEffect("1_7_0");
    dilate->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
    // The child takes its dilation amount as "_Intensity", so a "_Scale" of 3 is handed over as
    // the integer 3.
    dilate->SetupIntegerValue(F::S_Intensity, F::P_Intensity, scale);
    dilate->DoBlit(rfi, nrfi, b, 0, ext);

    const auto blur = GetOrCreateCacheEffect("4_0_1");
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, "");
    blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
    blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(radius));
    blur->DoBlit(rfi, nrfi, c, 0, ext);

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, c, "");
    // Calls the base version by name, because this override would otherwise call itself endlessly.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);

    // Released only now, since the final pass still samples c through "_InputTex1".
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    ReleaseTemporary(c);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_18_2_edgeRays);

}  // namespace ET
