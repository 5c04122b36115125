/*
 * Paints a graded band along a shape's outline in two draws that share one material. DoBlit first
 * turns the width settings into a vector sized for the current output, then draws a distance map
 * into a temporary, and finally draws the band from that map into the output. The order matters,
 * since the second draw reads what the first one wrote. Expand separately asks for a canvas twice
 * the unexpanded size.
 */
#include "effects/library/cat4_blur/4_76_contourGrad/ETEffect_4_76_0_contourGrad.h"

#include <algorithm>
#include <cmath>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_76_0_contourGrad::GetEffectDescription() { return "<4_76_0>[轮廓梯度]"; }
std::int32_t ETEffect_4_76_0_contourGrad::GetVersion() { return 20240624; }

ETEffectParamList ETEffect_4_76_0_contourGrad::GetParameters() {
    ETEffectParamList l;
    AddParamDesc(l, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(l, "_Color1", ETParamType::Color, "0.98, 0.91, 0.39, 1", "开始色");
    AddParamDesc(l, "_Color2", ETParamType::Color, "0.94, 0.40, 0.31, 1", "结束色");
    AddParamDesc(l, "_Size", ETParamType::Double, "10", "宽度", CreateSliderStyle(0, 100));
    AddParamDesc(l, "_Intensity", ETParamType::Double, "0.0", "外凸", CreateSliderStyle(0, 100));
    AddParamDesc(l, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(l, "_Fill", ETParamType::Double, "1", "混合程度", CreateSliderStyle(0, 1));
    AddParamDesc(l, "_Fade", ETParamType::Int, "1", "褪色", CreateSliderStyle(0, 1));
    return l;
}

orvik::Vector2Int ETEffect_4_76_0_contourGrad::Expand(std::int64_t /*nrfi*/,
                                                      const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 2.0f);
}

ETRenderStatus ETEffect_4_76_0_contourGrad::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const float s = GetMatFloat(F::P_Size);
    const float e = GetMatFloat(F::P_Intensity);
    const std::int32_t W = output->width(), H = output->height();
    // Dividing the longer side by 480 keeps the band's share of the picture constant: a sum of 10
    // gives 20 pixels at 960 and 40 at 1920.
    const float sum = s + e;
    // Band width in output pixels, single precision.
    const float d = sum * static_cast<float>(std::max(W, H)) / 480.0f;
    // The outward share of the band; a band of no width has no outward share (not 0 / 0).
    const float outward = sum == 0.0f ? 0.0f : e / sum;
    // Set before the first draw so that the map pass already sees it. With size 10, intensity 5
    // and a longer side of 1920 it holds (60, 60, 1, 0.333): 20 pixels outside, 40 inside.
    SetupVector4Value(F::S_Iterations, F::P_Iterations,
                      orvik::Vector4(d, std::trunc(d), 1.0f, outward));

    // RG16 here means two 8-bit channels, so the four-channel fallback keeps the same depth per
    // channel at twice the memory.
    const auto format = COMTextureHelper::SupportsRG16Texture() ? orvik::gpu::RenderTextureFormat::RG16
                                                                : orvik::gpu::RenderTextureFormat::ARGB32;
    auto T = GetTemporary(W, H, 0, format);
    ETEffect::DoBlit(rfi, nrfi, T, 0, ext);
    // Bound only once pass 0 has filled the map; the temporary must then stay alive until pass 1
    // has been drawn.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, T, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    ReleaseTemporary(T);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_76_0_contourGrad);

}  // namespace ET
