/*
 * Draws an outline through a pair of passes chosen by mode: the first writes an intermediate map,
 * the second reads it together with the input. The width is converted to output pixels first, and
 * that value decides whether the pair runs at all. Widths under one pixel skip the map and return
 * after a single pass.
 */
#include "effects/library/cat4_blur/4_13_stroke/ETEffect_4_13_3_stroke.h"

#include <algorithm>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_13_3_stroke::GetEffectDescription() { return "<4_13_3>[描边][MX]"; }
std::int32_t ETEffect_4_13_3_stroke::GetVersion() { return 20240417; }

ETEffectParamList ETEffect_4_13_3_stroke::GetParameters() {
    ETEffectParamList l;
    AddParamDesc(l, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The option values are the numbers DoBlit doubles to find its pass pair, so renumbering them
    // changes which passes run.
    AddParamDesc(l, "_Mode", ETParamType::Int, "0", "模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"向内", "0"}, {"中心", "1"}, {"向外", "2"}}));
    AddParamDesc(l, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    AddParamDesc(l, "_Size", ETParamType::Double, "5", "宽度", CreateSliderStyle(0, 40));
    AddParamDesc(l, "_Fade", ETParamType::Double, "0.1", "褪色", CreateSliderStyle(0, 1));
    AddParamDesc(l, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(l, "_Fill", ETParamType::Double, "1", "填充", CreateSliderStyle(0, 1));
    return l;
}

// Here mode comes before fade, unlike in the schema. The numeric types convert implicitly, so
// misplaced arguments can compile.
void ETEffect_4_13_3_stroke::SetupParams(const TexturePtr& inputTex, const orvik::Color& color, double _Size,
                                         double opacity, double fill, std::int32_t mode, double fade) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    SetupColorValue(F::S_Color, F::P_Color, color);
    SetupDoubleValue(F::S_Size, F::P_Size, _Size);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, opacity);
    SetupDoubleValue(F::S_Fill, F::P_Fill, fill);
    SetupDoubleValue(F::S_Fade, F::P_Fade, fade);
    SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
}

orvik::Vector2Int ETEffect_4_13_3_stroke::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.4f);
}

ETRenderStatus ETEffect_4_13_3_stroke::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const std::int32_t W = output->width(), H = output->height();
    // Outline width in output pixels, single precision.
    const float S = GetMatFloat(F::P_Size) * static_cast<float>(std::max(W, H)) / 480.0f;
    // Returns before a temporary is taken or _Iterations is written. Size 9 on a 48 x 40 output
    // gives 0.9 and lands here.
    if (S < 1.0f) {
        ETEffect::DoBlit(rfi, nrfi, output, 6, ext);
        return ETRenderStatus::Rendered;
    }
    // Without the clamp, a mode of 3 would select pass 6, the thin-outline pass, as its map pass.
    const std::int32_t M = std::clamp(GetMatInteger(F::P_Mode), 0, 2);
    const std::int32_t P = static_cast<std::int32_t>(S);
    // The step grows by one for every 30 whole pixels, from 1 up to 5: P of 59 gives 1, 60 gives
    // 2, and 150 or more gives 5.
    const std::int32_t L = std::clamp(P / 30, 1, 5);
    // Centred mode spreads the width over both sides of the edge, so only x is halved; y and z
    // still come from the full width. S = 60 in mode 1 gives (30, 60, 2, 0).
    SetupVector4Value(F::S_Iterations, F::P_Iterations,
                      orvik::Vector4(M == 1 ? S * 0.5f : S, static_cast<float>(P), static_cast<float>(L), 0.0f));
    const bool rg = COMTextureHelper::SupportsRG16Texture() && M != 1;
    auto T = GetTemporary(W, H, 0, rg ? orvik::gpu::RenderTextureFormat::RG16 : orvik::gpu::RenderTextureFormat::ARGB32,
                          RenderTextureReadWrite::Default, 1, false);
    // Modes 0, 1 and 2 use the pairs 0/1, 2/3 and 4/5. T must be filled before it is bound for the
    // second pass.
    ETEffect::DoBlit(rfi, nrfi, T, 2 * M, ext);
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, T, "");
    ETEffect::DoBlit(rfi, nrfi, output, 2 * M + 1, ext);
    ReleaseTemporary(T);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_13_3_stroke);

}  // namespace ET
