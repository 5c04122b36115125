/*
 * Holds the schemas, size calculation, value setup and the two renders shared by the find-edges
 * keys 4_74_0 to 4_74_8. Both renders either draw the shader pass straight from the input or first
 * blit the input into a temporary, bind that to _InputTex, draw and release it.
 * ETLookupEdgePreviewScaled decides by the preview size and keeps the caller's pass;
 * ETLookupEdgeSingleChannel decides by the input size and computes the pass itself. The macros at
 * the end give the keys their descriptions, versions and schemas, and let several keys share a
 * shader.
 */
#include "effects/library/cat4_blur/4_74_lookupEdge/ETLookupEdgeShared.h"

#include <memory>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/GpuTypes.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTexture;
using orvik::gpu::RenderTextureFormat;

ETEffectParamList lookup_edge::PlainParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "反转");
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "与原图混合");
    return list;
}

// Every value listed here is also written by SetupThresholdParams under the same name, so a change
// to one needs the same change in the other.
ETEffectParamList lookup_edge::ThresholdParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_IntensityBlur", ETParamType::Double, "0", "平滑化", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Threshold", ETParamType::Double, "0", "阈值", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "反转");
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "去色");
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "与原图混合");
    return list;
}

// The shorter side is set to exactly 480 and only the longer one is computed. For example, 1000 x
// 600 gives 800 x 480, and 600 x 481 gives 598 x 480 (598.75 truncated). A square takes the second
// branch and becomes 480 x 480.
orvik::Vector2Int lookup_edge::ShorterSide480(std::int32_t w, std::int32_t h) {
    const double W = static_cast<double>(w);
    const double H = static_cast<double>(h);
    if (w > h) return {static_cast<std::int32_t>(W * 480.0 / H), 480};
    return {480, static_cast<std::int32_t>(H * 480.0 / W)};
}

// Only stores values in the effect's slots and draws nothing. The ranges of type and mode are not
// checked here; ETLookupEdgeSingleChannel checks them when it draws.
void lookup_edge::SetupThresholdParams(ETEffect& effect, const ETEffect::TexturePtr& texture, double intensityBlur,
                                       double threshold, std::int32_t type, std::int32_t mode, double opacity) {
    effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, texture, "");
    effect.SetupDoubleValue(F::S_IntensityBlur, F::P_IntensityBlur, intensityBlur);
    effect.SetupDoubleValue(F::S_Threshold, F::P_Threshold, threshold);
    effect.SetupIntegerValue(F::S_Type, F::P_Type, type);
    effect.SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    effect.SetupDoubleValue(F::S_Opacity, F::P_Opacity, opacity);
}

// ---- 4_74_2 to 4_74_4 ---------------------------------------------------------------------------------

ETRenderStatus ETLookupEdgePreviewScaled::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    const ETSizeEntity preview = PreviewSize();
    // An exact match on either side is required: a 480 x 270 preview draws straight, while 479 x
    // 270 goes through the copy. The input's size plays no part in this choice.
    if (preview.width == 480 || preview.height == 480) {
        ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
        return ETRenderStatus::Rendered;
    }
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // The copy takes its size from the input: without one there is nothing to measure.
    ETDebug::Assert(input != nullptr, [this] { return "<" + EffectName() + "> 查找边缘：没有输入纹理 _InputTex"; });
    const orvik::Vector2Int size = lookup_edge::ShorterSide480(input->width(), input->height());
    const RenderTexturePtr copy = GetTemporary(size.x, size.y, 0, RenderTextureFormat::Default,
                                               RenderTextureReadWrite::Default, 1);
    Blit(input, copy);
    // The shader pass reads whatever _InputTex holds, so the copy must be bound before the draw
    // and released only after it.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, copy, "");
    ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    ReleaseTemporary(copy);
    return ETRenderStatus::Rendered;
}

// ---- 4_74_5 to 4_74_8 ---------------------------------------------------------------------------------

ETRenderStatus ETLookupEdgeSingleChannel::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The cast gives null both for an empty slot and for a texture that is not a render texture,
    // so the one assertion below covers both cases.
    const std::shared_ptr<RenderTexture> input = std::dynamic_pointer_cast<RenderTexture>(GetMatTexture(F::P_InputTex));
    ETDebug::Assert(input != nullptr, [] { return std::string("input对象必须是 RenderTexture"); });

    const std::int32_t type = GetMatInteger(F::P_Type);
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    const bool typeValid = type == 0 || type == 1;
    const bool modeValid = mode == 0 || mode == 1;
    // The sum below is unambiguous only for 0 and 1: _Type 2 with _Mode 0 would give pass 2, the
    // same as _Type 0 with _Mode 1.
    if (!typeValid || !modeValid) ETDebug::Exception([] { return std::string("_Mode 和 _Type 只能是 0 或者 1"); });
    // For example, _Type 1 with _Mode 1 gives pass 3, or pass 7 for an R8 input. The output's
    // format has no influence.
    std::int32_t pass = type + 2 * mode;
    if (input->format() == RenderTextureFormat::R8) pass += 4;

    const std::int32_t w = input->width();
    const std::int32_t h = input->height();
    // One small side is enough to skip the copy, so 1920 x 480 is drawn straight. Past this point
    // both sides exceed 480, so ShorterSide480 can only shrink the picture: 481 x 481 becomes 480
    // x 480.
    if (w <= 480 || h <= 480) {
        ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
        return ETRenderStatus::Rendered;
    }
    const orvik::Vector2Int size = CopiesAtInputSize() ? orvik::Vector2Int{w, h} : lookup_edge::ShorterSide480(w, h);
    // The copy keeps the input's format because the pass was chosen from it; an R8 input must
    // still be one channel when passes 4 to 7 read it.
    const RenderTexturePtr copy = GetTemporary(size.x, size.y, input->depth(), input->format());
    Blit(input, copy);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, copy, "");
    ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
    ReleaseTemporary(copy);
    return ETRenderStatus::Rendered;
}

using lookup_edge::PlainParameters;
using lookup_edge::ThresholdParameters;

ET_EFFECT_VARIANT_DEFINE(ETEffect_4_74_0_lookupEdge, "<4_74_0>[查找边缘]", 20211021, PlainParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_74_1_lookupEdge, "<4_74_1>[查找边缘]", 20220517, PlainParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_74_2_lookupEdge, "<4_74_2>[查找边缘]", 20220531, PlainParameters());
// From this key on, the list also offers smoothing, threshold and desaturation, matching the slots
// that SetupThresholdParams fills.
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_74_3_lookupEdge, "<4_74_3>[查找边缘][阈值版]", 20221026, ThresholdParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_74_4_lookupEdge, "<4_74_4>[查找边缘][阈值版]", 20221026, ThresholdParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_74_5_lookupEdge, "<4_74_5>[查找边缘][阈值版][支持R8]", 20230511,
                         ThresholdParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_74_6_lookupEdge, "<4_74_6>[查找边缘][阈值版][支持R8][加入去黑底流程]", 20230511,
                         ThresholdParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_74_7_lookupEdge, "<4_74_7>[查找边缘][阈值版][支持R8]", 20230511,
                         ThresholdParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_74_8_lookupEdge, "<4_74_8>[查找边缘][阈值版][支持R8][加入去黑底流程]", 20230511,
                         ThresholdParameters());

// Keys that own their shader file, 4_74_0, 4_74_3 and 4_74_5, need no entry here.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_74_1_lookupEdge, "ETEffect_4_74_0_lookupEdge");
ET_EFFECT_SHADER_VARIANT(ETEffect_4_74_2_lookupEdge, "ETEffect_4_74_0_lookupEdge");
ET_EFFECT_SHADER_VARIANT(ETEffect_4_74_4_lookupEdge, "ETEffect_4_74_3_lookupEdge");
// The define is all that separates this key's shader from that of 4_74_5; the render and the pass
// numbers are the same.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_74_6_lookupEdge, "ETEffect_4_74_5_lookupEdge", {"ORVIK_EDGE_REMOVE_BLACK", "true"});
ET_EFFECT_SHADER_VARIANT(ETEffect_4_74_7_lookupEdge, "ETEffect_4_74_5_lookupEdge");
// Shares the define with 4_74_6 but differs in its render class, which keeps the copy at the
// input's size.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_74_8_lookupEdge, "ETEffect_4_74_5_lookupEdge", {"ORVIK_EDGE_REMOVE_BLACK", "true"});

}  // namespace ET
